/*
 * Gives an object a simulated body whose motion lives in one of two places. While record_ is set,
 * velocities and pose are read from the Bullet body; otherwise the velocities come from this
 * component's fields and the pose from the transform. Enabling and disabling go through
 * PhysicsWorld, which carries the velocities across in both directions. Setters of properties such
 * as mass or drag store the value and mark the record dirty, while forces and velocities reach the
 * body at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/data/Describe.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/backend/BulletMath.h"
#include "engine/physics/backend/Records.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

using detail::ToBullet;
using detail::ToGlm;

namespace {

// Zero on the frozen axes: what is asked of a frozen axis never happens, even before the
// world has applied the body's constraints.
glm::vec3 Unfrozen(const glm::vec3& v, const std::array<bool, 3>& frozen) {
  return {frozen[0] ? 0.f : v.x, frozen[1] ? 0.f : v.y, frozen[2] ? 0.f : v.z};
}

}  // namespace

void Rigidbody::Describe(FieldTable& f) {
  f.Add("mass", &Rigidbody::mass_)
      .Add("drag", &Rigidbody::drag_)
      .Add("angularDrag", &Rigidbody::angularDrag_)
      .Add("useGravity", &Rigidbody::useGravity_)
      .Add("isKinematic", &Rigidbody::isKinematic_)
      .Add("collisionDetection", &Rigidbody::collisionDetection_)
      .Add("freezePosition", &Rigidbody::freezePosition_)
      .Add("freezeRotation", &Rigidbody::freezeRotation_);
}

Rigidbody::~Rigidbody() {
  // A world destroyed first has already cleared record_, so the removal runs only while body and
  // world both exist.
  if (record_ != nullptr && PhysicsWorld::TryCurrent() != nullptr) PhysicsWorld::TryCurrent()->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  // RemoveBody reads the velocities back into the fields before the record goes, so a body enabled
  // again carries on with them.
  if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->RemoveBody(*this);
}

void Rigidbody::PropertiesChanged() {
  // Setters change their field first and call this after; without a record the field alone holds
  // the new value.
  if (record_ != nullptr) record_->propertiesDirty = true;
}

void Rigidbody::SetMass(float mass) {
  constexpr float kSmallest = 1e-6f;
  // Written as a negated comparison so that NaN, which fails every comparison, is replaced just
  // like zero and negative masses.
  if (!(mass >= kSmallest)) {
    Log::Warning("A mass of {} for the Rigidbody of '{}' is too small; it is taken as {}.", mass, gameObject().name(),
                 kSmallest);
    mass = kSmallest;
  }
  mass_ = mass;
  PropertiesChanged();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.f);
  PropertiesChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.f);
  PropertiesChanged();
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  PropertiesChanged();
  // Bullet applies no gravity to a sleeping body, so one at rest in mid-air would stay there after
  // gravity is turned on.
  WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  PropertiesChanged();
}

void Rigidbody::SetCollisionDetection(CollisionDetection mode) {
  collisionDetection_ = mode;
  PropertiesChanged();
}

void Rigidbody::SetFreezePosition(std::array<bool, 3> axes) {
  freezePosition_ = axes;
  PropertiesChanged();
}

void Rigidbody::SetFreezeRotation(std::array<bool, 3> axes) {
  freezeRotation_ = axes;
  PropertiesChanged();
}

// velocity_ is not kept up to date while the body is registered, so the simulated body must be
// asked first.
glm::vec3 Rigidbody::velocity() const { return record_ != nullptr ? ToGlm(record_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const glm::vec3& requested) {
  const glm::vec3 velocity = Unfrozen(requested, freezePosition_);
  if (record_ == nullptr) {
    velocity_ = velocity;
    return;
  }
  record_->body->setLinearVelocity(ToBullet(velocity));
  // Setting a velocity does not wake a body in Bullet; asleep, it would keep the value without
  // moving.
  record_->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  // Bullet works in radians per second, this class in degrees per second.
  return record_ != nullptr ? glm::degrees(ToGlm(record_->body->getAngularVelocity())) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& requested) {
  const glm::vec3 degreesPerSecond = Unfrozen(requested, freezeRotation_);
  if (record_ == nullptr) {
    angularVelocity_ = degreesPerSecond;
    return;
  }
  record_->body->setAngularVelocity(ToBullet(glm::radians(degreesPerSecond)));
  record_->body->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  // Nothing is stored for later: a push on a disabled or kinematic body is dropped.
  if (record_ == nullptr || isKinematic_) return;
  btRigidBody& body = *record_->body;
  const btVector3 f = ToBullet(Unfrozen(force, freezePosition_));
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    // Multiplying by the mass cancels Bullet's division by it: 3 on a mass of 2 becomes a force of
    // 6, which accelerates the body by 3.
    case ForceMode::Acceleration: body.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f); break;
  }
  body.activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (record_ == nullptr || isKinematic_) return;
  btRigidBody& body = *record_->body;
  const glm::vec3 t = Unfrozen(torque, freezeRotation_);
  switch (mode) {
    // Force and Impulse pass the torque on as it is; the two modes that ignore mass take degrees
    // and convert them.
    case ForceMode::Force: body.applyTorque(ToBullet(t)); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(ToBullet(t)); break;
    // Regardless of mass: the turn it makes over one step, given at once.
    case ForceMode::Acceleration:
      // With a step of 0.02 s, 90 degrees per second squared adds 1.8 degrees per second. Going
      // through a torque instead would need the body's inertia.
      body.setAngularVelocity(body.getAngularVelocity() + ToBullet(glm::radians(t)) * Time::fixedDeltaTime());
      break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + ToBullet(glm::radians(t)));
      break;
  }
  body.activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (record_ == nullptr || isKinematic_) return;
  btRigidBody& body = *record_->body;
  // Bullet wants the offset from the centre of mass, not a world point: a point at x = 3 with the
  // centre at x = 1 gives an arm of 2.
  const btVector3 arm = ToBullet(worldPoint) - body.getCenterOfMassPosition();
  const btVector3 f = ToBullet(force);
  switch (mode) {
    case ForceMode::Force: body.applyForce(f, arm); break;
    case ForceMode::Acceleration: body.applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: body.applyImpulse(f, arm); break;
    // Scaled by mass so that the centre's velocity changes by `force` itself; the turn still
    // depends on the body's inertia.
    case ForceMode::VelocityChange: body.applyImpulse(f * mass_, arm); break;
  }
  body.activate(true);
}

glm::vec3 Rigidbody::position() const {
  return record_ != nullptr ? ToGlm(record_->body->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
  return record_ != nullptr ? glm::normalize(ToGlm(record_->body->getWorldTransform().getRotation()))
                            : transform().rotation();
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (record_ == nullptr) {
    transform().SetPosition(position);
    return;
  }
  // Only a request is noted here, so position() still gives the old place; a second call before it
  // is taken up replaces the first.
  record_->hasMovePosition = true;
  record_->movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (record_ == nullptr) {
    transform().SetRotation(rotation);
    return;
  }
  record_->hasMoveRotation = true;
  record_->moveRotation = glm::normalize(rotation);
}

bool Rigidbody::isSleeping() const {
  // A body that Bullet merely marks as wanting to deactivate still counts as awake.
  return record_ != nullptr && record_->inWorld && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (record_ == nullptr || isKinematic_) return;
  // The velocities are cleared first, or the body would resume its old motion when woken.
  record_->body->setLinearVelocity(btVector3(0, 0, 0));
  record_->body->setAngularVelocity(btVector3(0, 0, 0));
  record_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (record_ != nullptr) record_->body->activate(true);
}

}  // namespace engine
