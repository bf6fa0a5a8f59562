/*
 * Prepares a game that needs no display: output folder, temporary data folder, offscreen window,
 * then the engine with its types and template. Open must succeed before AddRenderer, engine() or
 * clock() is used, because they rely on what it creates.
 */
#include "app/OffscreenGame.h"

#include "assembly/SystemTypes.h"
#include "assembly/TemplateRoot.h"
#include "engine/base/Clock.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

namespace nalo {

OffscreenGame::OffscreenGame(std::string tool) : tool_(std::move(tool)) {}

// Defined here, where the engine types are complete, because the header only declares them and
// unique_ptr needs the full type to delete.
OffscreenGame::~OffscreenGame() = default;

int OffscreenGame::Open(const std::filesystem::path& out, const std::filesystem::path& assets, int width, int height) {
  // The video driver is forced, while an audio driver already set in the environment is kept; both
  // are set before the window opens.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);

  std::error_code made;
  if (!out.empty()) std::filesystem::create_directories(out, made);
  if (made) {
    std::cerr << tool_ << ": the folder " << out.string() << " cannot be made: " << made.message() << ".\n";
    return 1;
  }
  if (data_.path().empty()) {
    std::cerr << tool_ << ": no temporary data folder can be made.\n";
    return 1;
  }
  std::string error;
  surface_ = engine::Window::Open({.width = width, .height = height, .vsync = false, .offscreen = true}, error);
  if (!surface_) {
    std::cerr << tool_ << ": drawing offscreen needs OpenGL 3.3, and " << error << ".\n";
    return 1;
  }

  engine::EngineSettings settings;
  settings.assetsFolder = assets;
  settings.dataFolder = data_.path();
  // The settings take ownership; `clock_` only borrows the pointer so that tools can advance time.
  clock_ = new engine::ManualClock();
  settings.clock.reset(clock_);
  engine_ = std::make_unique<engine::Engine>(std::move(settings));
  RegisterSystemTypes(engine_->types());
  InstallTemplate(*engine_);
  return 0;
}

engine::RenderSystem& OffscreenGame::AddRenderer(Drawing drawing) {
  if (drawing == Drawing::EveryFrame) return engine_->AddSubsystem(std::make_unique<engine::RenderSystem>(surface_));
  // Kept out of the engine's subsystems, so running a frame does not draw with it.
  renderer_ = std::make_unique<engine::RenderSystem>(surface_);
  return *renderer_;
}

}  // namespace nalo
