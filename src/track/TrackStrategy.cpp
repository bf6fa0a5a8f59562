/*
 * Steers a spline follower by turning the level into a flat list of obstacles, each with a
 * distance along the spline and a sideways offset. Read must succeed before Play has any effect.
 * Play then compares the body's local x with those offsets, picks a target through TargetX and
 * converts the gap into finger pixels. Obstacle positions are taken once in Read, so later
 * movement isn't followed.
 */
#include "track/TrackStrategy.h"

#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/splines/SplineController.h"
#include "kit/DamageOnCollision.h"
#include "track/SplineFollower.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace nalo::bot {

bool TrackStrategy::Read() {
  // Clearing first means a failed read leaves no follower, and Play then returns at once.
  Clear();
  SplineFollower* follower = engine::World::Current().FindFirst<SplineFollower>();
  if (follower == nullptr || !follower->splineController || !follower->splineController->spline) return false;
  follower_ = follower;
  const engine::Spline& spline = *follower->splineController->spline;
  // Frames every half unit: each obstacle takes the nearest one's distance and right.
  const float length = spline.length();
  std::vector<std::pair<glm::vec3, glm::vec3>> frames;
  for (float d = 0.f; d <= length; d += 0.5f) {
    const float p = spline.DistanceToPercent(d);
    const glm::vec3 tangent = spline.EvaluateWorldTangent(p);
    // Up cross tangent points right: a tangent of (0, 0, 1) gives (1, 0, 0), matching the sign of
    // the body's local x.
    frames.emplace_back(spline.EvaluateWorldPosition(p), glm::normalize(glm::cross(glm::vec3(0, 1, 0), tangent)));
  }
  std::vector<DamageOnCollision*> hazards;
  engine::World::Current().FindAll(hazards);
  for (const DamageOnCollision* hazard : hazards) {
    const glm::vec3 at = hazard->transform().position();
    size_t nearest = 0;
    float best = 1e30f;
    for (size_t i = 0; i < frames.size(); ++i) {
      const glm::vec3 d = at - frames[i].first;
      // Height is ignored, so a tall or raised obstacle still matches the frame beneath it.
      const float flat = d.x * d.x + d.z * d.z;
      if (flat < best) best = flat, nearest = i;
    }
    if (frames.empty()) break;
    const engine::Collider* box = hazard->GetComponent<engine::Collider>();
    // Frames are half a unit apart, so index 7 means distance 3.5. The larger horizontal extent
    // serves as half width whichever way the obstacle is turned.
    obstacles_.push_back({0.5f * static_cast<float>(nearest), glm::dot(at - frames[nearest].first, frames[nearest].second),
                          box != nullptr ? std::max(box->bounds().extents.x, box->bounds().extents.z) : 0.8f});
  }
  return true;
}

void TrackStrategy::Clear() {
  follower_ = {};
  obstacles_.clear();
}

// Keeps the current x if it is clear, else scans xRange in steps of 0.2 for the nearest clear
// place. When none is clear it returns x unchanged.
float TrackStrategy::TargetX(float distance, float x) const {
  const SplineFollower& f = *follower_;
  auto clear = [&](float candidate) {
    for (const Obstacle& o : obstacles_) {
      // Obstacles count until they are 1.5 units behind, so the body doesn't swing back into one
      // it is still passing.
      if (o.distance < distance - 1.5f || o.distance > distance + kLookAhead) continue;
      // With half width 0.8 the centre must stay at least 0.8 + 0.625 + 0.1 = 1.525 away.
      if (std::abs(candidate - o.x) < o.halfWidth + kClearance * 0.5f + 0.1f) return false;
    }
    return true;
  };
  if (clear(x)) return x;
  float best = x, bestGap = 1e30f;
  // The small tolerance keeps the last step at the range's edge despite rounding in the repeated
  // additions.
  for (float c = f.xRange.min; c <= f.xRange.max + 1e-3f; c += 0.2f) {
    if (clear(c) && std::abs(c - x) < bestGap) best = c, bestGap = std::abs(c - x);
  }
  return best;
}

void TrackStrategy::Play(Finger& finger) {
  if (!follower_ || !follower_->mainBody || !follower_->splineController) return;
  const SplineFollower& f = *follower_;
  const float x = f.mainBody->transform().localPosition().x;
  const float target = TargetX(f.splineController->distance, x);
  const glm::vec2 home(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f);
  if (!finger.down()) {
    finger.Press(home);
    return;
  }
  // Inverts the follower's slide formula: a gap of 0.2 at speed 1 and 0.02 s needs 10 pixels,
  // while a gap of 2 needs 100 and is cut to 40. The floor on the frame time prevents division by
  // zero on a paused frame.
  const float perPixel = f.horizontalSpeed * std::max(engine::Time::deltaTime(), 1e-4f);
  const float pixels = std::clamp((target - x) / perPixel, -kMaxSlidePixels, kMaxSlidePixels);
  const glm::vec2 next = finger.position() + glm::vec2(pixels, 0.f);
  if (next.x < 40.f || next.x > static_cast<float>(engine::Screen::width()) - 40.f) {
    finger.Release();  // pressed again at home on the next frame
    return;
  }
  finger.Move(next);
}

}  // namespace nalo::bot
