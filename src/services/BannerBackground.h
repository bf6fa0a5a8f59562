#pragma once
// BannerBackground: a panel that fills the screen area behind a banner ad. While switched on it
// follows the ads module's banner visibility: its image shows exactly while a banner does, at
// the banner's edge (bottom or top) and height, plus the safe-area inset of that edge.
//
// The image is reached through IBannerBackgroundImage (the UI image widget), the canvas by its
// scene object, whose active flag SetActive switches.

#include "engine/data/Describe.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "services/BannerAdVisibilityEvent.h"
#include "services/IBannerBackgroundImage.h"

#include <string_view>

namespace nalo {

class AdsModule;

class BannerBackground : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "BannerBackground";
  static void Describe(engine::FieldTable& f) {
    f.Add("background", &BannerBackground::background).Add("canvas", &BannerBackground::canvas);
  }

  // Stands in for NaloTemplate.Ads until the template's facade publishes its modules.
  static void SetAdsModule(AdsModule* ads);
  [[nodiscard]] static AdsModule* Ads();

  void SetActive(bool isActive);
  void SetColor(const engine::Color& color);
  void BannerAdVisibilityChanged(bool isVisible);

  engine::Ref<IBannerBackgroundImage> background;  // the panel's image
  engine::Ref<engine::GameObject> canvas;           // the object of the canvas that carries it

 protected:
  // Listens to the banner (never twice) and takes its current visibility.
  void OnEnable() override;
  void OnDisable() override;

 private:
  BannerAdVisibilityEvent::Token listener_ = 0;
};

}  // namespace nalo
