#pragma once
// HCCharacterAnimator: marks the root of a character's animated model; it has no behaviour.

#include "engine/scene/Component.h"

#include <string_view>

namespace nalo {

class HCCharacterAnimator final : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "HCCharacterAnimator";
};

}  // namespace nalo
