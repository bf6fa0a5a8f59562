#pragma once
// The desktop window of `nalo play`: portrait (720 x 1280 by default), resizable, high-DPI aware,
// with vsync, drawn into by the engine's renderer at the end of every frame. Two keys belong to
// the window rather than the game: F11 switches fullscreen on and off, F12 writes a screenshot
// to the data folder's "Screenshots".

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class InputState;
class RenderSystem;
class Window;
}  // namespace engine

namespace nalo {

class DesktopWindow {
 public:
  // False with `error` set when there is no display to open it on, or no OpenGL 3.3.
  bool Open(const std::string& title, int width, int height, std::string& error);
  [[nodiscard]] const std::shared_ptr<engine::Window>& window() const { return window_; }

  // After each frame: the window's own keys.
  void HandleKeys(const engine::InputState& input, engine::RenderSystem& render,
                  const std::filesystem::path& dataFolder) const;
  // After each frame: the screen stays awake while the game asks for it (Application::NeverSleep).
  void FollowSleepSetting();

 private:
  std::shared_ptr<engine::Window> window_;
};

}  // namespace nalo
