/*
 * Runs the editor's frames on SDL, ImGui and OpenGL. Each frame drains SDL's events into ImGui
 * and, during a play-test, into a queue for the game. Then either the session plays a frame, or it
 * syncs the scene, the view handles its input and the renderer draws. Panels and keys come next,
 * and ImGui's output is drawn over the scene before the optional present. The panel state carries
 * the selection, snapping, status and quit request between these steps.
 */
#include "editor/EditorWindow.h"

#include "editor/EditorSession.h"
#include "engine/base/Screen.h"
#include "engine/input/InputSource.h"
#include "engine/input/backend/SdlInput.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/backend/SdlGlWindow.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <vector>

namespace nalo::editor {

// SDL's event queue hands each event out once, and the editor's loop is what drains it. This
// source therefore keeps copies until the engine polls, then translates them in arrival order and
// empties the queue.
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

// The caller owns the returned source; `forwarded` is a plain pointer to the same object and is
// valid only while that owner keeps it.
std::unique_ptr<engine::InputSource> MakeForwardedInput(int width, int height, ForwardedInput*& forwarded) {
  auto input = std::make_unique<ForwardedInput>(width, height);
  forwarded = input.get();
  return input;
}

EditorWindow::EditorWindow(std::shared_ptr<engine::Window> window, engine::RenderSystem& render, EditorSession& session,
                           ForwardedInput* input, const std::filesystem::path& assets)
    : window_(std::move(window)), render_(render), session_(session), input_(input) {
  // The panels are drawn after the scene, so the renderer must not show the picture itself; Frame
  // presents once both are in place.
  render_.SetPresenting(false);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // the layout is the editor's own, not a file beside the level
  ImGui::StyleColorsDark();
  // The backends attach to the ImGui context created above, and the GL context has to be current
  // by now.
  ImGui_ImplSDL2_InitForOpenGL(window_->backendWindow().sdlWindow(), SDL_GL_GetCurrentContext());
  ImGui_ImplOpenGL3_Init("#version 330 core");

  view_.Create();
  state_.prefabs = ListPrefabs(assets);
  state_.problems = session_.Check();
  state_.checked = true;
  // Start on the level's first gate (else its generated road), seen from behind.
  for (size_t i = 0; i < session_.level().objects().size() && !state_.selected; ++i) {
    const Document& entry = session_.level().objects()[i];
    // rfind at position 0 tests only the start of the id: "gate-2" matches, "big-gate" does not.
    if (entry.is_object() && entry.contains("id") && entry["id"].is_string() &&
        entry["id"].get<std::string>().rfind("gate", 0) == 0) {
      state_.selected = i;
    }
  }
  if (!state_.selected) state_.selected = session_.TrackEntry();
  if (state_.selected && session_.LiveEntry(*state_.selected)) {
    view_.Frame(session_.LiveEntry(*state_.selected)->transform().position());
  }
}

EditorWindow::~EditorWindow() {
  // The backends keep their data in the ImGui context, so they shut down before it is destroyed.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool EditorWindow::Frame(bool present) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_QUIT && !window_->isOffscreen()) state_.quit = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      engine::Screen::SetSize(event.window.data1, event.window.data2);
    }
    const bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                         event.type == SDL_MOUSEMOTION || event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP ||
                         event.type == SDL_FINGERMOTION;
    // Only pointer events are held back when a panel has the mouse; keys and the rest still pass.
    // Nothing is queued while editing, so those clicks cannot leak into the next play-test.
    if (session_.playing() && input_ != nullptr && !(pointer && ImGui::GetIO().WantCaptureMouse)) input_->Push(event);
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();

  view_.Follow(session_);
  if (session_.playing()) {
    session_.PlayFrame();
  } else {
    std::string error;
    // Syncing comes before the view, so that picking and the gizmo work on live objects matching
    // the document. On failure the last good scene is still drawn and the status shows why.
    if (!session_.Sync(error)) state_.status = error;
    if (auto picked = view_.Update(session_, state_.selected, state_.snapping)) state_.selected = picked;
    render_.Render();
  }
  DrawPanels(session_, view_, state_);
  HandleKeys(session_, state_);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  if (present) window_->Present();
  return !state_.quit;
}

bool EditorWindow::SavePicture(const std::filesystem::path& file, std::string& error) const {
  const glm::ivec2 size = window_->drawableSize();
  std::vector<engine::Rgba8> rows(static_cast<size_t>(size.x) * size.y);
  // At four bytes a pixel, rows meet GL's default pack alignment at any width, so the buffer needs
  // no padding.
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  engine::Image image(size.x, size.y);
  for (int y = 0; y < size.y; ++y) {
    // GL returns the bottom row first, so rows are flipped: at height 720, row 0 lands in image
    // row 719.
    for (int x = 0; x < size.x; ++x) image.Set(x, size.y - 1 - y, rows[static_cast<size_t>(y) * size.x + x]);
  }
  return image.SavePng(file, error);
}

}  // namespace nalo::editor
