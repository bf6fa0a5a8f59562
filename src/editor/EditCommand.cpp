// `nalo edit`: the editor's window. Each frame: SDL's events go to the panels, and during a
// play-test on to the game (unless a panel holds the mouse); the scene is drawn by the game's
// renderer (frozen while editing, running while playing), then the panels over it.

#include "editor/EditorCommands.h"
#include "editor/EditorEngine.h"
#include "editor/EditorPanels.h"
#include "editor/EditorSession.h"
#include "editor/EditorView.h"
#include "engine/base/Application.h"
#include "engine/base/Screen.h"
#include "engine/input/InputSource.h"
#include "engine/input/backend/SdlInput.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/backend/SdlGlWindow.h"
#include "engine/runtime/Engine.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <iostream>
#include <vector>

namespace nalo::editor {
namespace {

// The window's events that the game should see, queued by the editor's own event loop.
class ForwardedInput final : public engine::InputSource {
 public:
  ForwardedInput(int width, int height) : sdl_(width, height) {}
  void Push(const SDL_Event& event) { pending_.push_back(event); }
  void Poll(engine::InputFrame& frame) override {
    for (const SDL_Event& event : pending_) sdl_.Translate(event, frame);
    pending_.clear();
  }

 private:
  engine::SdlInput sdl_;
  std::vector<SDL_Event> pending_;
};

// The picture as the window shows it, panels included.
bool SavePicture(engine::Window& window, const std::filesystem::path& file, std::string& error) {
  const glm::ivec2 size = window.drawableSize();
  engine::Image image(size.x, size.y);
  std::vector<engine::Rgba8> rows(static_cast<size_t>(size.x) * size.y);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) image.Set(x, size.y - 1 - y, rows[static_cast<size_t>(y) * size.x + x]);
  }
  return image.SavePng(file, error);
}

}  // namespace

int RunEdit(const EditOptions& options) {
  std::string error;
  const bool offscreen = !options.screenshot.empty();
  std::shared_ptr<engine::Window> window =
      engine::Window::Open({.title = "Nalo level editor", .width = 1600, .height = 900, .vsync = true, .offscreen = offscreen}, error);
  if (!window) {
    std::cerr << "nalo edit: " << error << ".\n";
    return 1;
  }
  const glm::ivec2 size = window->size();
  engine::Screen::SetSize(size.x, size.y);
  auto input = std::make_unique<ForwardedInput>(size.x, size.y);
  ForwardedInput* forwarded = input.get();
  if (offscreen) setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<EditorEngine> editor = EditorEngine::Start({.assets = options.assets, .windowInput = std::move(input)}, error);
  if (!editor) {
    std::cerr << "nalo edit: " << error << "\n";
    return 2;
  }
  engine::Engine& engine = editor->engine();
  engine::RenderSystem& render = engine.AddSubsystem(std::make_unique<engine::RenderSystem>(window));
  render.SetPresenting(false);

  const std::filesystem::path assets = options.assets.empty() ? engine::Application::AssetsPath() : options.assets;
  const std::filesystem::path level =
      LevelFile(options.level.empty() ? std::filesystem::path(engine.scenes().sceneList().front()) : options.level, assets);
  std::unique_ptr<EditorSession> session = EditorSession::Open(engine, level, &editor->input(), error);
  if (!session || !session->Sync(error)) {
    std::cerr << "nalo edit: " << error << "\n";
    return 2;
  }

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // the layout is the editor's own, not a file beside the level
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window->backendWindow().sdlWindow(), SDL_GL_GetCurrentContext());
  ImGui_ImplOpenGL3_Init("#version 330 core");

  EditorView view;
  view.Create();
  PanelState state;
  state.prefabs = ListPrefabs(assets);
  state.problems = session->Check();
  state.checked = true;
  // Start looking at the cannon's end of the road, with the first placed thing selected.
  for (size_t i = 0; i < session->level().objects().size(); ++i) {
    if (session->level().objects()[i].value("id", Document()) == "gate-1") state.selected = i;
  }
  if (state.selected && session->LiveEntry(*state.selected)) view.Frame(session->LiveEntry(*state.selected)->transform().position());

  int frames = 0;
  int status = 0;
  while (!state.quit && !engine.quitRequested()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      ImGui_ImplSDL2_ProcessEvent(&event);
      if (event.type == SDL_QUIT && !offscreen) state.quit = true;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        engine::Screen::SetSize(event.window.data1, event.window.data2);
      }
      const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                           event.type == SDL_MOUSEMOTION || event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP ||
                           event.type == SDL_FINGERMOTION;
      if (session->playing() && !(pointer && ImGui::GetIO().WantCaptureMouse)) forwarded->Push(event);
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    view.Follow(*session);
    if (session->playing()) {
      session->PlayFrame();
    } else {
      if (!session->Sync(error)) state.status = error;
      if (auto picked = view.Update(*session, state.selected, state.snapping)) state.selected = picked;
      render.Render();
    }
    DrawPanels(*session, view, state);
    HandleKeys(*session, state);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The first frames lay the panels out; the picture is taken once they stand.
    if (offscreen && ++frames == 4) {
      if (!SavePicture(*window, options.screenshot, error)) {
        std::cerr << "nalo edit: the picture cannot be written: " << error << ".\n";
        status = 1;
      }
      break;
    }
    window->Present();
  }
  if (session->playing()) session->StopPlay();
  if (session->hasUnsavedEdits()) std::cerr << "nalo edit: quit with unsaved edits to " << level.string() << ".\n";

  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  return status;
}

}  // namespace nalo::editor
