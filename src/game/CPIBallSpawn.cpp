/*
 * Releases a gate's balls in one loop: pick a place, create the ball, set its forward speed, then
 * count and list it.
 */
#include "game/CPIBallSpawn.h"

#include "engine/physics/Rigidbody.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/BallSpawn.h"
#include "game/GameFeedback.h"

namespace nalo {

void CPIBallSpawn::SpawnBalls() {
  GameFeedback::Notify(FeedbackEvent::BallsReleased);
  const std::string who = "CPIBallSpawn on '" + gameObject().name() + "'";
  for (int i = 0; i < kBallsPerGate; ++i) {
    const auto index = static_cast<size_t>(i);
    // Places are judged one by one: with three valid entries, balls 3 and 4 start at the door.
    const engine::Transform* at = index < shootPositions.size() ? shootPositions[index].Get() : nullptr;
    if (at == nullptr) {
      // A door with too few places still releases its five balls, from the door itself.
      engine::Log::Warning("{}: shootPositions[{}] is missing; the ball starts at the door.", who, i);
      at = &transform();
    }
    engine::GameObject* ball = ballspawn::CreateBall(_fireData.get(), at->position(), who, missingBallReported_);
    // The template is the same for all balls, so once one cannot be made the rest are not tried.
    if (ball == nullptr) return;
    if (auto* body = ball->GetComponent<engine::Rigidbody>()) {
      glm::vec3 v = body->velocity();
      // Each ball draws its own speed, so the group spreads out along z.
      v.z = engine::Random::Range(kMinForwardSpeed, kMaxForwardSpeed);
      body->SetVelocity(v);
    }
    ballspawn::CountBall();
    ballspawn::ListBall(*ball);
  }
}

}  // namespace nalo
