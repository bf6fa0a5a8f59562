#!/usr/bin/env python3
"""Draws the input layer's sprites as PNGs beside this script.

Hand.png: a pointing hand with a dark outline, for tutorial overlays (the Image's colour tints
its white skin). TrailEdge.png: the touch trail's cross-section, opaque along the middle and
soft at both edges (the ribbon maps v across its width).
Shapes are signed distance functions sampled per pixel, painted back to front, so edges and
outlines are anti-aliased.
Run: python3 assets/sprites/input/make_sprites.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from png import write_png  # noqa: E402  (assets/sprites/png.py)


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - dx * t, py - dy * t) - r
    return d


def rounded_box(cx, cy, hw, hh, r):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def paint(name, size, layers, outline_width):
    """layers: (distance function, fill rgb, outline rgb), back to front."""
    px = []
    for j in range(size):
        for i in range(size):
            x, y = i + 0.5, size - j - 0.5
            r = g = b = a = 0.0
            for shape, fill, line in layers:
                d = shape(x, y)
                outer = max(0.0, min(1.0, 0.5 - d))
                if outer == 0.0:
                    continue
                inner = max(0.0, min(1.0, 0.5 - (d + outline_width)))
                cr, cg, cb = (line[k] + (fill[k] - line[k]) * inner for k in range(3))
                # "over": this layer in front of what is painted so far
                na = outer + a * (1 - outer)
                r = (cr * outer + r * a * (1 - outer)) / na
                g = (cg * outer + g * a * (1 - outer)) / na
                b = (cb * outer + b * a * (1 - outer)) / na
                a = na
            px += [int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))]
    write_png(os.path.join(HERE, name), size, size, px)


SKIN = (255, 255, 255)
LINE = (14, 20, 48)       # the template's navy
CUFF = (61, 139, 255)     # the template's secondary blue

# 256 px, y up: a hand pointing up, its fingertip at the top centre-left, the wrist at the bottom.
HAND = [
    (rounded_box(138, 32, 48, 24, 10), CUFF, LINE),               # sleeve, clear of the edge
    (capsule(110, 84, 64, 124, 19), SKIN, LINE),                  # thumb, behind the palm
    (capsule(204, 108, 202, 130, 16), SKIN, LINE),                # little finger, curled
    (capsule(180, 114, 178, 144, 18), SKIN, LINE),                # ring finger, curled
    (capsule(152, 118, 150, 150, 19), SKIN, LINE),                # middle finger, curled
    (rounded_box(150, 90, 60, 54, 30), SKIN, LINE),               # palm
    (capsule(116, 110, 116, 218, 22), SKIN, LINE),                # index finger, pointing
]
paint("Hand.png", 256, HAND, 7)

# The trail's cross-section: rows are v across the ribbon, the same along it.
W, H = 4, 64
write_png(os.path.join(HERE, "TrailEdge.png"), W, H, [v for j in range(H) for i in range(W) for v in (
    255, 255, 255, int(round(255 * max(0.0, 1 - abs((j + 0.5) / H * 2 - 1) ** 3))))])
