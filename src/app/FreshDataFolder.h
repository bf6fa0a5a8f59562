#pragma once
// A data folder of its own for a tool's run, so that what it shows is a first run and no
// player's files are touched; made under the system's temporary folder and removed with it.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace nalo {

class FreshDataFolder {
 public:
  FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nalo-data-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~FreshDataFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  FreshDataFolder(const FreshDataFolder&) = delete;
  FreshDataFolder& operator=(const FreshDataFolder&) = delete;
  // Empty when no folder could be made.
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace nalo
