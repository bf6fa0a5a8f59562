#pragma once
// NotchCompensator: keeps panels clear of the screen's unsafe edges. Panels anchored at the top
// are pushed down below the notch (and below a banner ad shown at the top), panels anchored at
// the bottom up above the bottom's unsafe strip (and above a banner shown at the bottom). It
// follows the ads module's banner from its first frame until it is disabled.
//
//   {"type": "NotchCompensator", "fields": {"referenceResolution": 1920,
//     "topPanels": [{"ref": "hud-top-bar"}], "bottomPanels": [{"ref": "hud-bottom-bar"}]}}
//
// Panels only ever move inward: one pushed aside for a banner stays where it is when the
// banner goes. A panel already further in than the offset is left alone.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "services/BannerAdVisibilityEvent.h"

namespace nalo {

class NotchCompensator : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "NotchCompensator";
  static void Describe(engine::FieldTable& f);

  // The canvas's height in layout units: screen pixels count referenceResolution / screen height.
  // 0 or less: the height of the canvas the component lies in, as its scaler makes it (for a
  // canvas that matches the screen's width, whose height in units changes with the phone).
  float referenceResolution = 1080.f;
  std::vector<engine::Ref<engine::RectTransform>> topPanels;     // vertical position 0 or below
  std::vector<engine::Ref<engine::RectTransform>> bottomPanels;  // vertical position 0 or above

  // Applies the offsets for the banner as the ads module shows it now (none without the module).
  void Refresh();
  void OnBannerAdVisibilityChanged(bool isVisible);
  // Heights in screen pixels that a banner covers besides the unsafe strip.
  void RefreshTop(float additionalObscuredHeight);
  void RefreshBottom(float additionalObscuredHeight);

 protected:
  // Drops the missing panels, keeping the order of the others.
  void OnCreate() override;
  // Starts following the banner, then applies the offsets.
  void OnStart() override;
  // Stops following the banner. Enabled again, the component does not follow it by itself.
  void OnDisable() override;

 private:
  // Layout units per screen pixel, times the screen height: referenceResolution or the canvas's.
  [[nodiscard]] float CanvasHeight(float screenHeight) const;

  std::shared_ptr<const BannerAdVisibilityEvent::Callback> bannerHandler;
  BannerAdVisibilityEvent::Token bannerListener = 0;
};

}  // namespace nalo
