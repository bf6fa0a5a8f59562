#pragma once
// `nalo screenshots --out DIR`: boots the game headless and offscreen on a fresh data folder,
// plays the first level of the catalogue through the pointer and the level lifecycle, and
// writes a picture of each screen into DIR: main-menu.png, settings.png, hud.png,
// level-failed.png and level-completed.png; then, shown directly, the screens the game does not
// reach by itself: hud-pieces.png, level-failed-countdown.png, bonus-reward.png and dialog.png;
// last the gallery with passed, open and locked levels (gallery.png), the upgrade cards with a
// level bought (upgrades.png) and the main menu of a notched phone (safe-area.png).

#include <filesystem>

namespace nalo {

struct ScreenshotsOptions {
  std::filesystem::path out;     // the folder the pictures go to (made when missing)
  std::filesystem::path assets;  // empty: the build's assets folder
  int width = 720;               // pixels: the desktop window's portrait size by default
  int height = 1280;
  bool levelIcons = false;       // draw the catalogue's level pictures instead (LevelIcons.h)
  static constexpr int kIconWidth = 270;  // the level pictures' size unless one is given
  static constexpr int kIconHeight = 360;
};

// Exit status: 0 when every picture was written, 1 when the run could not start (no GL
// offscreen) or a picture could not be written, 2 when the assets could not be read or the
// screens did not appear as the game should show them (the message says which).
int RunScreenshots(const ScreenshotsOptions& options);

}  // namespace nalo
