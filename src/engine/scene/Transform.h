#pragma once
// Transform: the placement of a scene object and its place in the hierarchy. Every scene object
// has exactly one, as its first component.
//
// Local values are stored; world values are derived through the parent chain when read.
// Angles are degrees; Euler angles apply z, then x, then y. +z is forward, +y up, +x right.

#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine {

class Transform final : public Component {
 public:
  static constexpr std::string_view TypeName = "Transform";

  [[nodiscard]] glm::vec3 localPosition() const { return localPosition_; }
  [[nodiscard]] glm::quat localRotation() const { return localRotation_; }
  [[nodiscard]] glm::vec3 localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  void SetLocalRotation(const glm::quat& r) { localRotation_ = glm::normalize(r); }
  void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
  [[nodiscard]] glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  [[nodiscard]] glm::vec3 position() const;
  [[nodiscard]] glm::quat rotation() const;
  [[nodiscard]] glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);
  [[nodiscard]] glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  [[nodiscard]] glm::vec3 forward() const;
  [[nodiscard]] glm::vec3 right() const;
  [[nodiscard]] glm::vec3 up() const;

  [[nodiscard]] glm::mat4 localToWorldMatrix() const;
  [[nodiscard]] glm::mat4 worldToLocalMatrix() const;
  [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& local) const;
  [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& local) const;
  [[nodiscard]] glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  void Translate(const glm::vec3& delta, bool inWorldSpace = false);
  void Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace = false);
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

  // Hierarchy. A null parent moves the object to the top level of its scene. With
  // keepWorldPlacement the world position, rotation and scale stay as they were; without it the
  // local values stay and the world ones follow the new parent. Refused (with a log line) when
  // the new parent is this transform or one of its descendants.
  [[nodiscard]] Transform* parent() const { return parent_; }
  void SetParent(Transform* newParent, bool keepWorldPlacement = true);
  [[nodiscard]] Transform& root();
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
  [[nodiscard]] std::span<Transform* const> children() const { return children_; }
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  [[nodiscard]] Transform* Find(std::string_view childName) const;  // direct children only

  [[nodiscard]] int siblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class World;
  friend class GameObject;
  [[nodiscard]] std::vector<Transform*>& siblings() const;

  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// Euler angles (degrees, applied z, then x, then y) to a rotation and back.
[[nodiscard]] glm::quat EulerToQuat(const glm::vec3& degrees);
[[nodiscard]] glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace engine
