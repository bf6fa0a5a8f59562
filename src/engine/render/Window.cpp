/*
 * Forwards each call to the SDL and OpenGL window behind it, so that users of Window need not see
 * the backend's header. Open is the way to get one, and impl_ is therefore set for the whole life
 * of a Window.
 */
#include "engine/render/Window.h"

#include "engine/render/backend/SdlGlWindow.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  auto impl = backend::SdlGlWindow::Open(settings, error);
  if (!impl) return nullptr;
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<backend::SdlGlWindow> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete SdlGlWindow to delete it.
Window::~Window() = default;

glm::ivec2 Window::size() const { return impl_->size(); }
glm::ivec2 Window::drawableSize() const { return impl_->drawableSize(); }
float Window::dpi() const { return impl_->dpi(); }
bool Window::isOffscreen() const { return impl_->offscreen(); }
bool Window::isFullscreen() const { return impl_->fullscreen(); }
void Window::SetFullscreen(bool fullscreen) { impl_->SetFullscreen(fullscreen); }
void Window::SetTitle(std::string_view title) { impl_->SetTitle(std::string(title)); }
void Window::Present() { impl_->Swap(); }
void Window::MakeCurrent() { impl_->MakeCurrent(); }
const std::string& Window::glDescription() const { return impl_->description(); }
int Window::antialiasing() const { return impl_->antialiasing(); }

}  // namespace engine
