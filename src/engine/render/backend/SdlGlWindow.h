#pragma once
// The SDL window and its GL context behind engine::Window.

#include "engine/render/Window.h"

#include <string>

struct SDL_Window;

namespace engine::backend {

class SdlGlWindow {
 public:
  // Null with `error` set when SDL's video, the window or a GL 3.3 core context cannot be had.
  static std::unique_ptr<SdlGlWindow> Open(const WindowSettings& settings, std::string& error);
  ~SdlGlWindow();
  SdlGlWindow(const SdlGlWindow&) = delete;
  SdlGlWindow& operator=(const SdlGlWindow&) = delete;

  [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }
  [[nodiscard]] glm::ivec2 size() const;
  [[nodiscard]] glm::ivec2 drawableSize() const;
  [[nodiscard]] float dpi() const;
  [[nodiscard]] bool offscreen() const { return offscreen_; }
  [[nodiscard]] bool fullscreen() const;
  void SetFullscreen(bool fullscreen);
  void SetTitle(const std::string& title);
  void Swap();
  void MakeCurrent();
  [[nodiscard]] const std::string& description() const { return description_; }
  [[nodiscard]] int antialiasing() const { return antialiasing_; }

 private:
  SdlGlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool offscreen_ = false;
  bool videoStarted_ = false;
  int antialiasing_ = 0;
  std::string description_;
};

}  // namespace engine::backend
