/*
 * Exercises small helpers on a simulated engine: the automatic drop in quality, vector and list
 * functions, a group of particle systems and the screenshot folder. The quality tests feed frame
 * lengths through the engine and sample times through Update, two clocks that advance
 * independently. Their state is static, so it outlives the engine of a single test and has to be
 * put back around each one.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/base/Application.h"
#include "engine/scene/World.h"
#include "device/AutoQualityDecreaser.h"
#include "device/ExtensionFunctions.h"
#include "device/ParticlesHolder.h"
#include "device/TakeScreenshot.h"
#include "device/VectorExtension.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Application;
using nalo::AutoQualityDecreaser;
using testing_support::TestEngine;

class AutoQualityDecreaserTest : public ::testing::Test {
 protected:
  AutoQualityDecreaserTest() {
    AutoQualityDecreaser::Reset();
    Application::SetQualityLevel(Application::MaxQualityLevel);
  }
  // The quality level and the decreaser's samples outlast the fixture, so they are restored here
  // too; a later test in the same process would otherwise start from a lowered level.
  ~AutoQualityDecreaserTest() override {
    AutoQualityDecreaser::Reset();
    Application::SetQualityLevel(Application::MaxQualityLevel);
  }

  // The samples at which the quality dropped, over `samples` frames of `frameSeconds` each,
  // every one far enough from the previous to be a sample.
  std::vector<int> DropsAt(double frameSeconds, int samples) {
    std::vector<int> drops;
    for (int i = 1; i <= samples; ++i) {
      const int before = Application::QualityLevel();
      t.Step(1, frameSeconds);
      // Calls 0.15 s apart clear the tenth of a second needed between samples, whatever
      // frameSeconds is.
      AutoQualityDecreaser::Update(0.15f * static_cast<float>(i));
      if (Application::QualityLevel() != before) drops.push_back(i);
    }
    return drops;
  }

  TestEngine t;
};

TEST_F(AutoQualityDecreaserTest, ASteadyTwentyFramesASecondDropsTheQualityAtEverySixtyFirstSample) {
  // The count starts again after a drop: 61 samples to the first, 61 more to the second at 122,
  // and the 8 left over are too few for a third.
  EXPECT_EQ(DropsAt(0.05, 130), (std::vector<int>{61, 122}));
  EXPECT_EQ(Application::QualityLevel(), Application::MaxQualityLevel - 2);
}

TEST_F(AutoQualityDecreaserTest, ASteadyFortyFiveFramesASecondKeepsTheQuality) {
  EXPECT_TRUE(DropsAt(1.0 / 45.0, 200).empty());
}

TEST_F(AutoQualityDecreaserTest, SamplesComeOnlyMoreThanATenthOfASecondApart) {
  // Every frame at 20 fps, but an update only every 0.05 s: half the frames make a sample.
  int dropFrame = 0;
  for (int frame = 1; frame <= 200 && dropFrame == 0; ++frame) {
    t.Step(1, 0.05);
    // One step of 0.06 s is too short for a sample, two make 0.12 s, so every second frame counts.
    AutoQualityDecreaser::Update(0.06f * static_cast<float>(frame));
    if (Application::QualityLevel() != Application::MaxQualityLevel) dropFrame = frame;
  }
  EXPECT_EQ(dropFrame, 122);  // samples at frames 2, 4, ...: the 61st at frame 122
}

TEST(ExtensionFunctions, RemoveAtFastMovesTheLastElementIntoTheGap) {
  std::vector<std::string> list{"a", "b", "c", "d"};
  // "d" overwrites "b" and the list loses its tail, which is quick but does not keep the order.
  nalo::ExtensionFunctions::RemoveAtFast(list, 1);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "d", "c"}));
  // Index 2 is now the last element, so there is no gap to fill and "c" simply goes.
  nalo::ExtensionFunctions::RemoveAtFast(list, 2);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "d"}));
}

TEST(VectorExtension, RoundsHalvesToEvenAndReplacesX) {
  // Halves go to the even neighbour: 0.5 to 0, 1.5 to 2. -0.5 gives a zero that equals 0 whatever
  // its sign.
  EXPECT_EQ(nalo::VectorExtension::Round({0.5f, 1.5f, -0.5f}), glm::vec3(0.f, 2.f, 0.f));
  EXPECT_EQ(nalo::VectorExtension::Round({-2.5f, 2.4f, -1.6f}), glm::vec3(-2.f, 2.f, -2.f));
  EXPECT_EQ(nalo::VectorExtension::WithX({1.f, 2.f, 3.f}, 9.f), glm::vec3(9.f, 2.f, 3.f));
}

TEST(ParticlesHolder, DrivesItsSystemsAsOneAndSkipsEmptySlots) {
  TestEngine t;
  auto& holder = *t.World().CreateObject("Celebration").AddComponent<nalo::ParticlesHolder>();
  std::vector<engine::ParticleSystem*> systems;
  for (const char* name : {"Left", "Right"}) {
    auto* system = t.World().CreateObject(name).AddComponent<engine::ParticleSystem>();
    // Stopped, cleared and with no emission of their own, the systems hold just the particles that
    // Emit adds below.
    system->Stop(true);
    system->emissionRate = 0;
    systems.push_back(system);
  }
  holder.particles = {systems[0], nullptr, systems[1]};
  // The empty slot counts towards the length, so indices match the list as it was assigned.
  EXPECT_EQ(holder.Length(), 3);
  EXPECT_EQ(holder[1], nullptr);
  EXPECT_EQ(holder[2], systems[1]);
  // One past the end gives null, the same answer as an empty slot.
  EXPECT_EQ(holder[3], nullptr);
  EXPECT_FALSE(holder.IsPlaying());

  holder.Emit(4);
  for (auto* system : systems) EXPECT_EQ(system->particleCount(), 4);
  EXPECT_TRUE(holder.IsPlaying());  // live particles count
  // Stopping without clearing lets the four live particles remain, so the holder still reports
  // playing; Stop(true) removes them.
  holder.Stop(false);
  EXPECT_TRUE(holder.IsPlaying());
  holder.Stop(true);
  EXPECT_FALSE(holder.IsPlaying());
  holder.Play();
  for (auto* system : systems) EXPECT_TRUE(system->isPlaying());
}

TEST(TakeScreenshot, KeepsItsPicturesInTheDataFolder) {
  TestEngine t;
  auto& shot = *t.World().CreateObject("Screenshots").AddComponent<nalo::TakeScreenshot>();
  EXPECT_EQ(shot.actionKey, engine::Key::S);
  EXPECT_EQ(shot.storageFolderPath(), t.DataFolder() / "Screenshots");
}

}  // namespace
