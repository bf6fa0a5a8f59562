#pragma once
// RectMask: widgets below this object are drawn and hit only inside its rectangle (a scroll
// view's viewport).

#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Component {
 public:
  static constexpr std::string_view TypeName = "RectMask";
};

}  // namespace engine
