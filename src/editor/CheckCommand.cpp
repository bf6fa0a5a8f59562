/*
 * Checks one level and reports through its exit code: 0 without problems, 1 with problems, 2 when
 * the engine does not start or the document cannot be read. Problems go to `out`, failures to
 * `err`.
 */
#include "editor/EditorCommands.h"

#include "editor/EditorEngine.h"
#include "editor/LevelCheck.h"
#include "engine/base/Application.h"

#include <ostream>

namespace nalo::editor {

// A bare name such as "gate" becomes scenes/gate.scene.json in the assets folder; an existing
// file, a path with a folder or a .json name is taken as given.
std::filesystem::path LevelFile(const std::filesystem::path& level, const std::filesystem::path& assets) {
  if (std::filesystem::is_regular_file(level) || level.has_parent_path() || level.extension() == ".json") return level;
  const std::filesystem::path folder = assets.empty() ? engine::Application::AssetsPath() : assets;
  return folder / "scenes" / (level.string() + ".scene.json");
}

int RunCheck(const std::filesystem::path& level, const std::filesystem::path& assets, std::ostream& out,
             std::ostream& err) {
  std::string error;
  std::unique_ptr<EditorEngine> editor = EditorEngine::Start({.assets = assets, .manualClock = true, .boot = false}, error);
  if (!editor) {
    err << "nalo check: " << error << "\n";
    return 2;
  }
  const std::filesystem::path file = LevelFile(level, assets);
  std::optional<LevelDocument> document = LevelDocument::Read(file, error);
  if (!document) {
    err << "nalo check: " << error << "\n";
    return 2;
  }
  const std::vector<std::string> problems = CheckLevel(*document, file.string());
  for (const std::string& problem : problems) {
    // Problems already starting with the file's path are not prefixed twice.
    out << (problem.rfind(file.string(), 0) == 0 ? problem : file.string() + ": " + problem) << "\n";
  }
  return problems.empty() ? 0 : 1;
}

}  // namespace nalo::editor
