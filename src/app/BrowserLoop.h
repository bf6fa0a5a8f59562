#pragma once
// The browser build's frame loop: the page's animation frames call for the game's frames
// (emscripten's main loop), since a page may not loop on its own. Desktop builds loop in
// RunPlay and never call this.

#include <functional>

namespace nalo {

struct BrowserRun {
  std::function<bool()> frame;  // one frame; false once the run is over
  std::function<int()> finish;  // after the last frame: the exit status
  bool headless = false;        // run frames for most of each animation frame, none drawn
};

// Returns at once; the run lives on in the browser's callbacks. The page hears of the first
// frame (Module.onFirstFrame) and of the end (Module.onRunEnd(status)).
void RunInBrowser(BrowserRun run);

}  // namespace nalo
