#pragma once
// LevelManager: a development shortcut. When the R key goes down, the active scene is loaded
// again by its name at the frame's end, without a fade and without any level event. Devices
// without a keyboard never trigger it.

#include "engine/scene/Component.h"

#include <string_view>

namespace nalo {

class LevelManager : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "LevelManager";

  void ReloadScene();

 protected:
  void OnLateUpdate() override;
};

}  // namespace nalo
