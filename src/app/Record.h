#pragma once
// `nalo record --level level_03 --seconds 12 --out DIR`: a moving picture of a level. Boots the
// game headless and offscreen on a fresh data folder in which the levels before the chosen one
// have been played (so its menu and HUD read its number), lets the autoplay bot play it through
// the pointer from its main menu on, and writes the frames into DIR as frame_00001.png, ... at
// the chosen rate. The game runs at 60 frames a second, as the bot's measured runs do; every
// 60/fps-th frame is written. scripts/record turns the frames into docs/media/level.gif.

#include <cstdint>
#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace nalo {

struct RecordOptions {
  std::string level;             // a catalogue level's ID; empty: the catalogue's first
  double seconds = 12;           // game seconds recorded, from the level's load
  int fps = 30;                  // frames written per second: 15, 20, 30 or 60
  std::filesystem::path out;     // the frames' folder (made when missing)
  std::filesystem::path assets;  // empty: the build's assets folder
  int width = 720;               // pixels
  int height = 1280;
  uint64_t seed = 7;             // the same run every time
};

// The command and its flags, filling `options`.
CLI::App* AddRecordCommand(CLI::App& app, RecordOptions& options);

// Exit status: 0 when every frame was written, 1 when drawing offscreen cannot start or a frame
// cannot be written, 2 for assets that cannot be read or a level not in the catalogue.
int RunRecord(const RecordOptions& options);

}  // namespace nalo
