#pragma once
// A headless engine for tween tests, stepped in frames of 1/16 s (exact in binary, so that times
// add up without rounding), with a scene object and a component holding plain values.

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace tween_test {

inline constexpr double kFrame = 1.0 / 16.0;

class Holder : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "TweenTestHolder";
  float value = 0;
  int blendValue = 0;
  engine::Color color = engine::Color::White();
};

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : object(t.World().CreateObject("Tweened")), holder(*object.AddComponent<Holder>()) {}
  ~TweenTest() override { engine::Time::SetTimeScale(1); }

  void Frames(int n) { t.Step(n, kFrame); }
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  engine::Tween FloatTo(float end, float seconds) {
    return engine::Tweens::To<float>([this] { return holder.value; }, [this](float v) { holder.value = v; }, end,
                                     seconds)
        .SetTarget(holder);
  }

  testing_support::TestEngine t;
  engine::GameObject& object;
  Holder& holder;
  std::vector<std::string> journal;
};

inline bool SameRotation(const glm::quat& a, const glm::quat& b, float tolerance = 1e-4f) {
  return std::abs(std::abs(glm::dot(a, b)) - 1.f) < tolerance;
}

}  // namespace tween_test
