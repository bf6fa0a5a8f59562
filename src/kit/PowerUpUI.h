#pragma once
// PowerUpUI and PowerUpEffect: a label for each effect added to a PowerUpUser (first or
// renewed), made from `template` under `container` with the effect's text. The labels stay:
// taking them away is the level's business.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "kit/PowerUpSubscription.h"
#include "kit/PowerUpUser.h"

#include <string_view>

namespace nalo {

class PowerUpEffect : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "PowerUpEffect";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::Label> powerUpText;

  void SetText(std::string_view text);
};

class PowerUpUI : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "PowerUpUI";
  static void Describe(engine::FieldTable& f);

  engine::Ref<PowerUpUser> user;
  engine::Ref<engine::GameObject> labelTemplate;  // "template" in files: an object with a PowerUpEffect
  engine::Ref<engine::GameObject> container;

 protected:
  void OnCreate() override;
  void OnDestroy() override { added_.Unsubscribe(); }

 private:
  void ShowLabel(const IPowerUp& effect);

  PowerUpSubscription added_;
};

}  // namespace nalo
