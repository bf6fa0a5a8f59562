#pragma once
// `nalo track OPERATION LEVEL`: runs a generator's build operation on a level file, writes the
// level back (atomically) with the generator's tree as it stands afterwards, and exports the
// generated meshes as glTF. Desktop only: it reads and writes levels as the editor does.
//
//   nalo track generate track_01
//   nalo track add --generator path track_01     (makes the path generator when there is none)
//   nalo track update track_01 --gltf /tmp/track.gltf

#include <filesystem>
#include <iosfwd>
#include <string>

namespace nalo {

struct TrackOptions {
  std::string operation;            // generate, add, remove-last, delete-all, update
  std::string generator = "road";   // road, path, objects
  std::filesystem::path level;      // a scene file, or a scene's name in assets/scenes
  std::filesystem::path assets;     // empty: the build's assets folder
  std::filesystem::path gltf;       // empty: assets/meshes/track/<level>.gltf
};

// 0 when done (one JSON line on `out`: the level, the operation and what the track holds), 1
// when the level has no road generator or a file cannot be written, 2 when the level or the
// assets cannot be read.
int RunTrack(const TrackOptions& options, std::ostream& out, std::ostream& err);

}  // namespace nalo
