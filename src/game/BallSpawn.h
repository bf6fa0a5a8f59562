#pragma once
// Creating balls, shared by the cannon (FireSystem), the ball gates (CPIBallSpawn) and killed
// invaders (InvaderBehaviour). Every ball in play is counted by BallLimiter and listed by
// ColorSelection; whoever creates one registers it with TrackBall.

#include <glm/vec3.hpp>

#include <string_view>

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace nalo {

class FireData;

namespace ballspawn {

// Forward speed of fired, bounced and thrown balls per second of the current update step:
// the speed is this times the step's duration, units per second.
inline constexpr float kShotSpeedPerStep = 1250.f;

// A copy of `data`'s ball template at `position`, without rotation; null when there is no
// template, logged (naming `who`) the first time only: `reported` is the caller's flag, so that
// a cannon without balls does not log five times a second.
engine::GameObject* CreateBall(const FireData* data, const glm::vec3& position, std::string_view who, bool& reported);
// Raises BallLimiter's count by one.
void CountBall();
// Appends the ball to ColorSelection's list of balls in play.
void ListBall(engine::GameObject& ball);

}  // namespace ballspawn
}  // namespace nalo
