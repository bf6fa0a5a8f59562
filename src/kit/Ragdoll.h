#pragma once
// Ragdoll: hands a character over to physics (Open) and back to its animation (Close). Open:
// the animator off, every body dynamic and every collider solid. Close: the animator on, every
// body kinematic and every collider a trigger. A ragdoll without bodies only switches the
// animator and raises no event. At creation it takes the state `awakeStatus` asks for.
//
//   {"type": "Ragdoll", "fields": {"awakeStatus": "CloseOnAwake", "ForcePart": {"ref": "torso"},
//    "Rigidbodies": [{"ref": "torso"}, {"ref": "head"}], "Colliders": [{"ref": "torso"}, {"ref": "head"}]}}

#include "engine/animation/Animator.h"
#include "engine/data/EnumNames.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace nalo {

class Ragdoll : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Ragdoll";
  static void Describe(engine::FieldTable& f);

  enum class AwakeStatus { OpenOnAwake = 0, CloseOnAwake = 1 };

  AwakeStatus awakeStatus = AwakeStatus::OpenOnAwake;
  engine::Ref<engine::Rigidbody> ForcePart;  // pushed by ApplyForceTargetPart
  std::vector<engine::Ref<engine::Rigidbody>> Rigidbodies;
  std::vector<engine::Ref<engine::Collider>> Colliders;
  std::function<void(bool)> StatusChangedEvent;  // true on open, false on close

  void Open();
  void Close();
  // Every body on this object and below it, and every collider on those bodies' objects.
  void AutoFindReferences();
  // A continuous force (units of force, for one fixed step) on ForcePart, or on every body.
  void ApplyForceTargetPart(const glm::vec3& force);
  void ApplyForceAllParts(const glm::vec3& force);

  [[nodiscard]] bool isOpen() const { return open_; }

 protected:
  void OnCreate() override;

 private:
  void Switch(bool open);

  engine::Ref<engine::Animator> animator_;
  bool open_ = false;
};

}  // namespace nalo

template <>
struct engine::EnumNames<nalo::Ragdoll::AwakeStatus> {
  static constexpr std::array<std::pair<nalo::Ragdoll::AwakeStatus, std::string_view>, 2> entries{
      {{nalo::Ragdoll::AwakeStatus::OpenOnAwake, "OpenOnAwake"}, {nalo::Ragdoll::AwakeStatus::CloseOnAwake, "CloseOnAwake"}}};
};
