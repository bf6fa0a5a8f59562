#pragma once
// The widget values that the menus' clips animate besides transforms: a canvas group's "alpha"
// the colour channels of images and labels ("color.r", "color.g", "color.b", "color.a") and a
// rectangle's "anchoredPosition.x" and ".y" (widgets are drawn from their rectangles, not from
// their transforms' positions). The failed menu's appear animation fades its buttons in this
// way, and those buttons act only once they are visible enough.
//
//   {"path": "Panel/Continue", "component": "Label", "property": "color.a",
//    "curve": {"keys": [[0, 0], [1.5, 0], [2, 1]]}}

namespace nalo {

// Idempotent; the UI module calls it at its creation, before any of its clips plays.
void RegisterWidgetAnimatedProperties();

}  // namespace nalo
