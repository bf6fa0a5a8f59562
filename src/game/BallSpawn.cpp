/*
 * Offers the steps that put a ball into play as separate calls. CreateBall neither counts nor
 * lists, so the caller must follow it with CountBall and ListBall, and each of those does nothing
 * when its singleton is absent.
 */
#include "game/BallSpawn.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/BallLimiter.h"
#include "game/ColorSelection.h"
#include "game/FireData.h"

#include <glm/gtc/quaternion.hpp>

namespace nalo::ballspawn {

engine::GameObject* CreateBall(const FireData* data, const glm::vec3& position, std::string_view who, bool& reported) {
  const engine::GameObject* ball = data != nullptr ? data->cannonBall.Get() : nullptr;
  if (ball == nullptr) {
    if (!reported) engine::Log::Error("{}: no ball to create: its FireData is missing or has no cannonBall.", who);
    reported = true;
    return nullptr;
  }
  // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation.
  return &engine::World::Current().Instantiate(*ball, position, glm::quat(1.f, 0.f, 0.f, 0.f));
}

void CountBall() {
  if (BallLimiter* limiter = BallLimiter::Instance()) limiter->ballCount += 1;
}

void ListBall(engine::GameObject& ball) {
  if (ColorSelection* selection = ColorSelection::Instance()) selection->balls.emplace_back(ball);
}

}  // namespace nalo::ballspawn
