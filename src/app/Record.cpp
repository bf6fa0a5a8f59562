// `nalo record`: the bot plays one level offscreen and every frame worth keeping is written as
// a PNG. The frames before the level's own scene (the template's first scene) are not written.

#include "app/Record.h"

#include "app/FlagChecks.h"
#include "app/OffscreenGame.h"
#include "app/StopSignal.h"
#include "core/NaloTemplate.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "game/bot/AutoplayBot.h"
#include "game/bot/BotInput.h"
#include "progression/GalleryModule.h"
#include "runner/RunnerStrategy.h"
#include "track/TrackStrategy.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <iostream>
#include <system_error>

namespace nalo {
namespace {

// Game frames per second of game time, whatever rate the pictures are written at.
constexpr int kGameFps = 60;

// Zero padding makes the names sort in frame order: 1 gives "frame_00001.png". A larger index
// simply grows wider, and even the longest int fits in the 32 characters.
std::string FrameName(int index) {
  std::array<char, 32> name{};
  std::snprintf(name.data(), name.size(), "frame_%05d.png", index);
  return name.data();
}

// Frames of an earlier, longer recording would join this one's picture.
void RemoveOldFrames(const std::filesystem::path& folder) {
  // Errors are swallowed here: a folder that cannot be read gives no entries, and a file that
  // cannot be removed stays.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("frame_") && name.ends_with(".png")) std::filesystem::remove(entry.path(), error);
  }
}

// Makes `levelID` the active level as a player who has played the levels before it has it:
// each one played is a next-level step. False when the catalogue has no such level.
bool ReachLevel(GalleryModule& gallery, const std::string& levelID) {
  // Tests the active level before each step, so reaching the third of three levels from the first
  // takes two increments. An empty ID accepts the level that is already active, and the bound ends
  // the search for an unknown ID.
  for (int step = 0; step < gallery.NumberOfLevels(); ++step) {
    const auto* active = gallery[gallery.ActiveLevelIndex()];
    if (active != nullptr && (levelID.empty() || active->ID == levelID)) return true;
    gallery.IncrementActiveLevel();
  }
  return false;
}

}  // namespace

// The options are bound by reference and filled in when CLI11 parses, so `options` must outlive
// the parsing. Values already in it stay for flags that are not given.
CLI::App* AddRecordCommand(CLI::App& app, RecordOptions& options) {
  CLI::App* command = app.add_subcommand(
      "record", "Let the bot play a level offscreen and write its frames as PNG files (scripts/record makes a GIF).");
  command->add_option("--out", options.out, "Write the frames into this folder (its older frame_*.png are removed).")
      ->required();
  command->add_option("--level", options.level, "The catalogue level to play, by ID (the catalogue's first).");
  command->add_option("--seconds", options.seconds, "Game seconds to record from the level's load (12).")
      ->check(PositiveSeconds());
  // Each rate allowed divides 60 evenly, which RunRecord needs for a whole number of game frames
  // per picture.
  command->add_option("--fps", options.fps, "Frames written per second of game time: 15, 20, 30 (the default) or 60.")
      ->check(CLI::IsMember({15, 20, 30, 60}));
  command->add_option("--assets", options.assets, "Read scenes, prefabs and resources from this folder.")
      ->check(CLI::ExistingDirectory);
  command->add_option("--width", options.width, "Frame width in pixels (720).")->check(CLI::Range(64, 4096));
  command->add_option("--height", options.height, "Frame height in pixels (1280).")->check(CLI::Range(64, 4096));
  command->add_option("--seed", options.seed, "Seed the random numbers, so that a recording repeats (7).")->check(Seed());
  command->footer(
      "Exit status: 0 when every frame was written; 1 when drawing offscreen cannot start or a frame cannot be written;\n"
      "2 for a refused flag, assets that cannot be read or a level that is not in the catalogue; 130 when stopped by\n"
      "SIGINT and 143 by SIGTERM (the frames written so far stay).");
  return command;
}

// Sets up the game and bot, boots, makes the wanted level active and loads its scene, then steps
// the clock frame by frame and saves every n-th frame. `game` is declared before `bot`, so the bot
// is destroyed first, while the input source that holds its finger still exists.
int RunRecord(const RecordOptions& options) {
  engine::Random::Seed(options.seed);
  OffscreenGame game("nalo record");
  if (const int status = game.Open(options.out, options.assets, options.width, options.height); status != 0) {
    return status;
  }
  // Comes after Open, so a recording that cannot start leaves the earlier frames in place.
  RemoveOldFrames(options.out);
  engine::Engine& engine = game.engine();
  engine::RenderSystem& render = game.AddRenderer(OffscreenGame::Drawing::WhenAsked);
  auto input = std::make_unique<bot::BotInput>();
  // The finger is taken from `input` before the input moves into the engine below; afterwards the
  // local pointer is null.
  bot::AutoplayBot bot(input->Finger(), {});
  bot.AddStrategy(std::make_unique<bot::TrackStrategy>());  // before the runner's: a track's rider has a runner too
  bot.AddStrategy(std::make_unique<bot::RunnerStrategy>());
  nlohmann::json outcomes = nlohmann::json::array();
  // Only outcomes are collected, for the closing JSON line; the bot's other events are dropped.
  bot.onEvent = [&outcomes](const bot::BotEvent& e) {
    if (e.kind == bot::BotEvent::Kind::Outcome) outcomes.push_back({{"level", e.level}, {"won", e.won}, {"level_seconds", e.levelSeconds}});
  };
  engine.input().SetSource(std::move(input));
  std::string error;
  if (!engine.Boot(error)) {
    std::cerr << "nalo record: " << error << "\n";
    return 2;
  }

  // Looked up only after Boot, and null is treated like a level that is not found.
  GalleryModule* gallery = NaloTemplate::Gallery();
  if (gallery == nullptr || !ReachLevel(*gallery, options.level)) {
    std::cerr << "nalo record: '" << options.level << "' is not a level of the catalogue.\n";
    return 2;
  }
  // Read back from the gallery, because `options.level` may be empty while the scene and the
  // closing line need a real ID.
  const std::string level = (*gallery)[gallery->ActiveLevelIndex()]->ID;
  if (!engine.scenes().LoadSceneNow(level, error)) {
    std::cerr << "nalo record: " << error << "\n";
    return 2;
  }

  const int framesPerPicture = kGameFps / options.fps;
  // Adding 0.5 rounds to the nearest frame: 12 seconds give 720 game frames, and at 30 pictures a
  // second, with 2 frames to each, 360 files.
  const int gameFrames = static_cast<int>(options.seconds * kGameFps + 0.5);
  int written = 0;
  for (int frame = 1; frame <= gameFrames && StopSignal() == 0; ++frame) {
    game.clock().Advance(1.0 / kGameFps);
    // The bot acts on both sides of the frame, as in `nalo play`, and the clock has already moved
    // on when the frame runs.
    bot.BeforeFrame();
    engine.RunFrame();
    bot.AfterFrame();
    // Skipped frames are still played, so a lower rate thins out the pictures without changing the
    // game's time step.
    if (frame % framesPerPicture != 0) continue;
    // Numbered by pictures written rather than game frames, so the names have no gaps: at 30 a
    // second, game frame 4 becomes frame_00002.png.
    if (!render.SaveScreenshot(options.out / FrameName(written + 1), error)) {
      std::cerr << "nalo record: " << (options.out / FrameName(written + 1)).string() << " cannot be written: " << error
                << ".\n";
      return 1;
    }
    ++written;
  }
  // Also printed after a stop signal, with `written` counting just the frames saved until then.
  std::cout << nlohmann::json{{"event", "record"},  {"level", level},       {"folder", options.out.string()},
                              {"frames", written},  {"fps", options.fps},   {"width", options.width},
                              {"height", options.height}, {"outcomes", outcomes}}
                   .dump()
            << "\n";
  return 0;
}

}  // namespace nalo
