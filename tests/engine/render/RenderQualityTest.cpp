// The quality level the frame-rate watcher lowers is read by the renderer: each step down
// simulates, builds and draws fewer particles and resolves fewer samples.

#include "RenderFixture.h"

#include "engine/base/Application.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ParticleSystem.h"

#include <string>
#include <vector>

namespace render_test {
namespace {

using engine::Application;

class RenderQualityLevels : public SceneTest {
 protected:
  ~RenderQualityLevels() override { Application::SetQualityLevel(Application::MaxQualityLevel); }
};

TEST_F(RenderQualityLevels, EachStepDownEmitsBuildsAndResolvesLess) {
  struct Work {
    int particles;
    int quads;
    int samples;
  };
  std::vector<Work> work;
  for (int level = Application::MaxQualityLevel; level >= 0; --level) {
    Application::SetQualityLevel(level);
    // A burst of 40 and a stream of 100 a second, long-lived, in front of the camera.
    T().LoadSceneJson(R"({"objects": [
        {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {"duration": 5, "emissionRate": 100,
            "bursts": [{"time": 0, "count": 40}], "startLifetime": [10, 10], "startSpeed": [0, 0]}}]}]})",
                      "Level " + std::to_string(level));
    T().StepSeconds(0.5);
    engine::FrameBuilder builder;
    engine::FrameData frame;
    builder.Build(frame);
    work.push_back({Get<engine::ParticleSystem>("Sparks").particleCount(),
                    static_cast<int>(frame.spriteIndices.size() / 6), frame.maxSamples});
  }
  ASSERT_EQ(work.size(), 3u);
  EXPECT_NEAR(work[0].particles, 90, 2);  // the whole burst and half a second of the stream
  for (std::size_t step = 1; step < work.size(); ++step) {
    SCOPED_TRACE("quality level " + std::to_string(Application::MaxQualityLevel - static_cast<int>(step)));
    EXPECT_NEAR(work[step].particles, work[step - 1].particles / 2, 2);
    EXPECT_LT(work[step].quads, work[step - 1].quads);
    EXPECT_LT(work[step].samples, work[step - 1].samples);
  }
  for (const Work& w : work) EXPECT_EQ(w.quads, w.particles);
  EXPECT_EQ(work.back().samples, 0);  // no multisampling at the lowest level
}

}  // namespace
}  // namespace render_test
