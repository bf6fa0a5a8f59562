#pragma once
// The shared names of the kit: the runner animator's parameters and the object tags.

#include <string_view>

namespace nalo {

struct Animations {
  static constexpr std::string_view SPEED = "Speed";               // float
  static constexpr std::string_view ACTION_SPEED = "ActionSpeed";  // float
  static constexpr std::string_view JUMP = "Jump";                 // bool
  static constexpr std::string_view DEAD = "Die";                  // trigger
};

struct Tags {
  static constexpr std::string_view PLAYER = "Player";  // what the kit's trigger volumes react to
  static constexpr std::string_view AI = "AI";
  static constexpr std::string_view GROUND = "Ground";
};

}  // namespace nalo
