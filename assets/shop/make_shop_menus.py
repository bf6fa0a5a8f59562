#!/usr/bin/env python3
"""Writes the shop menu and the next-unlock panel as object templates beside this script
(ShopMenu.prefab.json, NextUnlockPanel.prefab.json), in the template's look: DejaVu bold, the
rounded panel sprite, buttons as a darker base with a raised face, navy shades, gold for coins.
The root template places both under its menu canvas. Run: python3 assets/shop/make_shop_menus.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PANEL = "sprites/ui/RoundedPanel.png"


def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
                                                 "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def image(color, sprite=PANEL, sliced=True, raycast=False, **extra):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced and sprite == PANEL:
        fields.update({"type": "Sliced", "border": [48, 48, 48, 48]})
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def label(text, size, color="#FFFFFF", align="Center", **extra):
    return {"type": "Label", "fields": dict({"text": text, "fontSize": size, "color": color, "bold": True, "alignment": align}, **extra)}


def node(name, components, children=(), id_=None, active=True):
    n = {"name": name, "components": components}
    if id_:
        n["id"] = id_
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def button(id_, name, r, base, face, content, active=True):
    return node(name, [r, image(base, raycast=True),
                       {"type": "Button", "fields": {"pressedColor": "#C8C8C8", "disabledColor": "#B4B4B4CC", "fadeDuration": 0.08,
                                                     "targetGraphic": {"ref": id_ + "-face"}}}],
                [node("Face", [rect((0, 0), (1, 1), (0, 7), (0, -14)), image(face)], content, id_=id_ + "-face")], id_=id_, active=active)


def coin_row(amount_id, size=52, text="0"):
    return [node("Coin icon", [rect((0, 0.5), (0, 0.5), (size / 2 + 4, 0), (size, size)), image("#FFFFFF", "sprites/ui/Coin.png")]),
            node("Amount", [rect((0, 0), (1, 1), (size / 2 + 6, 0), (-size - 12, 0)), label(text, size - 6, align="Left")], id_=amount_id)]


def banner_animation(state):
    """A controller whose one state pops its object's scale: 0.4, over 1.2, to 1 in 0.35 s."""
    pop = [[0, 0.4, 0, 0], [0.22, 1.2], [0.35, 1, 0, 0]]
    clip = {"type": "AnimationClip", "fields": {"curves": [{"path": "", "property": "localScale." + axis, "curve": pop}
                                                          for axis in ("x", "y")]}}
    os.makedirs(os.path.join(HERE, "animations"), exist_ok=True)
    with open(os.path.join(HERE, "animations", state + ".asset.json"), "w") as f:
        json.dump(clip, f, indent=1)
        f.write("\n")
    controller = {"type": "AnimatorController", "fields": {"defaultState": state, "states": [
        {"name": state, "clip": "shop/animations/" + state + ".asset.json"}]}}
    with open(os.path.join(HERE, "animations", state + "Controller.asset.json"), "w") as f:
        json.dump(controller, f, indent=1)
        f.write("\n")
    return {"type": "Animator", "fields": {"controller": "shop/animations/" + state + "Controller.asset.json",
                                           "updateMode": "UnscaledTime"}}


def shop_menu():
    card = node("Item card", [rect((0, 1), (0, 1), (0, 0), (250, 250), (0.5, 0.5)), image("#FFFFFF26", raycast=True),
                               {"type": "Button", "fields": {"pressedColor": "#C8C8C8", "fadeDuration": 0.08, "targetGraphic": {"ref": "card-bg"}}},
                               {"type": "ShopItem", "fields": {"icon": {"ref": "card-icon"}, "priceText": {"ref": "card-price"},
                                                               "lockIcon": {"ref": "card-lock"}, "coinIcon": {"ref": "card-coin"},
                                                               "equippedMark": {"ref": "card-equipped"}}}],
                [node("Background", [rect((0, 0), (1, 1), (0, 0), (-12, -12)), image("#1B2340B3")], id_="card-bg"),
                 node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0, 14), (170, 170)), image("#FFFFFF", None, preserveAspect=True)], id_="card-icon"),
                 node("Lock", [rect((1, 1), (1, 1), (-40, -40), (56, 56)), image("#FFFFFF", "sprites/ui/Lock.png")], id_="card-lock"),
                 node("Price", [rect((0.5, 0), (0.5, 0), (12, 34), (170, 50)), label("", 40, "#FFE38A")], id_="card-price"),
                 node("Coin", [rect((0.5, 0), (0.5, 0), (-70, 34), (44, 44)), image("#FFFFFF", "sprites/ui/Coin.png")], id_="card-coin"),
                 node("Equipped", [rect((0, 0), (1, 0), (0, 34), (-24, 50)), image("#35C46A"),
                                   ], [node("Text", [rect((0, 0), (1, 1)), label("EQUIPPED", 30)])], id_="card-equipped")], id_="card-template", active=False)
    tab = node("Tab", [rect((0, 0), (0, 1), (0, 0), (0, 0)), image("#3D8BFF", PANEL, raycast=True),
                       {"type": "Button", "fields": {"pressedColor": "#C8C8C8", "fadeDuration": 0.08}},
                       {"type": "ShopTab", "fields": {"m_icon": {"ref": "tab-icon"}, "m_background": {"ref": "tab-template"}, "m_button": {"ref": "tab-template"}}}],
               [node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0, 10), (90, 90)), image("#FFFFFF", None)], id_="tab-icon")], id_="tab-template", active=False)
    panel = node("Panel", [rect((0, 0.36), (1, 0.905), (0, 0), (-40, 0))], [
        node("Tabs", [rect((0, 1), (1, 1), (0, 0), (0, 140), (0.5, 1))], [
            node("Items background", [rect((0, 0), (1, 0), (0, -60), (0, 80), (0.5, 0)), image("#2B3467")], id_="tabs-background"),
            tab], id_="tabs"),
        node("Items panel", [rect((0, 0), (1, 1), (0, -70), (0, -140)), image("#2B3467"),
                                             {"type": "ScrollRect", "fields": {"content": {"ref": "items-content"}, "viewport": {"ref": "items-viewport"}}}], [
            node("Viewport", [rect((0, 0), (1, 1), (0, 0), (-30, -30)), {"type": "RectMask"}], [
                node("Content", [rect((0, 1), (1, 1), (0, 0), (0, 1100), (0.5, 1))], [
                    node("Grid", [rect((0, 1), (1, 1), (0, 0), (0, 1100), (0.5, 1)),
                                  {"type": "GridLayoutGroup", "fields": {"cellSize": [250, 250], "spacing": [14, 14], "constraint": "FixedColumnCount",
                                                                          "constraintCount": 3, "centerCells": True, "padding": [0, 0, 10, 10]}}],
                         [card], id_="items-grid"),
                    node("Highlight", [rect((0, 1), (0, 1), (0, 0), (250, 250)), image("#FFE38A40")], id_="highlight", active=False),
                ], id_="items-content")], id_="items-viewport")], id_="items-panel"),
    ])
    top = node("Top bar", [rect((0, 1), (1, 1), (0, 0), (0, 200), (0.5, 1))], [
        button("shop-close", "Close button", rect((0, 1), (0, 1), (40, -40), (130, 130), (0, 1)), "#C63C41", "#FF5A5F",
               [node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (70, 70)), label("X", 70)])]),
        node("Rank", [rect((0.5, 1), (0.5, 1), (-20, -50), (440, 120), (0.5, 1))], [
            node("Rank icon", [rect((0, 0.5), (0, 0.5), (50, 0), (100, 100)), image("#FFFFFF", None)], id_="rank-icon"),
            node("Rank name", [rect((0, 1), (1, 1), (60, -4), (-120, 56), (0.5, 1)), label("ROOKIE", 46)], id_="rank-text"),
            node("Rank up", [rect((0, 1), (1, 1), (60, -4), (-120, 56), (0.5, 1)), label("RANK UP!", 46, "#FFE38A"),
                             banner_animation("ShopRankUpText")], id_="rank-up", active=False),
            node("Bar back", [rect((0, 0), (1, 0), (60, 14), (-130, 36), (0.5, 0)), image("#00000066", "sprites/ui/ProgressBar.png", sliced=False)]),
            node("Bar", [rect((0, 0), (1, 0), (60, 14), (-130, 36), (0.5, 0)),
                         image("#35C46A", "sprites/ui/ProgressBar.png", sliced=False, type="Filled", fillMethod="Horizontal", fillAmount=0)], id_="rank-bar"),
        ], id_="rank-root"),
        node("Coins", [rect((1, 1), (1, 1), (-40, -50), (260, 110), (1, 1))], [
            node("Pill", [rect((0, 0), (1, 1)), image("#00000066")]),
            node("Coin icon", [rect((0, 0.5), (0, 0.5), (56, 0), (84, 84)), image("#FFFFFF", "sprites/ui/Coin.png")]),
            node("Amount", [rect((0, 0), (1, 1), (35, 0), (-130, 0)), label("0", 58, align="Right")], id_="shop-coins")]),
    ])
    bottom = node("Bottom bar", [rect((0, 0), (1, 0), (0, 0), (0, 420), (0.5, 0))], [
        button("shop-buy", "Buy button", rect((0.5, 0), (0.5, 0), (0, 220), (560, 200), (0.5, 0)), "#23914B", "#35C46A", [
            node("Label", [rect((0, 1), (1, 1), (0, -14), (-40, 90), (0.5, 1)), label("BUY", 76)], id_="shop-buy-label"),
            node("Price", [rect((0.5, 0), (0.5, 0), (0, 14), (280, 64), (0.5, 0))], coin_row("shop-buy-price", 60))]),
        button("shop-video", "Unlock video button", rect((0.5, 0), (0.5, 0), (-410, 220), (180, 190), (0.5, 0)), "#C98400", "#FFB020",
               [node("Icon", [rect((0.5, 0.5), (0.5, 0.5)), image("#FFFFFF", "sprites/ui/Play.png")])], active=False),
        button("shop-coins-video", "Coins video button", rect((0.5, 0), (0.5, 0), (410, 220), (180, 190), (0.5, 0)), "#C98400", "#FFB020",
               [node("Icon", [rect((0.5, 0.6), (0.5, 0.6), (0, 0), (80, 80)), image("#FFFFFF", "sprites/ui/Play.png")]),
                node("Amount", [rect((0, 0), (1, 0), (0, 10), (0, 56), (0.5, 0)), label("+500", 40)], id_="shop-coins-video-text")], active=False),
    ])
    root = node("Shop menu", [rect((0, 0), (1, 1)), {"type": "CanvasGroup"}, {"type": "ShopMenu", "fields": {
        "shopTabTemplate": {"ref": "tab-template"}, "shopItemTemplate": {"ref": "card-template"}, "background": {"ref": "tabs-background"},
        "itemsScrollView": {"ref": "items-panel"}, "tabsHolder": {"ref": "tabs"}, "itemsHolder": {"ref": "items-grid"},
        "closeButton": {"ref": "shop-close"}, "buyButton": {"ref": "shop-buy"}, "watchVideoAdButton": {"ref": "shop-video"},
        "watchVideoAdForCoinsButton": {"ref": "shop-coins-video"}, "watchVideoAdForCoinsButtonText": {"ref": "shop-coins-video-text"},
        "coinsText": {"ref": "shop-coins"}, "buyButtonLabelText": {"ref": "shop-buy-label"}, "buyButtonPriceText": {"ref": "shop-buy-price"},
        "selectedItemHighlight": {"ref": "highlight"}, "tabActiveSprite": "shop/icons/tab_active.png", "tabInactiveSprite": "shop/icons/tab_inactive.png",
        "lockedItemColor": "#5A6080FF", "randomUnlockSwapCurve": {"keys": [[0, 0], [0.7, 0.15], [1, 1]]},
        "rankProgressRoot": {"ref": "rank-root"}, "rankIcon": {"ref": "rank-icon"}, "rankText": {"ref": "rank-text"},
        "nextRankProgress": {"ref": "rank-bar"}, "rankUpAnim": {"ref": "rank-up"}, "shopCanvasGroup": {"ref": "shop-menu-root"}}}],
        [node("Shade", [rect((0, 0), (1, 1)), image("#0E143066", None)]),
         node("Safe area", [rect((0, 0), (1, 1)), {"type": "SafeArea"}], [top, panel, bottom])], id_="shop-menu-root")
    return {"root": root}


def next_unlock_panel():
    # Between the completed menu's title and its buttons: the item on the left, the bar on the right.
    bar = ((0, 0.5), (1, 0.5), (115, -10), (-280, 56))
    root = node("Next unlock panel", [rect((0.5, 0), (0.5, 0), (0, 470), (680, 360), (0.5, 0)), {"type": "CanvasGroup"},
                                      image("#1B2340F0"),
                                      {"type": "NextUnlockPanel", "fields": {
                                          "nextUnlockIcon": {"ref": "unlock-icon"}, "nextUnlockProgress": {"ref": "unlock-bar"},
                                          "nextUnlockProgressText": {"ref": "unlock-percent"},
                                          "nextUnlockUnlockedAnim": {"ref": "unlock-banner"}, "nextUnlockLockIcon": {"ref": "unlock-lock"},
                                          "nextUnlockEquipButton": {"ref": "unlock-equip"}}}], [
        node("Title", [rect((0, 1), (1, 1), (0, -14), (-40, 64), (0.5, 1)), label("NEXT UNLOCK", 52, "#FFE38A")]),
        node("Icon", [rect((0, 0.5), (0, 0.5), (125, -24), (190, 190)), image("#FFFFFF", None, preserveAspect=True)], id_="unlock-icon"),
        node("Lock", [rect((0, 0.5), (0, 0.5), (190, -95), (64, 64)), image("#FFFFFF", "sprites/ui/Lock.png")], id_="unlock-lock"),
        node("Bar back", [rect(*bar), image("#00000080", "sprites/ui/ProgressBar.png", sliced=False)]),
        node("Bar", [rect(*bar), image("#FFB020", "sprites/ui/ProgressBar.png", sliced=False, type="Filled",
                                       fillMethod="Horizontal", fillAmount=0)], id_="unlock-bar"),
        node("Percent", [rect(*bar), label("0%", 44)], id_="unlock-percent"),
        node("Unlocked", [rect(*bar), label("UNLOCKED!", 50, "#FFE38A"), banner_animation("ItemUnlockedText")],
             id_="unlock-banner", active=False),
        button("unlock-equip", "Equip button", rect((0.5, 0), (0.5, 0), (115, 24), (300, 100), (0.5, 0)), "#23914B", "#35C46A",
               [node("Caption", [rect((0, 0), (1, 1)), label("EQUIP", 56)])], active=False),
    ], id_="next-unlock-root")
    return {"root": root}


for name, value in (("ShopMenu", shop_menu()), ("NextUnlockPanel", next_unlock_panel())):
    with open(os.path.join(HERE, name + ".prefab.json"), "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
