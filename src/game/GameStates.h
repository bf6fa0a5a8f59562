#pragma once
// The cannon game's two shared states, kept by StateManager. Files name them by their names
// ("Idle", "Move") or by their numbers.

#include "engine/data/FieldCodec.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace nalo {

enum class States : int32_t {
  Idle = 0,  // before the first tap
  Play = 1,  // the cannon is steered and fires
  Win = 2,
  Lose = 3,
};

enum class CannonStates : int32_t {
  Hold = 0,  // the cannon stands still (set at the end line)
  Move = 1,  // the cannon advances
};

}  // namespace nalo

namespace engine {

template <>
struct EnumNames<nalo::States> {
  static constexpr std::array<std::pair<nalo::States, std::string_view>, 4> entries{{
      {nalo::States::Idle, "Idle"},
      {nalo::States::Play, "Play"},
      {nalo::States::Win, "Win"},
      {nalo::States::Lose, "Lose"},
  }};
};

template <>
struct EnumNames<nalo::CannonStates> {
  static constexpr std::array<std::pair<nalo::CannonStates, std::string_view>, 2> entries{{
      {nalo::CannonStates::Hold, "Hold"},
      {nalo::CannonStates::Move, "Move"},
  }};
};

}  // namespace engine
