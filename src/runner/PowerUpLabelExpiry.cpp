/*
 * Listens for effects being removed from `user` and destroys the HUD labels whose text equals the
 * removed effect's. Text is the sole link between effect and label, so two effects with the same
 * text lose their labels together.
 */
#include "runner/PowerUpLabelExpiry.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "kit/PowerUpUI.h"

namespace nalo {

void PowerUpLabelExpiry::Describe(engine::FieldTable& f) { f.Add("user", &PowerUpLabelExpiry::user).Add("container", &PowerUpLabelExpiry::container); }

void PowerUpLabelExpiry::OnCreate() {
  removed_.Subscribe(user.Get(), &PowerUpUser::OnPowerUpRemove,
                     [self = engine::Ref<PowerUpLabelExpiry>(this)](const IPowerUp& effect) {
                       // The callback holds a Ref rather than a bare `this`, so a call that comes
                       // after the component is gone does nothing.
                       if (PowerUpLabelExpiry* expiry = self.Get()) expiry->RemoveLabels(effect);
                     });
}

void PowerUpLabelExpiry::RemoveLabels(const IPowerUp& effect) {
  if (!container) return;
  const std::string text = effect.EffectText();
  for (engine::Transform* child : container->transform().children()) {
    const PowerUpEffect* label = child->gameObject().GetComponent<PowerUpEffect>();
    if (label != nullptr && label->powerUpText && label->powerUpText->text() == text) {
      engine::World::Current().Destroy(child->gameObject());
    }
  }
}

}  // namespace nalo
