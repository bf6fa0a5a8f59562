/*
 * Turns the safe area and the banner's height, both in screen pixels, into canvas units and moves
 * the listed panels inward to match. OnCreate prepares the banner handler, OnStart subscribes it
 * and applies the first offsets, and OnDisable unsubscribes it. With an ads module, Refresh and
 * banner events take the same path, which gives the banner's height to one edge and 0 to the
 * other.
 */
#include "ui/NotchCompensator.h"

#include <algorithm>

#include "core/NaloTemplate.h"
#include "engine/base/Screen.h"
#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "services/AdsModule.h"

namespace nalo {

void NotchCompensator::Describe(engine::FieldTable& f) {
  f.Add("referenceResolution", &NotchCompensator::referenceResolution)
      .Add("topPanels", &NotchCompensator::topPanels)
      .Add("bottomPanels", &NotchCompensator::bottomPanels);
}

void NotchCompensator::OnCreate() {
  auto missing = [](const engine::Ref<engine::RectTransform>& panel) { return !panel; };
  std::erase_if(topPanels, missing);
  std::erase_if(bottomPanels, missing);
  // Made at loading time, so that subscribing on the first frame allocates nothing. The ads
  // module outlives scenes; the handle makes a call after this component's end a no-op.
  const engine::Ref<NotchCompensator> self(this);
  bannerHandler = std::make_shared<const BannerAdVisibilityEvent::Callback>([self](bool isVisible) {
    if (NotchCompensator* compensator = self.Get()) compensator->OnBannerAdVisibilityChanged(isVisible);
  });
}

void NotchCompensator::OnStart() {
  if (AdsModule* ads = NaloTemplate::Ads()) bannerListener = ads->OnBannerAdVisibilityChanged.Add(bannerHandler);
  Refresh();
}

void NotchCompensator::OnDisable() {
  if (AdsModule* ads = NaloTemplate::Ads()) ads->OnBannerAdVisibilityChanged.Remove(bannerListener);
  bannerListener = 0;
}

void NotchCompensator::Refresh() {
  if (const AdsModule* ads = NaloTemplate::Ads()) {
    // Asks for the current state, because a banner already visible before the subscription would
    // otherwise go uncounted until its next change.
    OnBannerAdVisibilityChanged(ads->BannerAdVisible());
  } else {
    RefreshTop(0);
    RefreshBottom(0);
  }
}

void NotchCompensator::OnBannerAdVisibilityChanged(bool isVisible) {
  const AdsModule* ads = NaloTemplate::Ads();
  const float banner = isVisible && ads != nullptr ? ads->BannerAdHeightInPixels() : 0.f;
  const bool atBottom = ads != nullptr && ads->BannerAdAtBottom();
  RefreshTop(atBottom ? 0.f : banner);
  RefreshBottom(atBottom ? banner : 0.f);
}

// At a scale factor of 2, a screen 2400 pixels high gives 1200 units. A scale of 0 or less cannot
// be divided by, so a pixel then counts as one unit.
float NotchCompensator::CanvasHeight(float screenHeight) const {
  if (referenceResolution > 0) return referenceResolution;
  const auto* rect = GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = rect != nullptr ? rect->rootCanvas() : nullptr;
  const float pixelsPerUnit = canvas != nullptr ? canvas->scaleFactor() : 1.f;
  return pixelsPerUnit > 0 ? screenHeight / pixelsPerUnit : screenHeight;
}

void NotchCompensator::RefreshTop(float additionalObscuredHeight) {
  const float h = static_cast<float>(engine::Screen::height());
  if (topPanels.empty() || h <= 0) return;
  const engine::Rect area = engine::Screen::safeArea();
  const float top = area.y + area.height;
  // Down is negative here. On a screen 2400 high with the safe area ending at 2300 and a canvas
  // height of 1080, the offset is -1080 * 100 / 2400 = -45: a panel at 0 moves to -45, one at -60
  // stays.
  const float offset = -CanvasHeight(h) * (h - top + additionalObscuredHeight) / h;
  for (const auto& panel : topPanels) {
    if (engine::RectTransform* rect = panel.Get(); rect != nullptr && rect->anchoredPosition.y > offset) {
      rect->anchoredPosition.y = offset;
    }
  }
}

void NotchCompensator::RefreshBottom(float additionalObscuredHeight) {
  const float h = static_cast<float>(engine::Screen::height());
  if (bottomPanels.empty() || h <= 0) return;
  // The safe area's y is the height of the bottom strip: 80 pixels of 2400 on a canvas of 1080
  // lift a panel from 0 to 36.
  const float offset = CanvasHeight(h) * (engine::Screen::safeArea().y + additionalObscuredHeight) / h;
  for (const auto& panel : bottomPanels) {
    if (engine::RectTransform* rect = panel.Get(); rect != nullptr && rect->anchoredPosition.y < offset) {
      rect->anchoredPosition.y = offset;
    }
  }
}

}  // namespace nalo
