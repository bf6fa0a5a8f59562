#pragma once
// The desktop window of `nalo play`: portrait, resizable, high-DPI aware, with vsync. Until the
// renderer draws the scene into it, a frame is the clear colour only.

#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace nalo {

class DesktopWindow {
 public:
  DesktopWindow() = default;
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // False with `error` set when there is no display to open it on.
  bool Open(const std::string& title, int width, int height, std::string& error);
  void Present();
  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace nalo
