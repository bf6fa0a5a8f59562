#pragma once
// SafeArea: keeps its widget's anchors on the screen's safe area (away from notches and rounded
// corners), so what lies below it stays visible. Put it on a full-screen child of a canvas.

#include "engine/scene/Component.h"

namespace engine {

class SafeArea final : public Component {
 public:
  static constexpr std::string_view TypeName = "SafeArea";
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void OnUpdate() override { Apply(); }
};

}  // namespace engine
