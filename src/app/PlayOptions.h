#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace nalo {

struct PlayOptions {
  bool headless = false;
  std::optional<int64_t> frames;    // stop after this many frames
  std::optional<double> seconds;    // stop after this many seconds of (real) run time
  std::filesystem::path assets;     // empty: the build's assets folder
  std::filesystem::path dataDir;    // empty: $XDG_DATA_HOME/nalo or ~/.local/share/nalo
  std::optional<uint64_t> seed;     // fixed random seed, for runs that repeat exactly
  std::string scene;                // empty: the first scene of the scene list
  std::string safeArea;             // empty: the whole screen; else "T,B,L,R" pixels of unsafe edges
  std::filesystem::path screenshot; // empty: none; else a PNG of the last frame (offscreen when headless)
  bool autoplay = false;            // the bot plays, through the pointer; headless, it prints level events
  bool autoplaySteer = true;        // false: the bot taps the menus but never steers
  std::optional<int> levels;        // with autoplay: end after this many level outcomes
  std::optional<double> levelTimeout;  // with autoplay: game seconds before the bot gives a level up
  std::string botPlayer = "perfect";   // with autoplay: "perfect" or "average" (bot::PlayerLimits::Named)
  bool watch = false;               // load the active scene again whenever its file changes (desktop)
};

// Exit status: 0 after a normal end, 1 when the run could not start (no display, or no GL for a
// screenshot) or the screenshot could not be written, 2 when the assets could not be read (the
// message names the file, the place and the problem), 3 when the bot gave a level up after
// `levelTimeout`. A stop signal ends the run like a window's quit (main gives its status).
int RunPlay(const PlayOptions& options);

}  // namespace nalo
