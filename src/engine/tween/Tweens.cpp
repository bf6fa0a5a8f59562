/*
 * Builds tweens on the current TweenManager and forwards bulk operations to it. The transform
 * functions all end in MakeTransformTween, which stores the property, value kind, packed end and
 * axis mask that playback goes by. No start value is read here; that happens when the tween
 * starts. The manager is looked up anew on each call, and without one the answer is an empty
 * handle, 0 or false.
 */
#include "engine/tween/Tweens.h"

namespace engine {

using detail::TweenProperty;

Tween Tweens::MakeTransformTween(Transform& t, TweenProperty property, TweenValueKind kind, const glm::vec4& end,
                                 float seconds, uint8_t axes) {
  TweenManager* m = TweenManager::TryCurrent();
  if (m == nullptr) return {};
  Tween tween = m->CreateValue(property, kind, end, seconds);
  detail::TweenRecord* r = m->Resolve(tween);
  r->transform = &t;
  // The id is kept beside the pointer because playback resolves it and compares the two before
  // using the transform, so a destroyed transform is not written to.
  r->transformId = t.id();
  // Bits 1, 2 and 4 stand for x, y and z. The default 0xF has all three set, so positions and
  // scales are then written whole; rotations ignore the mask.
  r->axes = axes;
  tween.SetTarget(t);
  return tween;
}

Tween Tweens::Delay(float seconds, TweenCallback onComplete) {
  TweenManager* m = TweenManager::TryCurrent();
  if (m == nullptr) return {};
  // With the property None each write returns at once, so the tween only counts time until its
  // completion callback.
  Tween tween = m->CreateValue(TweenProperty::None, TweenValueKind::Float, glm::vec4(0.f), seconds);
  tween.SetEase(Ease::Linear).OnComplete(std::move(onComplete));
  return tween;
}

Tween Tweens::Move(Transform& t, const glm::vec3& to, float seconds) {
  return MakeTransformTween(t, TweenProperty::Position, TweenValueKind::Vec3, {to, 0}, seconds);
}
Tween Tweens::MoveX(Transform& t, float x, float seconds) {
  // Mask 1 makes each write re-read the current position and replace x alone: at (4, 5, 6) with 9
  // due, it writes (9, 5, 6). The zeros for y and z are ignored, so tweens on other axes can run
  // alongside.
  return MakeTransformTween(t, TweenProperty::Position, TweenValueKind::Vec3, {x, 0, 0, 0}, seconds, 1);
}
Tween Tweens::MoveY(Transform& t, float y, float seconds) {
  return MakeTransformTween(t, TweenProperty::Position, TweenValueKind::Vec3, {0, y, 0, 0}, seconds, 2);
}
Tween Tweens::MoveZ(Transform& t, float z, float seconds) {
  return MakeTransformTween(t, TweenProperty::Position, TweenValueKind::Vec3, {0, 0, z, 0}, seconds, 4);
}
Tween Tweens::LocalMove(Transform& t, const glm::vec3& to, float seconds) {
  return MakeTransformTween(t, TweenProperty::LocalPosition, TweenValueKind::Vec3, {to, 0}, seconds);
}
Tween Tweens::LocalMoveX(Transform& t, float x, float seconds) {
  return MakeTransformTween(t, TweenProperty::LocalPosition, TweenValueKind::Vec3, {x, 0, 0, 0}, seconds, 1);
}
Tween Tweens::LocalMoveY(Transform& t, float y, float seconds) {
  return MakeTransformTween(t, TweenProperty::LocalPosition, TweenValueKind::Vec3, {0, y, 0, 0}, seconds, 2);
}
Tween Tweens::LocalMoveZ(Transform& t, float z, float seconds) {
  return MakeTransformTween(t, TweenProperty::LocalPosition, TweenValueKind::Vec3, {0, 0, z, 0}, seconds, 4);
}

Tween Tweens::Rotate(Transform& t, const glm::vec3& eulerDegrees, float seconds, RotateMode mode) {
  if (mode == RotateMode::Euler) {
    // Angles are interpolated as plain numbers, so going from 0 to 360 passes 180 halfway and
    // makes a full turn. As quaternions both ends would be the same orientation and nothing would
    // turn.
    return MakeTransformTween(t, TweenProperty::Rotation, TweenValueKind::Euler, {eulerDegrees, 0}, seconds);
  }
  return Rotate(t, EulerToQuat(eulerDegrees), seconds);
}
Tween Tweens::Rotate(Transform& t, const glm::quat& to, float seconds) {
  // Normalised because slerp expects unit quaternions; the start is read from the transform later.
  return MakeTransformTween(t, TweenProperty::Rotation, TweenValueKind::Quat,
                            TweenValue<glm::quat>::Pack(glm::normalize(to)), seconds);
}
Tween Tweens::LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float seconds, RotateMode mode) {
  if (mode == RotateMode::Euler) {
    // The angles are not wrapped: from 350 to 10 this turns back through 340 degrees, where the
    // quaternion path goes on through 20.
    return MakeTransformTween(t, TweenProperty::LocalRotation, TweenValueKind::Euler, {eulerDegrees, 0}, seconds);
  }
  return LocalRotate(t, EulerToQuat(eulerDegrees), seconds);
}
Tween Tweens::LocalRotate(Transform& t, const glm::quat& to, float seconds) {
  return MakeTransformTween(t, TweenProperty::LocalRotation, TweenValueKind::Quat,
                            TweenValue<glm::quat>::Pack(glm::normalize(to)), seconds);
}

Tween Tweens::Scale(Transform& t, const glm::vec3& to, float seconds) {
  // Uses the same merge as the position tweens, with all axes set.
  return MakeTransformTween(t, TweenProperty::LocalScale, TweenValueKind::Vec3, {to, 0}, seconds);
}
Tween Tweens::Scale(Transform& t, float uniform, float seconds) { return Scale(t, glm::vec3(uniform), seconds); }

Sequence Tweens::NewSequence() {
  TweenManager* m = TweenManager::TryCurrent();
  return m != nullptr ? m->CreateSequence() : Sequence();
}

int Tweens::Complete(TweenId id, bool withCallbacks) {
  TweenManager* m = TweenManager::TryCurrent();
  return m != nullptr ? m->Complete(id, withCallbacks) : 0;
}
int Tweens::CompleteTarget(const Object& target, bool withCallbacks) {
  TweenManager* m = TweenManager::TryCurrent();
  return m != nullptr ? m->CompleteTarget(&target, target.id(), withCallbacks) : 0;
}
int Tweens::CompleteAll(bool withCallbacks) {
  TweenManager* m = TweenManager::TryCurrent();
  return m != nullptr ? m->CompleteAll(withCallbacks) : 0;
}
int Tweens::Kill(TweenId id, bool complete) {
  TweenManager* m = TweenManager::TryCurrent();
  return m != nullptr ? m->Kill(id, complete) : 0;
}
int Tweens::KillTarget(const Object& target, bool complete) {
  TweenManager* m = TweenManager::TryCurrent();
  return m != nullptr ? m->KillTarget(&target, target.id(), complete) : 0;
}
int Tweens::KillTarget(ObjectId target, bool complete) {
  TweenManager* m = TweenManager::TryCurrent();
  // There is no object to point to here, as it may already be gone, so the id alone has to
  // identify the target.
  return m != nullptr ? m->KillTarget(nullptr, target, complete) : 0;
}
int Tweens::KillAll(bool complete) {
  TweenManager* m = TweenManager::TryCurrent();
  return m != nullptr ? m->KillAll(complete) : 0;
}
bool Tweens::IsTweening(TweenId id) {
  TweenManager* m = TweenManager::TryCurrent();
  return m != nullptr && m->IsTweening(id);
}
bool Tweens::IsTweening(const Object& target) {
  TweenManager* m = TweenManager::TryCurrent();
  return m != nullptr && m->IsTweeningTarget(&target, target.id());
}
int Tweens::ActiveCount() {
  TweenManager* m = TweenManager::TryCurrent();
  return m != nullptr ? m->activeCount() : 0;
}

}  // namespace engine
