/*
 * Listens for effects added to a PowerUpUser and turns each one reported into a labelled copy of
 * the template, from OnCreate until OnDestroy.
 */
#include "kit/PowerUpUI.h"

#include "engine/data/Describe.h"
#include "engine/scene/World.h"

namespace nalo {

void PowerUpEffect::Describe(engine::FieldTable& f) { f.Add("powerUpText", &PowerUpEffect::powerUpText); }

void PowerUpEffect::SetText(std::string_view text) {
  if (engine::Label* label = powerUpText.Get()) label->SetText(text);
}

void PowerUpUI::Describe(engine::FieldTable& f) {
  f.Add("user", &PowerUpUI::user).Add("template", &PowerUpUI::labelTemplate).Add("container", &PowerUpUI::container);
}

void PowerUpUI::OnCreate() {
  // `user` is read once, here: pointing it at another PowerUpUser later does not move the
  // subscription.
  added_.Subscribe(user.Get(), &PowerUpUser::OnPowerUpAdd, [self = engine::Ref<PowerUpUI>(this)](const IPowerUp& effect) {
    if (PowerUpUI* ui = self.Get()) ui->ShowLabel(effect);
  });
}

void PowerUpUI::ShowLabel(const IPowerUp& effect) {
  const engine::GameObject* original = labelTemplate.Get();
  if (original == nullptr) return;
  engine::GameObject& label =
      engine::World::Current().Instantiate(*original, container ? &container->transform() : nullptr);
  // Switched on explicitly, so the template itself can be kept inactive.
  label.SetActive(true);
  // A copy without a PowerUpEffect on its object still appears, with whatever text it was made
  // with.
  if (PowerUpEffect* shown = label.GetComponent<PowerUpEffect>()) shown->SetText(effect.EffectText());
}

}  // namespace nalo
