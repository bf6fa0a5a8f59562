#pragma once
// Rigidbody: puts its object under physics. The colliders on its object and below it (down to
// the next Rigidbody) make its shape; it falls, bounces and is pushed, and the physics step
// writes its position and rotation back to the object's transform.
//
// A kinematic body is not moved by physics: it follows its transform (or MovePosition and
// MoveRotation) and pushes dynamic bodies out of its way at the speed it moved. Setting the
// transform of a dynamic body teleports it at the next step, keeping its velocity.
//
// The body takes part while it is enabled on an active object of a live scene. Its centre of
// mass is its object's origin. Units: lengths in units, mass in mass units (kilograms), time in
// seconds, angular velocity in degrees per second.

#include "engine/data/EnumNames.h"
#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string_view>
#include <utility>

namespace engine {

namespace detail {
struct BodyRecord;
}

// How AddForce and AddTorque read their vector.
enum class ForceMode {
  Force,           // a continuous push over the next step: mass units * units / s^2 (torque: N*m)
  Acceleration,    // the same, regardless of mass: units / s^2 (torque: degrees / s^2)
  Impulse,         // a blow, at once: mass units * units / s (torque: N*m*s)
  VelocityChange,  // added to the velocity at once, regardless of mass (torque: degrees / s)
};

// Fast small bodies (balls) should use Continuous, so that a step cannot carry them through
// a thin wall.
enum class CollisionDetection { Discrete, Continuous };

template <>
struct EnumNames<CollisionDetection> {
  static constexpr std::array<std::pair<CollisionDetection, std::string_view>, 2> entries{{
      {CollisionDetection::Discrete, "Discrete"},
      {CollisionDetection::Continuous, "Continuous"},
  }};
};

class Rigidbody final : public Component {
 public:
  static constexpr std::string_view TypeName = "Rigidbody";
  // mass, drag, angularDrag, useGravity, isKinematic, collisionDetection, freezePosition,
  // freezeRotation
  static void Describe(FieldTable& f);
  ~Rigidbody() override;

  [[nodiscard]] float mass() const { return mass_; }
  void SetMass(float mass);  // values below 1e-6 are raised to it, with a warning
  // Slows the body by this fraction of its velocity each second (0: never; 1: strongly).
  [[nodiscard]] float drag() const { return drag_; }
  void SetDrag(float drag);
  [[nodiscard]] float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  [[nodiscard]] bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  [[nodiscard]] bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  [[nodiscard]] CollisionDetection collisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetection mode);
  // Axes (x, y, z, in world axes) along which it cannot move, and about which it cannot turn.
  [[nodiscard]] std::array<bool, 3> freezePosition() const { return freezePosition_; }
  void SetFreezePosition(std::array<bool, 3> axes);
  [[nodiscard]] std::array<bool, 3> freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(std::array<bool, 3> axes);

  // Units per second. Setting it wakes the body.
  [[nodiscard]] glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // Degrees per second about each world axis.
  [[nodiscard]] glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& degreesPerSecond);

  // Ignored (with no message) while the body is not in the physics world or is kinematic.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);

  // The body's placement as of the last step (or teleport): its object's origin and rotation.
  [[nodiscard]] glm::vec3 position() const;
  [[nodiscard]] glm::quat rotation() const;
  // Kinematic: moves there over the next step, pushing what is in the way. Dynamic: a
  // teleport at the next step.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  // A body at rest for a while sleeps: it costs nothing until something touches or moves it.
  [[nodiscard]] bool isSleeping() const;
  void Sleep();
  void WakeUp();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void PropertiesChanged();

  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
  std::array<bool, 3> freezePosition_{false, false, false};
  std::array<bool, 3> freezeRotation_{false, false, false};

  // Kept while the body is out of the world, handed over when it joins.
  glm::vec3 velocity_{0.f};
  glm::vec3 angularVelocity_{0.f};
  detail::BodyRecord* record_ = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
