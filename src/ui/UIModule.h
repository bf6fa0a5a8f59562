#pragma once
// UIModule: the template's interface module (NaloTemplate::UI), on one of the
// root's module objects, kept across scene loads with the canvases it drives.
// Its creation hook already reads the facade: the root publishes the modules
// before any module's hook runs.

#include <string_view>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "kit/ParticlesHolder.h"

namespace nalo {

class AudioModule;

class UIModule : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "UIModule";
  static constexpr float UI_ELEMENTS_DEFAULT_TOGGLE_DURATION = -0.25f;
  static constexpr float DEFAULT_FADE_DURATION = 0.25f;
  static void Describe(engine::FieldTable& f) {
    f.Add("celebrationParticles", &UIModule::celebrationParticles);
    f.Add("celebrationParticlesRoot", &UIModule::celebrationParticlesRoot);
  }

  // Stops the celebration effect at once, clears what it emitted and hides its
  // carrier.
  void ClearCelebrationParticles();

  // The audio module the click sounds go to, taken from the facade at creation.
  [[nodiscard]] AudioModule* Audio() const;
  // -1 until the first coin count is written, so that the first one always is.
  [[nodiscard]] int DisplayedTotalCoins() const { return displayedTotalCoins; }

 protected:
  void OnCreate() override;

 private:
  engine::Ref<ParticlesHolder> celebrationParticles;
  engine::Ref<engine::GameObject> celebrationParticlesRoot;
  engine::Ref<AudioModule> audio;
  int displayedTotalCoins = 0;
};

}  // namespace nalo
