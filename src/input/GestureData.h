#pragma once
// The gesture records the detectors announce, passed by value. Screen positions in pixels,
// origin bottom-left, x to the right and y up.

#include "engine/data/EnumNames.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace nalo {

// One frame of a held primary pointer (SlideController).
struct SlideData {
  glm::vec2 movement{0.f};            // pixels: the pointer now minus where it was pressed
  glm::vec2 normalizedMovement{0.f};  // movement of length 1; zero when movement is 0.00001 px or shorter
  glm::vec2 delta{0.f};               // pixels: the pointer now minus where it was at the previous slide
};

enum class SwipeDirection : std::uint8_t { Up = 0, Down = 1, Left = 2, Right = 3 };

// One swipe (SwipeDetector): the way the pointer travelled from start to end.
struct SwipeData {
  glm::vec2 StartPosition{0.f};  // pixels
  glm::vec2 EndPosition{0.f};    // pixels
  SwipeDirection Direction = SwipeDirection::Up;
};

// "Up", "Down", "Left" or "Right".
[[nodiscard]] std::string_view ToString(SwipeDirection direction);

}  // namespace nalo

template <>
struct engine::EnumNames<nalo::SwipeDirection> {
  static constexpr std::array<std::pair<nalo::SwipeDirection, std::string_view>, 4> entries{
      {{nalo::SwipeDirection::Up, "Up"},
       {nalo::SwipeDirection::Down, "Down"},
       {nalo::SwipeDirection::Left, "Left"},
       {nalo::SwipeDirection::Right, "Right"}}};
};
