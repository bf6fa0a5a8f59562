#pragma once
// The editor's commands on the `nalo` command line.

#include <filesystem>
#include <iosfwd>
#include <string>

namespace nalo::editor {

// `nalo check LEVEL`: one line per problem on `out` ("LEVEL: objects[3] 'gate-1': ..."), status
// 1 when there is any, 0 when there is none, 2 when the level or the assets cannot be read.
int RunCheck(const std::filesystem::path& level, const std::filesystem::path& assets, std::ostream& out,
             std::ostream& err);

struct EditOptions {
  std::filesystem::path level;       // a scene file, or a scene's name in assets/scenes; empty: the first level
  std::filesystem::path assets;      // empty: the build's assets folder
  std::filesystem::path screenshot;  // when set: draw a few frames offscreen, write the picture, quit
};

// `nalo edit [LEVEL]`: the editor's window. 0 after a normal end, 1 when the window cannot
// open or the picture cannot be written, 2 when the level or the assets cannot be read.
int RunEdit(const EditOptions& options);

// The level file a command line names: a path as given when it is a file, else the scene of
// that name in the assets folder's scenes.
[[nodiscard]] std::filesystem::path LevelFile(const std::filesystem::path& level, const std::filesystem::path& assets);

}  // namespace nalo::editor
