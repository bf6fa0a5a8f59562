// nalo: the game and its tools.

#include "app/PlayOptions.h"
#include "app/SaveTool.h"
#include "app/Screenshots.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"The cannon game, and tools for the people who make and support it."};
  app.require_subcommand(1);

  nalo::PlayOptions play;
  CLI::App* playCommand = app.add_subcommand("play", "Play the game in a window, or headless.");
  playCommand->add_flag("--headless", play.headless, "Run without a window, on a hand-driven clock at 60 frames a second.");
  playCommand->add_option("--frames", play.frames, "Stop after this many frames.")->check(CLI::PositiveNumber);
  playCommand->add_option("--seconds", play.seconds, "Stop after this many seconds of run time.")->check(CLI::PositiveNumber);
  playCommand->add_option("--assets", play.assets, "Read scenes, prefabs and resources from this folder.")
      ->check(CLI::ExistingDirectory);
  playCommand->add_option("--data-dir", play.dataDir, "Keep the player's files in this folder.");
  playCommand->add_option("--seed", play.seed, "Seed the random numbers, so that a run repeats exactly.");
  playCommand->add_option("--scene", play.scene, "Start in this scene (a file name in assets/scenes, without .scene.json).");
  playCommand->add_option("--screenshot", play.screenshot,
                          "Write the last frame to this PNG file; a headless run draws it offscreen.");
  playCommand->add_flag("--autoplay", play.autoplay,
                        "Let the bot play through the pointer; headless, it prints each level event as a JSON line.");
  playCommand->add_flag("!--autoplay-no-steer", play.autoplaySteer,
                        "Let the bot play but never steer: it only taps the menus (implies --autoplay).");
  playCommand->add_option("--levels", play.levels, "With --autoplay: end after this many level outcomes.")
      ->check(CLI::PositiveNumber);

  std::filesystem::path saveFile;
  CLI::App* saveCommand = app.add_subcommand("save", "Read or write a player's progress file (levels.dat, configuration.dat).");
  saveCommand->require_subcommand(1);
  CLI::App* showCommand = saveCommand->add_subcommand("show", "Print the record as one JSON object.");
  showCommand->add_option("FILE", saveFile, "The progress file.")->required();
  CLI::App* writeCommand = saveCommand->add_subcommand("write", "Write the record from a JSON object on standard input.");
  writeCommand->add_option("FILE", saveFile, "The progress file.")->required();

  nalo::ScreenshotsOptions shots;
  CLI::App* shotsCommand = app.add_subcommand(
      "screenshots", "Play the first level headless and write a picture of each screen (main menu, settings, HUD, level end menus).");
  shotsCommand->add_option("--out", shots.out, "Write the pictures into this folder.")->required();
  shotsCommand->add_option("--assets", shots.assets, "Read scenes, prefabs and resources from this folder.")
      ->check(CLI::ExistingDirectory);
  shotsCommand->add_option("--width", shots.width, "Picture width in pixels (720).")->check(CLI::Range(64, 4096));
  shotsCommand->add_option("--height", shots.height, "Picture height in pixels (1280).")->check(CLI::Range(64, 4096));

  CLI11_PARSE(app, argc, argv);

  if (*playCommand) return nalo::RunPlay(play);
  if (*showCommand) return nalo::SaveShow(saveFile, std::cout, std::cerr);
  if (*writeCommand) return nalo::SaveWrite(saveFile, std::cin, std::cerr);
  if (*shotsCommand) return nalo::RunScreenshots(shots);
  return 1;
}
