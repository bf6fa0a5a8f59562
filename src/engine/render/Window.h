#pragma once
// Window: the surface the game is drawn on, with its OpenGL 3.3 core context. On a desktop it
// is a real window; with `offscreen` (or SDL_VIDEODRIVER=offscreen in the environment) it is
// SDL's offscreen driver: the same GL context through EGL with no display, so headless runs,
// tests and benchmarks draw the same picture a window shows.
//
// Sizes: size() is in window coordinates (what the pointer reports and what Screen holds);
// drawableSize() is the framebuffer in pixels, larger on high-DPI screens.

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace backend {
class SdlGlWindow;
}

struct WindowSettings {
  std::string title = "Nalo";
  int width = 720;  // portrait by default, as the game is played on phones
  int height = 1280;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  bool fullscreen = false;
  bool offscreen = false;  // no display needed; also what SDL_VIDEODRIVER=offscreen gives
  int antialiasing = 4;    // samples per pixel the renderer draws with; 0 or 1: none (capped by the driver)
};

class Window {
 public:
  // Null with `error` set when no window or no GL 3.3 context can be made (no display, no
  // driver): callers fall back to running without drawing, or skip.
  [[nodiscard]] static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  [[nodiscard]] glm::ivec2 size() const;
  [[nodiscard]] glm::ivec2 drawableSize() const;
  [[nodiscard]] float dpi() const;
  [[nodiscard]] bool isOffscreen() const;
  [[nodiscard]] bool isFullscreen() const;
  // Desktop fullscreen (the desktop's resolution, no mode change); ignored offscreen.
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!isFullscreen()); }
  void SetTitle(std::string_view title);
  // Shows the frame drawn since the last call (waits for the display's refresh with vsync).
  void Present();
  // Makes this window's GL context current on the calling thread (the main thread).
  void MakeCurrent();
  // "OpenGL 4.5 (Core Profile) Mesa 22.3.6, llvmpipe (LLVM 15.0.6, 256 bits)"
  [[nodiscard]] const std::string& glDescription() const;
  [[nodiscard]] int antialiasing() const;

  [[nodiscard]] backend::SdlGlWindow& backendWindow() { return *impl_; }

 private:
  explicit Window(std::unique_ptr<backend::SdlGlWindow> impl);
  std::unique_ptr<backend::SdlGlWindow> impl_;
};

}  // namespace engine
