// A link inside the assets folder that leads out of it is refused by every reader, and the
// refusal shows nothing of the file it points at.

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// What the linked-to file holds: a refusal must not print any of it.
constexpr const char* kSecret = "{ \"secret-token-7341\": [1, 2";

// One reader under test: where to put the link, and how to call the reader so that its error text
// comes back for the shared checks.
struct LinkCase {
  const char* path;  // in the assets folder, a link to the secret file
  std::function<std::string(testing_support::TestEngine&, const fs::path& assets)> load;  // the error
};

// Each case puts a link at its own path, lets one reader try it, and then runs the same four
// checks on the error text and the log.
TEST(AssetLinks, ALinkOutOfTheAssetsFolderIsRefusedByEveryReaderWithoutShowingTheTarget) {
  testing_support::TempDir assets, outside;
  fs::create_directories(assets.Path() / "scenes");
  std::ofstream(assets.Path() / "scenes" / "scenes.json") << R"({"scenes": ["Start"]})";
  std::ofstream(assets.Path() / "scenes" / "Start.scene.json") << R"({"objects": []})";
  // The target exists and can be read, so a refusal can come from where the link leads and not
  // from a missing file.
  std::ofstream(outside.Path() / "secret") << kSecret;
  testing_support::TestEngine t(assets.Path());

  // The scene file and scene list readers take a full path built from the folder's root; the other
  // four take a path relative to the assets folder. A new reader of assets needs a row here.
  const LinkCase cases[] = {
      {"scenes/Leak.scene.json",
       [](auto&, const fs::path& root) {
         std::string error;
         // The null result is checked inside the lambda, because the loop below sees nothing but
         // the returned text.
         EXPECT_EQ(engine::LoadSceneFile(root / "scenes/Leak.scene.json", "Leak", -1, error), nullptr);
         return error;
       }},
      {"scenes/list.json",
       [](auto& t, const fs::path& root) {
         std::string error;
         EXPECT_FALSE(t.Engine().scenes().ReadSceneList(root / "scenes/list.json", error));
         return error;
       }},
      {"prefabs/Leak.prefab.json",
       [](auto&, const fs::path&) {
         std::string error;
         EXPECT_EQ(engine::AssetDatabase::Current().LoadPrefab("prefabs/Leak.prefab.json", error), nullptr);
         return error;
       }},
      {"resources/Leak.asset.json",
       [](auto&, const fs::path&) {
         std::string error;
         EXPECT_EQ(engine::AssetDatabase::Current().Load("resources/Leak.asset.json", error), nullptr);
         return error;
       }},
      {"sprites/Leak.png",
       [](auto&, const fs::path&) {
         std::string error;
         EXPECT_EQ(engine::Texture::LoadPng("sprites/Leak.png", error), nullptr);
         return error;
       }},
      {"sounds/Leak.wav",
       [](auto&, const fs::path&) {
         std::string error;
         EXPECT_EQ(engine::AudioClip::Load("sounds/Leak.wav", error), nullptr);
         return error;
       }},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.path);
    const fs::path link = assets.Path() / c.path;
    // create_symlink does not make missing folders, so the link's parent has to exist first.
    fs::create_directories(link.parent_path());
    fs::create_symlink(outside.Path() / "secret", link);
    const std::string error = c.load(t, assets.Path());
    EXPECT_NE(error.find("leads outside the assets folder"), std::string::npos) << error;
    // The message has to name the link itself, so that whoever reads it can find the entry to
    // remove.
    EXPECT_NE(error.find(fs::path(c.path).filename().string()), std::string::npos) << error;
    // The target holds unfinished JSON, so a reader that opened it and reported a parse error
    // could quote its text here.
    EXPECT_EQ(error.find("secret-token"), std::string::npos) << error;
    // The log is checked as well as the returned error, since a reader could write the text there
    // instead.
    EXPECT_FALSE(t.Log().Contains("secret-token"));
  }
}

}  // namespace
