#pragma once
// SlideInputManager: the scene component that owns a SlideController and ticks it once per
// frame while it is active and enabled. Put one in a scene whose InputManager forwards slides.

#include "engine/scene/Component.h"
#include "input/SlideController.h"

#include <string_view>

namespace nalo {

class SlideInputManager : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "SlideInputManager";

  SlideController slideController;  // lives as long as the component

 protected:
  void OnUpdate() override { slideController.Tick(); }
};

}  // namespace nalo
