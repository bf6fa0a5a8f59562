/*
 * Derives world placement from stored local values by walking up the parent chain on every read,
 * with nothing cached. World setters go the other way, through the parent's inverse, so the parent
 * must already be right when they run. The hierarchy methods keep parent_ in step with the list
 * that siblings() returns, and SetParent ends by refreshing the active flags.
 */
#include "engine/scene/Transform.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // The product is Y * X * Z, and with column vectors the rightmost turn acts first, which gives
  // the order z, x, y.
  return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
  // Brings an angle into 0 up to 360: -90 becomes 270. A tiny negative such as -0.00001 rounds to
  // 360 when 360 is added in float, so values from 359.9999 up read as 0.
  auto wrap = [](float radians) {
    float d = std::fmod(glm::degrees(radians), 360.f);
    if (d < 0) d += 360.f;
    return d >= 359.9999f ? 0.f : d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Transform& Component::transform() const { return gameObject_->transform(); }

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = EulerToQuat(degrees); }

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.f), localScale_);
  return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies the scales axis by axis and ignores rotation, so under a turned parent with uneven
// scale it only approximates the true world scale.
glm::vec3 Transform::lossyScale() const {
  return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const glm::quat& world) {
  // World rotation is parent * local, so the parent's inverse goes on the left. With the parent
  // turned 90 degrees about y, a world turn of 120 is stored as 30.
  localRotation_ = glm::normalize(parent_ != nullptr ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  SetPosition(p);
  SetRotation(r);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }

void Transform::Translate(const glm::vec3& delta, bool inWorldSpace) {
  // TransformDirection only rotates, so a local delta follows the object's own axes but is not
  // stretched by its scale.
  SetPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

// A turn multiplied on the left acts about the world axes, one on the right about the object's own
// axes.
void Transform::Rotate(const glm::vec3& eulerDegrees, bool inWorldSpace) {
  const glm::quat turn = EulerToQuat(eulerDegrees);
  if (inWorldSpace) {
    SetRotation(turn * rotation());
  } else {
    SetLocalRotation(localRotation_ * turn);
  }
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 direction = worldTarget - position();
  // Compares the squared length, so a target closer than 1e-6 units leaves the rotation alone;
  // normalizing a zero vector would give no usable direction.
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

// The answer depends on parent_ and on the object's scene, so callers that change either must take
// the object out of the old list first.
std::vector<Transform*>& Transform::siblings() const {
  return parent_ != nullptr ? parent_->children_ : gameObject().scene().roots_;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->parent_ == this && child->gameObject().name() == childName) return child;
  }
  return nullptr;
}

void Transform::SetParent(Transform* newParent, bool keepWorldPlacement) {
  if (newParent == parent_) return;
  // A loop in the parent chain would keep root(), IsChildOf() and the world getters from ever
  // ending.
  if (newParent != nullptr && newParent->IsChildOf(*this)) {
    Log::Error("Cannot parent '{}' under '{}': that is the object itself or one of its children.",
               gameObject().name(), newParent->gameObject().name());
    return;
  }
  // Read before parent_ changes, because these getters go through the old parent.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();

  // Must come before the scene move and the new parent_, while siblings() still finds the old
  // list.
  std::erase(siblings(), this);
  if (newParent != nullptr && &newParent->gameObject().scene() != &gameObject().scene()) {
    World::Current().MoveToScene(gameObject(), newParent->gameObject().scene());
  }
  parent_ = newParent;
  siblings().push_back(this);

  if (keepWorldPlacement) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1.f);
    // Divides out the new parent's scale: world 6 under a parent of 2 is stored as 3. On an axis
    // where the parent's scale is 0 the world value is stored as it is, which avoids dividing by
    // zero.
    localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                            parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                            parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
  }
  if (gameObject().scene().isLive()) {
    World::Current().RefreshActivation(gameObject());
  } else {
    World::RefreshActiveFlags(gameObject());
  }
}

int Transform::siblingIndex() const {
  const auto& siblings = this->siblings();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = this->siblings();
  std::erase(siblings, this);
  // The list is one shorter here, as this transform was just removed. Among four siblings, index 4
  // from SetAsLastSibling is clamped to 3, which is the end, and a negative index becomes 0.
  const auto at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblings().size())); }

}  // namespace engine
