/*
 * Fills a temporary assets folder with copies of the real assets, so tests can overwrite files
 * without touching the originals.
 */
#include "support/TemplateAssets.h"

#include <fstream>

namespace testing_support {

namespace fs = std::filesystem;

TemplateAssets::TemplateAssets() {
  const fs::path real = NALO_TEST_ASSETS_DIR;
  // Scenes are not copied, so a test has to write its own.
  for (const char* folder : {"resources", "animations", "sounds", "sprites", "shop"}) {
    fs::copy(real / folder, Path() / folder, fs::copy_options::recursive);
  }
}

void TemplateAssets::Write(const fs::path& relative, std::string_view text) const {
  const fs::path file = Path() / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

void TemplateAssets::WriteScenes(const std::vector<std::pair<std::string, std::string>>& scenes) const {
  std::string list = R"({"scenes": [)";
  for (size_t i = 0; i < scenes.size(); ++i) {
    // Names go into the JSON unescaped, so they must not contain quotes or backslashes.
    list += (i > 0 ? ", \"" : "\"") + scenes[i].first + "\"";
    Write(fs::path("scenes") / (scenes[i].first + ".scene.json"), scenes[i].second);
  }
  Write("scenes/scenes.json", list + "]}");
}

}  // namespace testing_support
