/*
 * Ties the game's window to its function keys and to the engine's sleep setting. Open must have
 * succeeded before HandleKeys runs, since F11 uses the window unchecked. FollowSleepSetting can be
 * called repeatedly: it calls SDL only when the two states differ.
 */
#include "app/DesktopWindow.h"

#include "engine/input/InputState.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/base/Application.h"

#include <SDL.h>

#include <chrono>
#include <ctime>

namespace nalo {
namespace {

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // Eight digits, a dash and six digits make 15 characters, 16 with the terminator, so the buffer
  // has room.
  std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

bool DesktopWindow::Open(const std::string& title, int width, int height, std::string& error) {
  window_ = engine::Window::Open({.title = title, .width = width, .height = height}, error);
  return window_ != nullptr;
}

void DesktopWindow::HandleKeys(const engine::InputState& input, engine::RenderSystem& render,
                               const std::filesystem::path& dataFolder) const {
  if (input.KeyDown(engine::Key::F11)) window_->ToggleFullscreen();
  if (input.KeyDown(engine::Key::F12)) render.RequestScreenshot(dataFolder / "Screenshots" / ("nalo-" + Timestamp() + ".png"));
}

void DesktopWindow::FollowSleepSetting() {
  const bool neverSleep = engine::Application::NeverSleep();
  // The right side is true while the screen saver is off: with neverSleep true and the saver on,
  // true differs from false and the saver is disabled below.
  if (neverSleep == (SDL_IsScreenSaverEnabled() == SDL_FALSE)) return;
  if (neverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace nalo
