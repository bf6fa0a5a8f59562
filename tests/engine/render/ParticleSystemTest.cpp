// Particle systems and trails simulate without a window: playing, stopping, emitting, and
// being alive, as the menus' celebration effects and the finger trail rely on.

#include "RenderFixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/base/Time.h"
#include "engine/scene/Transform.h"

namespace render_test {
namespace {

using engine::ParticleSystem;

// Most tests here load one object, Burst, with a single particle system, and then step the engine
// to moments chosen on either side of an event such as the end of emission or a particle's death.
class Particles : public SceneTest {
 protected:
  ParticleSystem& Load(std::string_view fields, bool active = true) {
    // The fields are pasted into the scene text as they are, so they must be a complete JSON
    // object, braces included.
    T().LoadSceneJson(std::string(R"({"objects": [{"name": "Burst", "active": )") + (active ? "true" : "false") +
                      R"(, "components": [{"type": "ParticleSystem", "fields": )" + std::string(fields) + "}]}]}");
    return Get<ParticleSystem>("Burst");
  }
};

TEST_F(Particles, ABurstPlaysOnAwakeAndTheSystemEndsWhenItsLastParticleDies) {
  ParticleSystem& p = Load(R"({"duration": 0.5, "emissionRate": 0, "bursts": [{"time": 0, "count": 30}],
                               "startLifetime": [1, 1]})");
  EXPECT_TRUE(p.isPlaying());
  // No frame has been stepped yet: a burst at time 0 is emitted while the scene loads.
  EXPECT_EQ(p.particleCount(), 30);
  T().StepSeconds(0.7);
  EXPECT_FALSE(p.isEmitting());  // its half second is over
  EXPECT_TRUE(p.isPlaying());    // but its particles still fly
  EXPECT_TRUE(p.isAlive());
  // Now 1.1 s in, past the one second that each particle lives.
  T().StepSeconds(0.4);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FALSE(p.isAlive());
}

TEST_F(Particles, StoppingKeepsOrClearsTheParticlesAndEmitWorksWhileStopped) {
  ParticleSystem& p = Load(R"({"looping": true, "emissionRate": 100, "startLifetime": [2, 2]})");
  T().StepSeconds(0.5);
  const int flying = p.particleCount();
  // 100 a second for half a second gives 50, with a little room for how the rate falls on whole
  // frames.
  EXPECT_NEAR(flying, 50, 2);
  p.Stop();
  // Unlike a system whose duration has run out, one that was told to stop no longer counts as
  // playing, even with particles in the air; isAlive() still reports them.
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.isAlive());
  T().StepSeconds(0.5);
  EXPECT_EQ(p.particleCount(), flying);  // none added, none dead yet
  p.Stop(true);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isAlive());
  p.Emit(7);
  EXPECT_EQ(p.particleCount(), 7);
  // Emit() adds particles directly and does not start the system again.
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(Particles, ALoopingSystemBurstsEveryCycleUpToItsMaximum) {
  // Bursts fall at 0.25, 1.25 and 2.25 s, and the checks come just after each. A life of 10 s
  // means that none dies in between, so the counts are 10, 20, and then 25, where the maximum cuts
  // the third burst to 5.
  ParticleSystem& p = Load(R"({"duration": 1, "looping": true, "emissionRate": 0, "maxParticles": 25,
                               "bursts": [{"time": 0.25, "count": 10}], "startLifetime": [10, 10]})");
  EXPECT_EQ(p.particleCount(), 0);
  T().StepSeconds(0.3);
  EXPECT_EQ(p.particleCount(), 10);
  T().StepSeconds(1.0);
  EXPECT_EQ(p.particleCount(), 20);
  T().StepSeconds(1.0);
  EXPECT_EQ(p.particleCount(), 25);
}

TEST_F(Particles, GravityPullsParticlesDownAndSizeFollowsTheirLife) {
  ParticleSystem& p = Load(R"({"emissionRate": 0, "bursts": [{"count": 1}], "startSpeed": [0, 0], "gravityModifier": 1,
                               "startSize": [2, 2], "sizeOverLifetime": [1, 0], "startLifetime": [1, 1]})");
  T().StepSeconds(0.5);
  ASSERT_EQ(p.particleCount(), 1);
  const engine::Particle& particle = p.particles()[0];
  // The exact fall is about -1.23; the range leaves room for the error of moving in whole frames.
  EXPECT_LT(particle.position.y, -1.f);  // about -9.81 * 0.5^2 / 2
  EXPECT_GT(particle.position.y, -1.5f);
  // Start size 2 times the curve from 1 to 0, which is 0.5 at half of the particle's life, gives
  // 1.
  EXPECT_NEAR(p.SizeOf(particle), 1.f, 0.05f);
}

TEST_F(Particles, ASystemOnAnInactiveObjectWaitsAndDeactivationClearsIt) {
  ParticleSystem& p = Load(R"({"emissionRate": 0, "bursts": [{"count": 5}]})", false);
  EXPECT_FALSE(p.isPlaying());
  Find("Burst").SetActive(true);
  // Activation alone sets off the burst, without a step in between.
  EXPECT_EQ(p.particleCount(), 5);
  Find("Burst").SetActive(false);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(Particles, UnscaledSystemsRunWhileTheGameIsPaused) {
  T().LoadSceneJson(R"({"objects": [
    {"name": "Game", "components": [{"type": "ParticleSystem", "fields": {"emissionRate": 20, "looping": true}}]},
    {"name": "Menu", "components": [{"type": "ParticleSystem",
       "fields": {"emissionRate": 20, "looping": true, "useUnscaledTime": true}}]}]})");
  engine::Time::SetTimeScale(0);
  T().StepSeconds(0.5);
  // The time scale is set by a static call and not on this scene, so it is put back as soon as the
  // paused stretch is over.
  engine::Time::SetTimeScale(1);
  // Both systems emit 20 a second for half a second, so only the clock they follow separates 0
  // from about 10.
  EXPECT_EQ(Get<ParticleSystem>("Game").particleCount(), 0);
  EXPECT_NEAR(Get<ParticleSystem>("Menu").particleCount(), 10, 1);
}

TEST_F(SceneTest, ATrailLaysPointsAsItsObjectMovesAndForgetsOldOnesOrAllOnClear) {
  T().LoadSceneJson(R"({"objects": [{"name": "Finger", "components": [
      {"type": "TrailRenderer", "fields": {"time": 0.5, "minVertexDistance": 0.1}}]}]})");
  auto& trail = Get<engine::TrailRenderer>("Finger");
  engine::Transform& t = Find("Finger").transform();
  T().Step();
  EXPECT_EQ(trail.positionCount(), 1);
  T().Step(5);
  EXPECT_EQ(trail.positionCount(), 1);  // standing still lays nothing new
  // Each move of 0.2 is longer than the least distance of 0.1, so each step lays one point: 1 + 10
  // = 11. The steps together must stay under the trail's 0.5 s, or the first points would already
  // be gone.
  for (int i = 1; i <= 10; ++i) {
    t.SetPosition({0.2f * static_cast<float>(i), 0, 0});
    T().Step();
  }
  EXPECT_EQ(trail.positionCount(), 11);
  T().StepSeconds(0.6);
  EXPECT_EQ(trail.positionCount(), 1);  // the old points are gone; the object's own remains

  t.SetPosition({5, 0, 0});
  T().Step();
  trail.Clear();
  // Clear() also drops the point at the object's own position, which ageing leaves in place.
  EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace
}  // namespace render_test
