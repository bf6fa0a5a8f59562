// `nalo play --watch`: a scene file changed on disk is loaded again; a broken one leaves the
// scene on screen as it was.

#include "editor/SceneWatcher.h"
#include "engine/runtime/SceneManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace editor_test {
namespace {

namespace fs = std::filesystem;

TEST(SceneWatcher, AChangedSceneFileIsLoadedAgainAndABrokenOneLeavesTheSceneAsItWas) {
  testing_support::TempDir assets;
  fs::create_directories(assets.Path() / "scenes");
  const fs::path file = assets.Path() / "scenes" / "Try.scene.json";
  const auto write = [&](const std::string& text, int secondsLater) {
    std::ofstream(file) << text;
    // File systems keep coarse times: each write is stamped later than the one before.
    fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(secondsLater));
  };
  std::ofstream(assets.Path() / "scenes" / "scenes.json") << R"({"scenes": ["Try"]})";
  write(R"({"objects": [{"name": "First"}]})", 0);
  testing_support::TestEngine t(assets.Path());
  std::string error;
  ASSERT_TRUE(t.Engine().scenes().ReadSceneList(assets.Path() / "scenes" / "scenes.json", error)) << error;
  ASSERT_TRUE(t.Engine().scenes().LoadSceneNow("Try", error)) << error;

  nalo::editor::SceneWatcher watcher(t.Engine(), std::chrono::milliseconds(0));
  EXPECT_FALSE(watcher.Poll()) << "the first look only takes the file's time";
  EXPECT_FALSE(watcher.Poll());
  write(R"({"objects": [{"name": "Second"}]})", 2);
  EXPECT_TRUE(watcher.Poll());
  t.Step();
  const auto roots = t.Engine().scenes().activeScene().rootTransforms();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots.front()->gameObject().name(), "Second");

  write(R"({"objects": [)", 4);
  watcher.Poll();
  t.Step();
  EXPECT_EQ(t.Engine().scenes().activeScene().rootTransforms().front()->gameObject().name(), "Second");
  EXPECT_TRUE(t.Log().Contains("Try.scene.json"));
}

}  // namespace
}  // namespace editor_test
