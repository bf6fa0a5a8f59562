#include "app/DesktopWindow.h"

#include <SDL.h>

namespace nalo {

DesktopWindow::~DesktopWindow() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (window_ != nullptr) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::Open(const std::string& title, int width, int height, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display is available (") + SDL_GetError() + ")";
    return false;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = std::string("the window could not be opened (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  return true;
}

void DesktopWindow::Present() {
  if (renderer_ == nullptr) return;
  SDL_SetRenderDrawColor(renderer_, 24, 28, 48, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

int DesktopWindow::width() const {
  int w = 0;
  SDL_GetWindowSize(window_, &w, nullptr);
  return w;
}

int DesktopWindow::height() const {
  int h = 0;
  SDL_GetWindowSize(window_, nullptr, &h);
  return h;
}

}  // namespace nalo
