/*
 * Walks the level catalogue, loads each level's scene, lets it settle on the hand-driven clock,
 * hides the menus and saves the picture. Afterwards it edits the catalogue JSON files so that
 * levels without a picture point at theirs. Both halves build the path with IconPath, which keeps
 * the saved files and the catalogue entries in step. A stop signal ends the frame and level loops
 * early.
 */
#include "app/LevelIcons.h"

#include "app/StopSignal.h"
#include "core/NaloTemplate.h"
#include "engine/base/Clock.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/scene/World.h"
#include "progression/GalleryModule.h"
#include "ui/UIModule.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

namespace nalo {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSettleSeconds = 0.5;  // the level's first frames: cameras and tweens settle
constexpr std::string_view kIconFolder = "sprites/gallery";

void Run(engine::Engine& engine, engine::ManualClock& clock, double seconds) {
  // The small tolerance absorbs rounding in the repeated additions: half a second gives 30 frames,
  // where a sum landing just under 0.5 would otherwise add a 31st.
  for (double t = 0; t < seconds - 1e-9 && StopSignal() == 0; t += kFrameSeconds) {
    clock.Advance(kFrameSeconds);
    engine.RunFrame();
  }
}

std::string IconPath(const std::string& levelID) { return std::string(kIconFolder) + "/" + levelID + ".png"; }

// Names the picture of every level without one in each catalogue asset of resources/; files
// stay as they are when nothing changes. False when a file could not be written.
bool NameIconsInCatalogues(const std::filesystem::path& assets) {
  bool ok = true;
  std::error_code error;
  // With an error code given, a folder that cannot be opened yields an empty loop instead of an
  // exception, and the result is then true.
  for (const auto& entry : std::filesystem::directory_iterator(assets / "resources", error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // Broken JSON comes back as a discarded value rather than an exception, and the ordered type
    // keeps the keys in the file's order when it is written back.
    nlohmann::ordered_json asset = nlohmann::ordered_json::parse(in, nullptr, false);
    if (asset.is_discarded() || !asset.is_object() || asset.value("type", "") != "GalleryConfiguration") continue;
    // Indexing adds a null for a missing key, but only to the copy in memory: null is no array, so
    // the file is skipped unwritten.
    auto& levels = asset["fields"]["m_levels"];
    if (!levels.is_array()) continue;
    bool changed = false;
    for (auto& level : levels) {
      if (!level.is_object() || !level.contains("ID") || !level["ID"].is_string()) continue;
      // A null "Icon" counts as no picture; one that is already set is kept.
      if (level.contains("Icon") && !level["Icon"].is_null()) continue;
      level["Icon"] = IconPath(level["ID"].get<std::string>());
      changed = true;
    }
    if (!changed) continue;
    std::ofstream out(entry.path(), std::ios::trunc);
    out << asset.dump(2) << "\n";
    if (!out) {
      std::cerr << "nalo screenshots: " << entry.path().string() << " cannot be written.\n";
      ok = false;
    } else {
      std::cout << nlohmann::json{{"event", "catalogue"}, {"file", entry.path().string()}}.dump() << "\n";
    }
  }
  return ok;
}

}  // namespace

int DrawLevelIcons(engine::Engine& engine, engine::ManualClock& clock, engine::RenderSystem& render) {
  Run(engine, clock, kFrameSeconds);
  GalleryModule* gallery = NaloTemplate::Gallery();
  if (gallery == nullptr || gallery->NumberOfLevels() == 0) {
    std::cerr << "nalo screenshots: there is no level catalogue to draw the pictures of.\n";
    return 2;
  }
  const std::filesystem::path assets = engine.assets().folder();
  std::error_code made;
  std::filesystem::create_directories(assets / kIconFolder, made);
  int status = 0;
  for (int i = 0; i < gallery->NumberOfLevels() && StopSignal() == 0; ++i) {
    const std::string id = (*gallery)[i]->ID;
    // Made active first, so that the level's own lifecycle does not fade to another one.
    gallery->SetActiveLevel(id);
    if (!engine.scenes().LoadScene(id)) {
      std::cerr << "nalo screenshots: the scene of level '" << id << "' cannot be loaded.\n";
      status = 2;
      continue;
    }
    Run(engine, clock, kSettleSeconds);
    // The menus go after the settling frames, and two more frames follow, so that a renderer
    // drawing every frame has a last frame without them to save.
    if (UIModule* ui = NaloTemplate::UI()) ui->HideAllUIElements(0);
    Run(engine, clock, 2 * kFrameSeconds);
    const std::filesystem::path file = assets / IconPath(id);
    std::string error;
    if (!render.SaveScreenshot(file, error)) {
      std::cerr << "nalo screenshots: " << file.string() << " cannot be written: " << error << ".\n";
      status = 1;
      continue;
    }
    std::cout << nlohmann::json{{"event", "screenshot"}, {"file", file.string()}}.dump() << "\n" << std::flush;
  }
  // A catalogue that cannot be written gives 1 only if the pictures went well; an earlier status
  // is kept.
  if (!NameIconsInCatalogues(assets) && status == 0) status = 1;
  return status;
}

}  // namespace nalo
