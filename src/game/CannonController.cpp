/*
 * Turns pointer drag into sideways movement, then limits the result to the current range. Clamping
 * comes after the drag, so a frame never ends its steering step outside a known range.
 */
#include "game/CannonController.h"

#include "engine/input/Input.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "game/StateManager.h"

#include <algorithm>

namespace nalo {

void CannonController::OnUpdate() {
  if (!StateManager::Is(States::Play)) return;
  CannonSwerveInput(swerveSpeed, swerveSmoothness);
}

void CannonController::CannonSwerveInput(float /*_speed*/, float /*_smoothness*/) {
  const engine::InputState& input = engine::Input::State();
  // A new press restarts the measurement, so the distance from the last release point does not
  // count as drag.
  if (input.pointerDown()) startPos = input.pointerPosition();
  if (input.pointerHeld()) {
    deltaPos = input.pointerPosition() - startPos;
    engine::Transform& t = transform();
    glm::vec3 position = t.position();
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    const float target = position.x + swerveSpeed * (deltaPos.x / width);
    const float blend = std::clamp(swerveSmoothness * engine::Time::deltaTime(), 0.f, 1.f);
    // With the default settings, a drag of 108 pixels on a 1080 pixel screen aims 8 * 0.1 = 0.8
    // units away. At 1/60 s the blend is 0.2, so the cannon moves 0.16. Capping the blend at 1
    // keeps a long frame from overshooting.
    position.x += (target - position.x) * blend;
    t.SetPosition(position);
    startPos = input.pointerPosition();
  }
  if (!_clampData) return;
  if (const glm::vec2* range = _clampData->CurrentRange()) {
    PositionClamp(range->x, range->y);
  } else if (!warnedRange_) {
    warnedRange_ = true;
    engine::Log::Warning("CannonController on '{}': ClampData '{}' has no range for size step {}; the cannon is not clamped.",
                         gameObject().name(), _clampData->path(), _clampData->clampValue);
  }
}

void CannonController::PositionClamp(float min, float max) {
  engine::Transform& t = transform();
  glm::vec3 position = t.position();
  // std::clamp requires its low bound not to exceed the high one, so a range written in reverse is
  // put in order first.
  const float clamped = std::clamp(position.x, std::min(min, max), std::max(min, max));
  if (clamped == position.x) return;
  position.x = clamped;
  t.SetPosition(position);
}

}  // namespace nalo
