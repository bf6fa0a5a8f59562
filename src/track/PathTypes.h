#pragma once
// The path generator's records: the way a part turns and its settings.

#include "engine/data/EnumNames.h"

#include <array>
#include <string_view>

namespace engine {
class FieldTable;
}

namespace nalo {

enum class PathDirection { Left = 0, Forward = 1, Right = 2 };

struct PathPartData {
  PathDirection direction = PathDirection::Forward;
  float distance = 20.f;    // the straight after the turn (the whole part for the first)
  float turnLenght = 11.f;  // size of the turn

  void Copy(const PathPartData& pathData) { *this = pathData; }
  static void Describe(engine::FieldTable& f);
};

}  // namespace nalo

template <>
struct engine::EnumNames<nalo::PathDirection> {
  static constexpr std::array<std::pair<nalo::PathDirection, std::string_view>, 3> entries{
      {{nalo::PathDirection::Left, "Left"}, {nalo::PathDirection::Forward, "Forward"}, {nalo::PathDirection::Right, "Right"}}};
};
