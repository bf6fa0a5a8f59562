#!/usr/bin/env python3
"""Writes the cannon game's shop catalogue beside this script: the skins' materials, the hats'
object templates, the shield patterns, one item asset per item, the items' and ranks' icons,
and the two shop configurations under assets/resources.

Icons are drawn from the items themselves: a skin's icon is the cannon in the skin's colour,
a hat's icon is the hat's parts seen from the front, a shield's icon is its pattern on the
shield's colour. Run: python3 assets/shop/make_shop_assets.py
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ASSETS, "sprites"))
from png import write_png  # noqa: E402  (assets/sprites/png.py)


def path(*parts):
    full = os.path.join(HERE, *parts)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    return full


def rel(*parts):
    return "/".join(("shop",) + parts)


def write_json(file, value):
    with open(file, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def hex_rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


# ---- distance functions, y up, pixels ----
def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def ellipse(x, y, cx, cy, rx, ry):
    k = math.hypot((x - cx) / rx, (y - cy) / ry)
    return (k - 1) * min(rx, ry)


def box(x, y, cx, cy, hw, hh, r=0.0):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def paint(file, size, layers, background=None):
    """layers: (distance function, (r, g, b)) drawn in order, each anti-aliased and lit a little
    from the top-left."""
    px = []
    for j in range(size):
        for i in range(size):
            x, y = i + 0.5, size - j - 0.5
            r, g, b, a = background(x, y) if background else (0, 0, 0, 0)
            for shape, colour in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x, y)))
                if cover <= 0:
                    continue
                shade = 1.0 + 0.18 * ((size - x) + y - size) / size
                cr, cg, cb = (min(255, c * shade) for c in colour)
                r, g, b = r + (cr - r) * cover, g + (cg - g) * cover, b + (cb - b) * cover
                a = a + (255 - a) * cover
            px += [int(r), int(g), int(b), int(a)]
    write_png(file, size, size, px)


S = 128
DARK = hex_rgb("#2A2F45")

# ---- skins: materials for the cannon's body --------------------------------------------------
SKINS = [
    ("skin_default", "Purple", "#5B4BDB", 0.6, 0),
    ("skin_mint", "Mint", "#3FD9A0", 0.6, 100),
    ("skin_sky", "Sky", "#3D8BFF", 0.6, 150),
    ("skin_coral", "Coral", "#FF6F61", 0.6, 250),
    ("skin_lemon", "Lemon", "#FFD23F", 0.6, 400),
    ("skin_night", "Night", "#23263A", 0.8, 600),
    ("skin_rose", "Rose", "#FF5FA2", 0.7, 900),
    ("skin_silver", "Silver", "#C9D1DE", 0.95, 1300),
    ("skin_gold", "Gold", "#F2B705", 0.95, 1800),
]


def skin_icon(file, colour):
    c = hex_rgb(colour)
    paint(file, S, [
        (lambda x, y: box(x, y, 64, 40, 44, 22, 10), c),                  # body
        (lambda x, y: box(x, y, 22, 40, 7, 24, 5), DARK),                  # wheels
        (lambda x, y: box(x, y, 106, 40, 7, 24, 5), DARK),
        (lambda x, y: box(x, y, 64, 96, 11, 22, 6), DARK),                 # barrel
        (lambda x, y: circle(x, y, 64, 72, 26), hex_rgb("#FF8A3D")),       # head
    ])


# ---- hats: object templates made of primitives, shown from the front in their icons ------------
# Each part: mesh, local position, scale, colour (the head's top is at y 0.5).
HATS = [
    ("hat_none", "NoHat", [], 0),
    ("hat_cap", "Cap", [("Sphere", (0, 0.38, 0), (0.9, 0.45, 0.9), "#3D8BFF"), ("Box", (0, 0.33, 0.42), (0.7, 0.05, 0.45), "#2A62C0")], 100),
    ("hat_beanie", "Beanie", [("Sphere", (0, 0.4, 0), (0.95, 0.6, 0.95), "#FF5A5F"), ("Sphere", (0, 0.72, 0), (0.25, 0.25, 0.25), "#FFFFFF")], 150),
    ("hat_party", "PartyHat", [("Cylinder", (0, 0.5, 0), (0.55, 0.12, 0.55), "#FFB020"), ("Cylinder", (0, 0.68, 0), (0.38, 0.12, 0.38), "#35C46A"), ("Cylinder", (0, 0.86, 0), (0.2, 0.12, 0.2), "#3D8BFF"), ("Sphere", (0, 1.0, 0), (0.16, 0.16, 0.16), "#FF5FA2")], 250),
    ("hat_top", "TopHat", [("Cylinder", (0, 0.42, 0), (1.0, 0.04, 1.0), "#23263A"), ("Cylinder", (0, 0.72, 0), (0.62, 0.3, 0.62), "#23263A"), ("Cylinder", (0, 0.52, 0), (0.64, 0.06, 0.64), "#FF5A5F")], 400),
    ("hat_chef", "ChefHat", [("Cylinder", (0, 0.55, 0), (0.6, 0.16, 0.6), "#F4F4F4"), ("Sphere", (0, 0.82, 0), (0.8, 0.5, 0.8), "#FFFFFF")], 600),
    ("hat_viking", "Viking", [("Sphere", (0, 0.32, 0), (1.02, 0.7, 1.02), "#9AA3B5"), ("Capsule", (-0.55, 0.55, 0), (0.16, 0.32, 0.16), "#FFF4D6"), ("Capsule", (0.55, 0.55, 0), (0.16, 0.32, 0.16), "#FFF4D6")], 900),
    ("hat_halo", "Halo", [("Cylinder", (0, 0.95, 0), (0.8, 0.03, 0.8), "#FFE38A")], 1300),
    ("hat_crown", "Crown", [("Cylinder", (0, 0.55, 0), (0.72, 0.18, 0.72), "#F2B705"), ("Sphere", (-0.26, 0.78, 0), (0.14, 0.14, 0.14), "#FF5A5F"), ("Sphere", (0, 0.82, 0), (0.16, 0.16, 0.16), "#3D8BFF"), ("Sphere", (0.26, 0.78, 0), (0.14, 0.14, 0.14), "#35C46A")], 1800),
]


def hat_material(colour):
    name = "Hat" + colour.lstrip("#")
    write_json(path("materials", name + ".asset.json"), {"type": "Material", "fields": {"shader": "Lit", "color": colour, "smoothness": 0.5}})
    return rel("materials", name + ".asset.json")


def hat_prefab(name, parts):
    children = []
    for k, (mesh, pos, scale, colour) in enumerate(parts):
        # Primitive cylinders and capsules are 2 units tall: halve their height to the hat's size.
        mesh_scale = [scale[0], scale[1] / 2 if mesh in ("Cylinder", "Capsule") else scale[1], scale[2]]
        children.append({"name": "%s %d" % (mesh, k + 1), "position": list(pos), "scale": mesh_scale,
                         "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": [hat_material(colour)]}}]})
    write_json(path("hats", name + ".prefab.json"), {"root": {"name": name, "children": children}})
    return rel("hats", name + ".prefab.json")


def hat_icon(file, parts):
    # Front view: x to the right, y up; the head's top (0.5) sits at pixel 30, 1 unit = 90 px.
    def to_px(v, x):
        return (64 + v * 90) if x else (30 + (v - 0.5) * 90 + 40)
    layers = [(lambda x, y: circle(x, y, 64, 0, 50), hex_rgb("#FF8A3D"))]
    for mesh, pos, scale, colour in sorted(parts, key=lambda p: p[1][2]):
        cx, cy = to_px(pos[0], True), to_px(pos[1], False)
        hw, hh = scale[0] * 45, scale[1] * 45
        c = hex_rgb(colour)
        if mesh == "Sphere":
            layers.append((lambda x, y, cx=cx, cy=cy, hw=hw, hh=hh: ellipse(x, y, cx, cy, hw, hh), c))
        elif mesh == "Capsule":
            layers.append((lambda x, y, cx=cx, cy=cy, hw=hw, hh=hh: box(x, y, cx, cy, hw, hh, hw), c))
        else:
            layers.append((lambda x, y, cx=cx, cy=cy, hw=hw, hh=hh: box(x, y, cx, cy, hw, max(hh, 2), 2), c))
    paint(file, S, layers)


# ---- shields: patterns set on the shield's material -------------------------------------------
def pattern(kind):
    def alpha(u, v):  # u, v in 0..1 over the shield
        if kind == "plain":
            return 1.0
        if kind == "stripes":
            return 1.0 if int(u * 8) % 2 == 0 else 0.45
        if kind == "dots":
            return 0.45 if math.hypot((u * 8) % 1 - 0.5, (v * 4) % 1 - 0.5) < 0.3 else 1.0
        if kind == "checks":
            return 1.0 if (int(u * 8) + int(v * 4)) % 2 == 0 else 0.5
        if kind == "waves":
            return 0.45 if abs(((v * 4 + 0.15 * math.sin(u * 6.28 * 3)) % 1) - 0.5) < 0.18 else 1.0
        if kind == "zigzag":
            return 0.45 if abs(((v * 4 + abs((u * 8) % 2 - 1) * 0.5) % 1) - 0.5) < 0.16 else 1.0
        if kind == "grid":
            return 0.4 if min((u * 8) % 1, (v * 4) % 1) < 0.16 else 1.0
        if kind == "rings":
            return 0.45 if int(math.hypot(u - 0.5, (v - 0.5) * 0.5) * 14) % 2 == 0 else 1.0
        if kind == "diamonds":
            return 0.45 if (abs((u * 8) % 1 - 0.5) + abs((v * 4) % 1 - 0.5)) < 0.3 else 1.0
        return 1.0
    return alpha


SHIELDS = [
    ("shield_plain", "Plain", "plain", 0), ("shield_stripes", "Stripes", "stripes", 100),
    ("shield_dots", "Dots", "dots", 150), ("shield_checks", "Checks", "checks", 250),
    ("shield_waves", "Waves", "waves", 400), ("shield_zigzag", "Zigzag", "zigzag", 600),
    ("shield_grid", "Grid", "grid", 900), ("shield_rings", "Rings", "rings", 1300),
    ("shield_diamonds", "Diamonds", "diamonds", 1800),
]
SHIELD_COLOUR = hex_rgb("#4FE3FF")


def shield_texture(file, kind):
    w, h = 128, 64
    a = pattern(kind)
    write_png(file, w, h, [v for j in range(h) for i in range(w) for v in (255, 255, 255, int(255 * a((i + 0.5) / w, (j + 0.5) / h)))])


def shield_icon(file, kind):
    a = pattern(kind)
    shape = lambda x, y: box(x, y, 64, 64, 56, 30, 12)
    px = []
    for j in range(S):
        for i in range(S):
            x, y = i + 0.5, S - j - 0.5
            cover = max(0.0, min(1.0, 0.5 - shape(x, y)))
            k = a((x - 8) / 112, (y - 34) / 60)
            r, g, b = (int(c * (0.55 + 0.45 * k)) for c in SHIELD_COLOUR)
            px += [r, g, b, int(255 * cover)]
    write_png(file, S, S, px)


def tab_icon(file, kind):
    white = (255, 255, 255)
    if kind == "skins":
        layers = [(lambda x, y: box(x, y, 64, 38, 46, 22, 10), white), (lambda x, y: circle(x, y, 64, 74, 26), white)]
    elif kind == "hats":
        layers = [(lambda x, y: box(x, y, 64, 40, 54, 8, 4), white), (lambda x, y: box(x, y, 64, 76, 32, 34, 6), white)]
    else:
        layers = [(lambda x, y: max(box(x, y, 64, 64, 56, 30, 12), -box(x, y, 64, 64, 44, 18, 6)), white)]
    paint(file, S, layers)


def tab_background(file, alpha):
    """A rounded panel for nine-slicing (border 48), like the template's, at `alpha`."""
    px = []
    for j in range(S):
        for i in range(S):
            cover = max(0.0, min(1.0, 0.5 - box(i + 0.5, S - j - 0.5, 64, 64, 63, 63, 40)))
            px += [255, 255, 255, int(255 * alpha * cover)]
    write_png(file, S, S, px)


RANKS = [("ROOKIE", 2), ("GUNNER", 3), ("CAPTAIN", 5), ("ADMIRAL", 6), ("LEGEND", 8)]


def rank_icon(file, stars):
    gold = hex_rgb("#FFB020")
    layers = [(lambda x, y: circle(x, y, 64, 64, 60), hex_rgb("#3D8BFF")), (lambda x, y: circle(x, y, 64, 64, 50), hex_rgb("#2A62C0"))]
    for k in range(stars):
        ang = math.radians(90 + (k - (stars - 1) / 2) * 32)
        cx, cy = 64 + 30 * math.cos(ang) * (1 if stars > 1 else 0), 56 + 24 * math.sin(ang) * (1 if stars > 1 else 0)
        layers.append((lambda x, y, cx=cx, cy=cy: circle(x, y, cx, cy, 11), gold))
    paint(file, S, layers)


def item(kind, item_id, name, price, icon, fields):
    value = {"type": kind, "fields": dict({"m_ID": item_id, "m_Price": price, "m_Icon": icon}, **fields)}
    write_json(path("items", name + ".asset.json"), value)
    return rel("items", name + ".asset.json")


def main():
    tabs = []
    skin_items = []
    for item_id, name, colour, smooth, price in SKINS:
        mat = rel("materials", "Skin" + name + ".asset.json")
        write_json(path("materials", "Skin" + name + ".asset.json"), {"type": "Material", "fields": {"shader": "Lit", "color": colour, "smoothness": smooth}})
        icon = rel("icons", item_id + ".png")
        skin_icon(path("icons", item_id + ".png"), colour)
        skin_items.append(item("CustomizationMaterial", item_id, "Skin" + name, price, icon,
                               {"m_materials": [{"Material": {"engineObject": mat}, "MaterialIndex": 0}]}))
    hat_items = []
    for item_id, name, parts, price in HATS:
        fields = {"m_position": [0, 0, 0]}
        if parts:
            fields["m_template"] = {"engineObject": {"prefab": hat_prefab(name, parts)}}
        icon = rel("icons", item_id + ".png")
        hat_icon(path("icons", item_id + ".png"), parts)
        hat_items.append(item("CustomizationSceneObject", item_id, "Hat" + name, price, icon, fields))
    shield_items = []
    for item_id, name, kind, price in SHIELDS:
        tex = rel("textures", "Shield" + name + ".png")
        shield_texture(path("textures", "Shield" + name + ".png"), kind)
        icon = rel("icons", item_id + ".png")
        shield_icon(path("icons", item_id + ".png"), kind)
        shield_items.append(item("CustomizationTexture", item_id, "Shield" + name, price, icon,
                                 {"m_textures": [{"Texture": {"engineObject": tex}}]}))
    for kind in ("skins", "hats", "shields"):
        tab_icon(path("icons", "tab_" + kind + ".png"), kind)
    tab_background(path("icons", "tab_active.png"), 1.0)
    tab_background(path("icons", "tab_inactive.png"), 0.45)
    ranks = []
    for k, (name, steps) in enumerate(RANKS):
        rank_icon(path("icons", "rank_%d.png" % (k + 1)), k + 1)
        ranks.append({"Name": name, "Icon": rel("icons", "rank_%d.png" % (k + 1)), "ProgressToNext": steps})
    tabs = [
        {"Category": "Skins", "Icon": rel("icons", "tab_skins.png"), "DefaultItem": skin_items[0], "Items": skin_items[1:]},
        {"Category": "Hats", "Icon": rel("icons", "tab_hats.png"), "DefaultItem": hat_items[0], "Items": hat_items[1:]},
        {"Category": "Shields", "Icon": rel("icons", "tab_shields.png"), "DefaultItem": shield_items[0], "Items": shield_items[1:],
         "RandomUnlockPrice": 300, "RandomUnlockPriceMultiplier": 1.25},
    ]
    config = {"type": "ShopConfiguration", "fields": {
        "m_tabs": tabs, "m_shopItemWidth": 250, "m_ranks": ranks, "m_maxRankColor": "#FFEB04",
        "freeUnlockIntervals": [4, 8, 12], "m_autoSaveFreeUnlockProgress": True, "m_shopScene": "",
        "m_videoAdForCoinsAmountRemoteKey": "shop_reward", "m_videoAdForCoinsDefaultAmount": 500}}
    for name in ("ShopConfiguration", "Default Shop Config"):
        write_json(os.path.join(ASSETS, "resources", name + ".asset.json"), config)


if __name__ == "__main__":
    main()
