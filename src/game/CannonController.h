#pragma once
// CannonController: the cannon's sideways steering. Each frame while the game is in Play, a held
// primary pointer swerves the cannon by `swerveSpeed` units per screen width of horizontal drag,
// smoothed at `swerveSmoothness` per second; then the cannon's world x is clamped to the range
// of the current shield size step (`_clampData`), with or without a drag, so that a narrower range
// applies at once. The head's turn (CannonRotation) reads `deltaPos`.

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "game/ClampData.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string_view>

namespace nalo {

class CannonController : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "CannonController";
  static void Describe(engine::FieldTable& f) {
    f.Add("swerveSpeed", &CannonController::swerveSpeed)
        .Add("swerveSmoothness", &CannonController::swerveSmoothness)
        .Add("_clampData", &CannonController::_clampData);
  }

  // One steering step. The arguments are not read: the fields are.
  void CannonSwerveInput(float _speed, float _smoothness);
  // Limits the cannon's world x to min..max.
  void PositionClamp(float min, float max);

  glm::vec2 deltaPos{0.f};   // pointer movement since the previous steering step, screen pixels
  float swerveSpeed = 8.f;   // units of sideways movement per full screen width of drag
  float swerveSmoothness = 12.f;  // rate of the smoothing of the sideways position, per second
  std::shared_ptr<ClampData> _clampData;

 protected:
  void OnUpdate() override;

 private:
  glm::vec2 startPos{0.f};  // pointer position at the previous steering step, screen pixels
  bool warnedRange_ = false;
};

}  // namespace nalo
