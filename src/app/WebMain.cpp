// The game in a browser page (docs/web.md). The page passes its query as the one argument:
//   index.html                              the game, played by touch or mouse
//   index.html?autoplay=1&levels=3&seed=7   the bot plays headless-fast and prints the same JSON
//                                           lines as `nalo play --headless --autoplay` (console)
//   index.html?autoplay=1&watch=1           the bot plays in view, at the page's frame rate
// The player's files live in /data, the browser's storage that the page's script mounts.

#include "app/PlayOptions.h"
#include "app/WholeNumber.h"

#include <SDL.h>

#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Reads the query's keys into the options; a value that is not understood is named on stderr
// and left out, and the game starts all the same.
void ReadQuery(std::string_view query, nalo::PlayOptions& play) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  bool watch = false;
  while (!query.empty()) {
    const std::string_view pair = query.substr(0, query.find('&'));
    query.remove_prefix(std::min(query.size(), pair.size() + 1));
    const std::size_t equals = pair.find('=');
    const std::string_view key = pair.substr(0, equals);
    const std::string value(equals == std::string_view::npos ? "1" : pair.substr(equals + 1));
    std::string problem;
    if (key == "autoplay") {
      play.autoplay = value != "0";
    } else if (key == "watch") {
      watch = value != "0";
    } else if (key == "levels") {
      int levels = 0;
      problem = nalo::ReadWholeNumber(value, 1, std::numeric_limits<int>::max(), levels);
      if (problem.empty()) play.levels = levels;
    } else if (key == "seed") {
      uint64_t seed = 0;
      problem = nalo::ReadWholeNumber(value, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed);
      if (problem.empty()) play.seed = seed;
    }
    if (!problem.empty()) std::cerr << "nalo: the page's " << key << "=" << value << " is left out: " << problem << "\n";
  }
  play.headless = play.autoplay && !watch;
  if (!play.autoplay) play.levels.reset();
}

}  // namespace

int main(int argc, char** argv) {
  nalo::PlayOptions play;
  play.assets = "/assets";
  play.dataDir = "/data";
  ReadQuery(argc > 1 ? argv[1] : "", play);
  // A touch reaches the game as a finger; the mouse events SDL would make from it are not wanted.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  return nalo::RunPlay(play);
}
