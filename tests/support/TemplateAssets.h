#pragma once
// An assets folder for tests of the template: the game's resources, animations, sounds and
// sprites, and the scenes a test writes (its scene list first).
//
//   TemplateAssets assets;
//   assets.WriteScenes({{"L1", R"({"objects": [{"name": "GameManager", ...}]})"}});
//   TestEngine t(assets.Path());

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace testing_support {

class TemplateAssets {
 public:
  TemplateAssets();

  [[nodiscard]] const std::filesystem::path& Path() const { return folder_.Path(); }
  // Writes each scene file and a scene list naming them in this order.
  void WriteScenes(const std::vector<std::pair<std::string, std::string>>& scenes) const;
  // Writes a file under the folder (parents made as needed).
  void Write(const std::filesystem::path& relative, std::string_view text) const;

 private:
  TempDir folder_;
};

}  // namespace testing_support
