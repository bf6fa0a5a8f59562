/*
 * Gives the fuzz targets their files and engines. The scratch folder and the assets copy are
 * statics made on first use: building an engine makes the copy, which makes the folder. Each call
 * builds a new engine, but all share these folders, so files written earlier stay there for later
 * ones.
 */
#include "support/FuzzSupport.h"

#include "assembly/SystemTypes.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace fuzzing {
namespace {

struct Scratch {
  fs::path path;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "nalo-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the path is taken from the buffer afterwards.
    Require(mkdtemp(pattern.data()) != nullptr);
    path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

void Require(bool condition) {
  if (!condition) std::abort();
}

const fs::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.path;
}

fs::path WriteScratchFile(const fs::path& relative, std::string_view bytes) {
  const fs::path file = ScratchFolder() / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(out.good());
  return file;
}

const fs::path& AssetsCopy() {
  static const fs::path copy = [] {
    const fs::path folder = ScratchFolder() / "assets";
    // A target may have written its file here first: the copy merges into an existing folder, but
    // throws if a file it brings is already there.
    fs::copy(NALO_FUZZ_ASSETS_DIR, folder, fs::copy_options::recursive);
    return folder;
  }();
  return copy;
}

std::unique_ptr<engine::Engine> MakeHeadlessEngine() {
  static const bool quiet = [] {
    engine::Log::SetConsoleLevel(engine::LogLevel::Exception);
    return true;
  }();
  (void)quiet;
  engine::EngineSettings settings;
  settings.assetsFolder = AssetsCopy();
  settings.dataFolder = ScratchFolder() / "data";
  settings.clock = std::make_unique<engine::ManualClock>();
  auto headless = std::make_unique<engine::Engine>(std::move(settings));
  nalo::RegisterSystemTypes(headless->types());
  return headless;
}

}  // namespace fuzzing
