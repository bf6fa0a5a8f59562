#pragma once
// FollowCamera: keeps its object (usually the one with the Camera) at an offset from a target,
// catching up with damping: the level's follow camera.
//
//   {"type": "FollowCamera", "fields": {"target": {"ref": "cannon"}, "offset": [0, 6, -8],
//                                       "damping": [0.1, 0.3, 0.2]}}
//
// It moves the object after every other after-update step of the frame (its execution order is
// late), so it sees where the target ended up. It changes the rotation only when
// `lookAtTarget` is on; otherwise the rotation is left to the scene and to code (the level end
// tilts the camera with a tween while it follows).

#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <glm/vec3.hpp>

#include <array>
#include <utility>

namespace engine {

enum class FollowSpace { World, Target };

template <>
struct EnumNames<FollowSpace> {
  static constexpr std::array<std::pair<FollowSpace, std::string_view>, 2> entries{
      {{FollowSpace::World, "World"}, {FollowSpace::Target, "Target"}}};
};

class FollowCamera : public Component {
 public:
  static constexpr std::string_view TypeName = "FollowCamera";
  static constexpr int ExecutionOrder = 10000;
  static void Describe(FieldTable& f);

  Ref<Transform> target;
  glm::vec3 offset{0.f, 5.f, -10.f};  // from the target to the camera, in units
  FollowSpace offsetSpace = FollowSpace::World;  // Target: the offset turns with the target
  // Per axis, seconds to close about two thirds of the gap; 0 follows rigidly.
  glm::vec3 damping{0.f};
  bool lookAtTarget = false;
  glm::vec3 lookOffset{0.f};  // added to the target's position for looking at

  // Jumps to the offset now, without damping (also done on the first frame).
  void SnapToTarget();
  [[nodiscard]] glm::vec3 desiredPosition() const;

 protected:
  void OnStart() override { SnapToTarget(); }
  void OnLateUpdate() override;
};

}  // namespace engine
