#include "engine/render/backend/SdlGlWindow.h"

#include "engine/render/backend/Gl.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine::backend {
namespace {

bool CurrentDriverIs(const char* name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, name) == 0;
}

#ifdef __EMSCRIPTEN__
constexpr const char* kContextName = "OpenGL ES 3.0 (WebGL2)";

// True when the browser draws WebGL on the CPU (SwiftShader, where it has no GPU it trusts). Its
// multisampling halves the frame rate there (19-31 against 38-59 frames a second at 720x1280),
// while a phone's GPU multisamples nearly for free; WebGL hides the real renderer's name behind
// this extension.
EM_JS(int, BrowserDrawsOnTheCpu, (), {
  var info = GLctx && GLctx.getExtension('WEBGL_debug_renderer_info');
  var name = info ? String(GLctx.getParameter(info.UNMASKED_RENDERER_WEBGL)) : '';
  return /SwiftShader|llvmpipe|software/i.test(name) ? 1 : 0;
});
#else
constexpr const char* kContextName = "OpenGL 3.3 core";

// GL drivers free part of their memory only when their library is unloaded, which SDL does
// when its video ends; memory checkers then see driver memory that nothing points at any more.
// Keeping every library loaded for the rest of the process, as a game that keeps its context
// does anyway, leaves that memory reachable and costs nothing.
int PinLibrary(dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
  return 0;
}
#endif

// The context the renderer's GL needs: OpenGL 3.3 core, or OpenGL ES 3.0 in the browser.
void AskForContext() {
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
}

}  // namespace

std::unique_ptr<SdlGlWindow> SdlGlWindow::Open(const WindowSettings& settings, std::string& error) {
  std::unique_ptr<SdlGlWindow> w(new SdlGlWindow());
  // The hint only counts if video is not running yet; if it is (a test opened a window
  // before), the window below is made hidden on whatever driver runs.
  if (settings.offscreen && SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver != nullptr && std::strcmp(driver, "offscreen") == 0) {
    // Offscreen EGL needs no display server; without this, EGL first looks for one and prints
    // a complaint about the missing Wayland runtime folder.
    setenv("EGL_PLATFORM", "surfaceless", 0);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display is available (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->videoStarted_ = true;
  w->offscreen_ = CurrentDriverIs("offscreen");

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen && !w->offscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.offscreen && !w->offscreen_) flags |= SDL_WINDOW_HIDDEN;
  SDL_GL_ResetAttributes();
  AskForContext();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, settings.width), std::max(1, settings.height), flags);
  if (w->window_ == nullptr) {
    error = std::string("the window could not be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (w->context_ == nullptr) {
    error = std::string("no ") + kContextName + " context is available (" + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
#ifndef __EMSCRIPTEN__
  dl_iterate_phdr(&PinLibrary, nullptr);
  if (epoxy_gl_version() < 33) {
    error = "the OpenGL context is older than 3.3 (version " + std::to_string(epoxy_gl_version()) + ")";
    return nullptr;
  }
  // Vsync where the display offers it; the offscreen driver has no display to wait for. In the
  // browser, its animation frames pace the main loop instead.
  if (!w->offscreen_ && settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!settings.vsync || w->offscreen_) SDL_GL_SetSwapInterval(0);
#endif

  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->description_ = std::string("OpenGL ") + (version != nullptr ? version : "?") + ", " +
                    (renderer != nullptr ? renderer : "?");
  w->antialiasing_ = std::clamp(settings.antialiasing, 0, 16);
#ifdef __EMSCRIPTEN__
  if (BrowserDrawsOnTheCpu() != 0) {
    w->antialiasing_ = 0;
    w->description_ += " (drawn on the CPU: no multisampling)";
  }
#endif
  return w;
}

SdlGlWindow::~SdlGlWindow() {
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlGlWindow::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 SdlGlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

float SdlGlWindow::dpi() const {
  float ddpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) return 96.f;
  return ddpi;
}

bool SdlGlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlGlWindow::SetFullscreen(bool fullscreen) {
  if (offscreen_) return;
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlGlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void SdlGlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void SdlGlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

}  // namespace engine::backend
