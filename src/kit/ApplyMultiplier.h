#pragma once
// ApplyMultiplier: a multiplier gate. The first time an object tagged "Player" that carries an
// IMultipliable enters its trigger volume, the Multiplier on the gate's object is applied to it;
// later entries do nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "kit/Multiplier.h"

#include <string_view>

namespace nalo {

class ApplyMultiplier : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "ApplyMultiplier";

  [[nodiscard]] const Multiplier* multiplier() const { return multiplier_.Get(); }
  [[nodiscard]] bool executed() const { return executed_; }

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<Multiplier> multiplier_;
  bool executed_ = false;
};

}  // namespace nalo
