#!/usr/bin/env python3
"""Draws the UI sprites of the template (panels, buttons, icons) as PNGs beside this script.

Shapes are signed distance functions sampled per pixel, so edges are anti-aliased. Icons are
white on clear, for the Image's colour to tint; the coin keeps its own colours.
Run: python3 assets/sprites/ui/make_sprites.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import png  # noqa: E402  (assets/sprites/png.py)


def write_png(name, w, h, pixels):
    png.write_png(os.path.join(HERE, name), w, h, pixels)


# ---- distance functions; points and sizes in pixels, y up ----
def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def box(x, y, cx, cy, hw, hh, r=0.0):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def segment(x, y, ax, ay, bx, by, r):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t) - r


def polygon(x, y, pts):
    d = min(math.hypot(x - px, y - py) for px, py in pts) ** 2
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[i - 1]
        ex, ey, wx, wy = bx - ax, by - ay, x - ax, y - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        d = min(d, (wx - ex * t) ** 2 + (wy - ey * t) ** 2)
        if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
            inside = not inside
    return -math.sqrt(d) if inside else math.sqrt(d)


def arc(x, y, cx, cy, r, width, a0, a1):
    """A ring of `width` around radius r, from angle a0 to a1 (degrees, counter-clockwise)."""
    a = math.degrees(math.atan2(y - cy, x - cx)) % 360
    lo, hi = a0 % 360, (a0 % 360) + (a1 - a0)
    if lo <= a <= hi or lo <= a + 360 <= hi:
        return abs(math.hypot(x - cx, y - cy) - r) - width / 2
    ends = [(cx + r * math.cos(math.radians(t)), cy + r * math.sin(math.radians(t))) for t in (a0, a1)]
    return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2


def union(*ds):
    return min(ds)


def cut(a, b):
    return max(a, -b)


def render(name, size, shape, colour=None):
    px = []
    for j in range(size):
        for i in range(size):
            x, y = i + 0.5, size - j - 0.5
            d = shape(x, y)
            a = max(0.0, min(1.0, 0.5 - d))
            r, g, b = colour(x, y, d) if colour else (255, 255, 255)
            px += [r, g, b, int(round(a * 255))]
    write_png(name, size, size, px)


def star_points(cx, cy, outer, inner, n=5):
    pts = []
    for k in range(2 * n):
        ang = math.radians(90 + k * 180 / n)
        rad = outer if k % 2 == 0 else inner
        pts.append((cx + rad * math.cos(ang), cy + rad * math.sin(ang)))
    return pts


S = 128
C = S / 2

# Panels and buttons: nine-slice with a 48 px border.
render("RoundedPanel.png", S, lambda x, y: box(x, y, C, C, C - 1, C - 1, 40))
render("Circle.png", S, lambda x, y: circle(x, y, C, C, C - 1))
# A long pill for progress bars, drawn at the aspect of a bar so that stretching keeps it round.
W, H = 640, 64
write_png("ProgressBar.png", W, H, [v for j in range(H) for i in range(W) for v in (
    255, 255, 255, int(255 * max(0.0, min(1.0, 0.5 - box(i + 0.5, H - j - 0.5, W / 2, H / 2, W / 2 - 1, H / 2 - 1, H / 2 - 1)))))])

STAR = star_points(C, C - 4, 58, 25)
render("Star.png", S, lambda x, y: polygon(x, y, STAR) - 2)


def coin_colour(x, y, d):
    inner = circle(x, y, C, C, 42)
    if abs(inner) < 4:
        return (214, 140, 20)
    if x + y < S * 0.8 and circle(x, y, C, C, 52) > -12:
        return (255, 226, 110)
    return (250, 190, 40)


render("Coin.png", S, lambda x, y: circle(x, y, C, C, 58), coin_colour)

# The HUD's shield value: a shield in the cannon shield's cyan, with a lighter rim.
SHIELD = [(C - 50, 112), (C + 50, 112), (C + 50, 64), (C + 30, 28), (C, 10), (C - 30, 28), (C - 50, 64)]


def shield_colour(x, y, d):
    return (190, 246, 255) if d > -9 else (79, 227, 255)


render("Shield.png", S, lambda x, y: polygon(x, y, SHIELD) - 4, shield_colour)

render("Lock.png", S, lambda x, y: cut(
    union(box(x, y, C, 44, 42, 34, 10), arc(x, y, C, 78, 26, 12, 0, 180), segment(x, y, C - 26, 78, C - 26, 70, 6),
          segment(x, y, C + 26, 78, C + 26, 70, 6)),
    union(circle(x, y, C, 50, 9), box(x, y, C, 36, 4, 12))))


def gear(x, y):
    teeth = []
    for k in range(8):
        a = math.radians(k * 45)
        ca, sa = math.cos(a), math.sin(a)
        lx, ly = (x - C) * ca + (y - C) * sa, -(x - C) * sa + (y - C) * ca
        teeth.append(box(lx, ly, 46, 0, 14, 11, 3))
    return cut(union(circle(x, y, C, C, 42), *teeth), circle(x, y, C, C, 18))


render("Gear.png", S, gear)

SPEAKER = [(20, 48), (42, 48), (70, 22), (70, 106), (42, 80), (20, 80)]
render("SoundOn.png", S, lambda x, y: union(polygon(x, y, SPEAKER) - 3, arc(x, y, 70, C, 20, 9, -45, 45),
                                             arc(x, y, 70, C, 40, 9, -50, 50)))
render("SoundOff.png", S, lambda x, y: union(polygon(x, y, SPEAKER) - 3, segment(x, y, 84, 46, 112, 82, 5),
                                              segment(x, y, 84, 82, 112, 46, 5)))


def phone(x, y):
    return cut(box(x, y, C, C, 24, 44, 9), box(x, y, C, C + 4, 16, 30, 3))


def waves(x, y):
    d = 1e9
    for side in (-1, 1):
        bx = C + side * 38
        d = min(d, segment(x, y, bx, 40, bx + side * 8, 54, 4), segment(x, y, bx + side * 8, 54, bx, 68, 4),
                segment(x, y, bx, 68, bx + side * 8, 82, 4), segment(x, y, bx + side * 8, 82, bx, 92, 4))
    return d


render("VibrationOn.png", S, lambda x, y: union(phone(x, y), waves(x, y)))
render("VibrationOff.png", S, lambda x, y: union(cut(phone(x, y), segment(x, y, 22, 18, 106, 110, 9)),
                                                  segment(x, y, 24, 20, 104, 108, 4)))
def restart_head():
    # An arrow head at the arc's end, pointing along its counter-clockwise travel.
    a = math.radians(30)
    ex, ey = C + 38 * math.cos(a), C + 38 * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    return [(ex + tx * 22, ey + ty * 22), (ex + nx * 20, ey + ny * 20), (ex - nx * 20, ey - ny * 20)]


HEAD = restart_head()
render("Restart.png", S, lambda x, y: union(arc(x, y, C, C, 38, 13, 110, 390), polygon(x, y, HEAD) - 1))
render("Skip.png", S, lambda x, y: union(polygon(x, y, [(18, 30), (62, C), (18, 98)]) - 3,
                                          polygon(x, y, [(56, 30), (100, C), (56, 98)]) - 3, box(x, y, 108, C, 6, 34, 3)))
render("Shop.png", S, lambda x, y: union(box(x, y, C, 50, 42, 36, 8), arc(x, y, C, 86, 20, 9, 0, 180),
                                          segment(x, y, C - 20, 86, C - 20, 76, 4.5), segment(x, y, C + 20, 86, C + 20, 76, 4.5)))
render("Gallery.png", S, lambda x, y: union(
    cut(box(x, y, C, C, 52, 42, 8), box(x, y, C, C, 42, 32, 3)),
    polygon(x, y, [(30, 36), (58, 72), (76, 52), (98, 36)]), circle(x, y, 84, 78, 9)))
render("Check.png", S, lambda x, y: union(segment(x, y, 28, 66, 52, 40, 9), segment(x, y, 52, 40, 100, 92, 9)))
render("Play.png", S, lambda x, y: polygon(x, y, [(40, 22), (106, C), (40, 106)]) - 6)
# The countdown ring of the failed menu: a thick ring for a radial fill.
R = 256
render("Ring.png", R, lambda x, y: abs(circle(x, y, R / 2, R / 2, 104)) - 20)
render("Tap.png", S, lambda x, y: union(circle(x, y, C, C, 20), abs(circle(x, y, C, C, 42)) - 5,
                                         abs(circle(x, y, C, C, 60)) - 3))
render("Swipe.png", S, lambda x, y: union(
    box(x, y, C, C, 34, 7, 4),
    polygon(x, y, [(10, C), (38, C + 26), (38, C - 26)]) - 2,
    polygon(x, y, [(S - 10, C), (S - 38, C + 26), (S - 38, C - 26)]) - 2))


def rays(x, y):
    """Soft sun rays behind a reward: twelve wedges that fade out toward the edge."""
    dx, dy = x - R / 2, y - R / 2
    r = math.hypot(dx, dy)
    a = math.degrees(math.atan2(dy, dx)) % 30
    wedge = abs(a - 15) - 7
    return max(wedge * r / 40, r - 126)


def rays_alpha(x, y, d):
    r = math.hypot(x - R / 2, y - R / 2)
    return (255, 255, 255, max(0.0, 1 - r / 126))


px = []
for j in range(R):
    for i in range(R):
        x, y = i + 0.5, R - j - 0.5
        cov = max(0.0, min(1.0, 0.5 - rays(x, y)))
        fade = rays_alpha(x, y, 0)[3]
        px += [255, 255, 255, int(round(cov * fade * 255))]
write_png("Rays.png", R, R, px)
