// nalo: the game and its tools.

#include "app/FlagChecks.h"
#include "app/PlayOptions.h"
#include "app/Record.h"
#include "app/SaveTool.h"
#include "app/Screenshots.h"
#include "app/StopSignal.h"
#include "app/TrackTool.h"
#ifdef NALO_EDITOR
#include "editor/EditorCommands.h"
#endif

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <limits>

int main(int argc, char** argv) {
  // Comes before any command can start SDL, because the environment variable it sets has to be in
  // place by then.
  nalo::InstallStopSignals();
  CLI::App app{"The cannon game, and tools for the people who make and support it."};
  // Exactly one subcommand is accepted, so a bare `nalo` is refused, and just one branch of the
  // dispatch at the end runs.
  app.require_subcommand(1);

  nalo::PlayOptions play;
  CLI::App* playCommand = app.add_subcommand("play", "Play the game in a window, or headless.");
  playCommand->add_flag("--headless", play.headless, "Run without a window, on a hand-driven clock at 60 frames a second.");
  playCommand->add_option("--frames", play.frames, "Stop after this many frames.")
      ->check(nalo::PositiveCount(std::numeric_limits<int64_t>::max()));
  playCommand->add_option("--seconds", play.seconds, "Stop after this many seconds of run time.")->check(nalo::PositiveSeconds());
  playCommand->add_option("--assets", play.assets, "Read scenes, prefabs and resources from this folder.")
      ->check(CLI::ExistingDirectory);
  playCommand->add_option("--data-dir", play.dataDir, "Keep the player's files in this folder (made when missing).")
      ->check(nalo::DataFolder());
  playCommand->add_option("--seed", play.seed, "Seed the random numbers (0 to 2^64-1), so that a run repeats exactly.")
      ->check(nalo::Seed());
  playCommand->add_option("--scene", play.scene, "Start in this scene (a file name in assets/scenes, without .scene.json).");
  playCommand
      ->add_option("--safe-area", play.safeArea,
                   "Show a phone's unsafe edges: pixels taken from the top, bottom, left and right (90,60,0,0).")
      ->check(nalo::SafeAreaInsetsText());
  playCommand->add_option("--screenshot", play.screenshot,
                          "Write the last frame to this PNG file; a headless run draws it offscreen.");
  playCommand->add_flag("--autoplay", play.autoplay,
                        "Let the bot play through the pointer; headless, it prints each level event as a JSON line.");
  // The leading "!" makes this a negative flag: giving it stores false in autoplaySteer. It leaves
  // play.autoplay untouched, which is why the callback below looks at both fields.
  playCommand->add_flag("!--autoplay-no-steer", play.autoplaySteer,
                        "Let the bot play but never steer: it only taps the menus (implies --autoplay).");
  // The option pointers of the three bot flags are kept so that the callback can ask whether a
  // flag was typed at all, which the stored value alone does not tell.
  CLI::Option* levels = playCommand->add_option("--levels", play.levels, "With --autoplay: end after this many level outcomes.")
      ->check(nalo::PositiveCount(std::numeric_limits<int>::max()));
  CLI::Option* levelTimeout =
      playCommand
          ->add_option("--level-timeout", play.levelTimeout,
                       "With --autoplay: give a level up after this many seconds of game time (180); the run then "
                       "ends with exit status 3.")
          ->check(nalo::PositiveSeconds());
  CLI::Option* botPlayer =
      playCommand
          ->add_option("--bot", play.botPlayer,
                       "With --autoplay: how well the bot plays. perfect (the default) reads the track and never errs; "
                       "average plays as a person does: it reacts a quarter of a second late, aims a little off (the "
                       "errors drawn from --seed, so a seed repeats its run) and swipes at a thumb's speed.")
          ->check(CLI::IsMember({"perfect", "average"}));
  // Runs once the subcommand's flags are all read, so their order on the command line does not
  // matter: `--levels 3 --autoplay` passes just as `--autoplay --levels 3` does. The errors thrown
  // here are parse errors, caught around app.parse, and end in status 2.
  playCommand->callback([&play, levels, levelTimeout, botPlayer] {
    // Either autoplay flag counts as asking for the bot. `--levels 3` alone is refused, while
    // `--levels 3 --autoplay-no-steer` passes.
    const bool bot = play.autoplay || !play.autoplaySteer;
    for (const CLI::Option* option : {levels, levelTimeout, botPlayer}) {
      if (*option && !bot) throw CLI::ValidationError(option->get_name(), "is for the bot; add --autoplay or --autoplay-no-steer");
    }
    // Tests whether --bot was given, not its value, so even `--bot perfect`, which names the
    // default, is refused together with --autoplay-no-steer.
    if (*botPlayer && !play.autoplaySteer) {
      throw CLI::ValidationError(botPlayer->get_name(), "chooses how the bot steers, and --autoplay-no-steer never steers");
    }
  });
  playCommand->footer(
      "Exit status: 0 after a normal end; 1 when the run cannot start (no display, no OpenGL for a screenshot) or the\n"
      "screenshot cannot be written; 2 for a refused flag or assets that cannot be read; 3 when the bot gave a level up\n"
      "(--level-timeout); 130 when stopped by SIGINT (Ctrl-C) and 143 by SIGTERM, after saving as a normal quit does.");

  // Shared by `show` and `write`: only one of the two can be on a command line, so they never
  // compete for it.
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
  // Not marked as required, because --level-icons works without it; the callback below asks for it
  // in the other case.
  CLI::Option* shotsOut = shotsCommand->add_option("--out", shots.out, "Write the pictures into this folder.");
  shotsCommand->add_flag("--level-icons", shots.levelIcons,
                         "Instead, draw each catalogue level's start into the assets' sprites/gallery/<ID>.png (270 x 360 "
                         "unless sized) and name the pictures in the catalogue.");
  shotsCommand->add_option("--assets", shots.assets, "Read scenes, prefabs and resources from this folder.")
      ->check(CLI::ExistingDirectory);
  shotsCommand->add_option("--width", shots.width, "Picture width in pixels (720).")->check(CLI::Range(64, 4096));
  shotsCommand->add_option("--height", shots.height, "Picture height in pixels (1280).")->check(CLI::Range(64, 4096));
  // Applies the rules that depend on several flags. The icon size replaces the defaults only when
  // neither dimension was typed: `--level-icons` alone draws 270 x 360, but `--level-icons --width
  // 540` keeps the default height and draws 540 x 1280.
  shotsCommand->callback([&shots, shotsCommand, shotsOut] {
    if (!shots.levelIcons && !*shotsOut) throw CLI::RequiredError("--out");
    if (shots.levelIcons && shotsCommand->count("--width") == 0 && shotsCommand->count("--height") == 0) {
      shots.width = nalo::ScreenshotsOptions::kIconWidth;
      shots.height = nalo::ScreenshotsOptions::kIconHeight;
    }
  });
  shotsCommand->footer(
      "Exit status: 0 when every picture was written; 1 when drawing offscreen cannot start or a picture cannot be\n"
      "written; 2 for a refused flag, assets that cannot be read or a screen that did not show; 130 when stopped by\n"
      "SIGINT and 143 by SIGTERM.");

  nalo::RecordOptions record;
  // The record command declares its flags elsewhere but fills this struct, so `record` has to live
  // until RunRecord is called.
  CLI::App* recordCommand = nalo::AddRecordCommand(app, record);

#ifdef NALO_EDITOR
  // Added to `play` only in builds with the editor; in other builds the flag is unknown and the
  // command line is refused.
  playCommand->add_flag("--watch", play.watch,
                        "Load the scene again whenever its file changes on disk, so that a hand edit shows at once.");
  nalo::editor::EditOptions edit;
  CLI::App* editCommand = app.add_subcommand("edit", "Open a level in the level editor.");
  editCommand->add_option("LEVEL", edit.level, "A scene file, or a scene's name in assets/scenes (the first level).");
  editCommand->add_option("--assets", edit.assets, "Read scenes, prefabs and resources from this folder.")
      ->check(CLI::ExistingDirectory);
  editCommand->add_option("--screenshot", edit.screenshot, "Draw the editor offscreen, write this PNG and quit.");
  std::filesystem::path checkLevel;
  std::filesystem::path checkAssets;
  CLI::App* checkCommand = app.add_subcommand(
      "check", "Check a level for what would make it unplayable: one line per problem, exit status 1 when any.");
  checkCommand->add_option("LEVEL", checkLevel, "A scene file, or a scene's name in assets/scenes.")->required();
  checkCommand->add_option("--assets", checkAssets, "Read prefabs and resources from this folder.")
      ->check(CLI::ExistingDirectory);
  nalo::TrackOptions track;
  CLI::App* trackCommand = app.add_subcommand(
      "track", "Run a track generator's build operation on a level, write the level and export its meshes as glTF.");
  // Only the word itself is checked here. Whether the chosen generator has anything to run for it
  // is found out in RunTrack, which returns 2 when it has not.
  trackCommand->add_option("OPERATION", track.operation, "generate, add, remove-last, delete-all or update.")
      ->required()
      ->check(CLI::IsMember({"generate", "add", "remove-last", "delete-all", "update"}));
  trackCommand->add_option("LEVEL", track.level, "A scene file, or a scene's name in assets/scenes.")->required();
  trackCommand->add_option("--generator", track.generator, "Which generator: road (the default), path or objects.")
      ->check(CLI::IsMember({"road", "path", "objects"}));
  trackCommand->add_option("--assets", track.assets, "Read and write scenes, prefabs and meshes in this folder.")
      ->check(CLI::ExistingDirectory);
  trackCommand->add_option("--gltf", track.gltf, "Write the meshes here (default: assets/meshes/track/LEVEL.gltf).");
#endif

  // The callbacks above run inside parse as well, so their refusals take the same way out as a
  // misspelt flag, before any command has started.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 gives each kind of refusal its own status; every refused command line is 2 here.
    const int status = app.exit(e);
    // A request for help also arrives as a ParseError, but with status 0, and has to stay a
    // success. Any other status is folded into 2: a failed validation, 105 in CLI11, becomes 2.
    return status == 0 ? 0 : 2;
  }

  // A subcommand converts to true when it was on the command line. `show` and `write` are tested
  // directly, as their parent `save` has nothing to run itself.
  int status = 1;
  if (*playCommand) status = nalo::RunPlay(play);
  if (*showCommand) status = nalo::SaveShow(saveFile, std::cout, std::cerr);
  if (*writeCommand) status = nalo::SaveWrite(saveFile, std::cin, std::cerr);
  if (*shotsCommand) status = nalo::RunScreenshots(shots);
  if (*recordCommand) status = nalo::RunRecord(record);
#ifdef NALO_EDITOR
  if (*editCommand) status = nalo::editor::RunEdit(edit);
  if (*checkCommand) status = nalo::editor::RunCheck(checkLevel, checkAssets, std::cout, std::cerr);
  if (*trackCommand) status = nalo::RunTrack(track, std::cout, std::cerr);
#endif
  // Read after the command has returned, and it wins over the command's own status: a run that
  // ended with 0 after SIGINT still exits with 128 + 2 = 130, and with 128 + 15 = 143 after
  // SIGTERM.
  if (const int signal = nalo::StopSignal()) {
    std::cerr << "nalo: stopped by " << nalo::StopSignalName(signal) << "; what was unsaved is saved.\n";
    return 128 + signal;
  }
  return status;
}
