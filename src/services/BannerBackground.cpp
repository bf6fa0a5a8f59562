#include "services/BannerBackground.h"

#include "engine/base/Screen.h"
#include "services/AdsModule.h"

namespace nalo {
namespace {

engine::Ref<AdsModule>& PublishedAds() {
  static engine::Ref<AdsModule> ads;
  return ads;
}

}  // namespace

void BannerBackground::SetAdsModule(AdsModule* ads) { PublishedAds().Reset(ads); }

AdsModule* BannerBackground::Ads() { return PublishedAds().Get(); }

void BannerBackground::OnEnable() {
  AdsModule* ads = Ads();
  if (ads == nullptr) return;
  ads->OnBannerAdVisibilityChanged.Remove(listener_);
  engine::Ref<BannerBackground> self(this);
  listener_ = ads->OnBannerAdVisibilityChanged.Add([self](bool isVisible) {
    if (self) self->BannerAdVisibilityChanged(isVisible);
  });
  BannerAdVisibilityChanged(ads->BannerAdVisible());
}

void BannerBackground::OnDisable() {
  if (AdsModule* ads = Ads()) ads->OnBannerAdVisibilityChanged.Remove(listener_);
  listener_ = 0;
}

void BannerBackground::SetActive(bool isActive) {
  if (canvas) canvas->SetActive(isActive);
}

void BannerBackground::SetColor(const engine::Color& color) {
  if (background) background->SetImageColor(color);
}

void BannerBackground::BannerAdVisibilityChanged(bool isVisible) {
  if (!background) return;
  background->SetImageEnabled(isVisible);
  AdsModule* ads = Ads();
  if (!isVisible || ads == nullptr) return;

  // Each edge takes its own inset: a bottom banner grows by the strip below the safe area, a
  // top banner by the strip above it (the notch), so that the panel reaches the screen's edge.
  const bool bottom = ads->BannerAdAtBottom();
  const engine::Rect safe = engine::Screen::safeArea();
  const float inset = bottom ? safe.y : static_cast<float>(engine::Screen::height()) - (safe.y + safe.height);

  BannerRect rect = background->Rect();
  const float edge = bottom ? 0.f : 1.f;
  rect.anchorMin.y = edge;
  rect.anchorMax.y = edge;
  rect.pivot.y = edge;
  rect.sizeDelta.y = ads->BannerAdHeightInPixels() + inset;
  background->SetRect(rect);
}

}  // namespace nalo
