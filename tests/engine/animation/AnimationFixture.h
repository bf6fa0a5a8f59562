#pragma once
// A headless engine on a temporary assets folder that tests write clips and controllers into,
// stepped in frames of 1/16 s (exact in binary). Gun counts the clip events it receives.

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace animation_test {

inline constexpr double kFrame = 1.0 / 16.0;

class Gun : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "AnimTestGun";
  void FireInput() { fired.push_back(engine::Time::frameCount()); }
  void Say(const engine::AnimationEvent& e) { said.push_back(std::string(e.stringParameter) + ":" + std::to_string(e.intParameter)); }
  std::vector<int64_t> fired;  // frame numbers of the calls
  std::vector<std::string> said;
};

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() : t(assets.Path()) {
    t.Engine().types().AddComponent<Gun>();
    engine::AnimationEvents::Add<Gun>("FireInput", &Gun::FireInput);
    engine::AnimationEvents::Add<Gun>("Say", &Gun::Say);
  }
  ~AnimationTest() override { engine::Time::SetTimeScale(1); }

  void Write(const std::string& path, std::string_view text) {
    const std::filesystem::path file = assets.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  void Frames(int n) { t.Step(n, kFrame); }

  testing_support::TempDir assets;
  testing_support::TestEngine t;
};

}  // namespace animation_test
