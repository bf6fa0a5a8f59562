#pragma once
// EditorWindow: the editor's frames in a window (or offscreen): SDL's events go to the panels,
// and during a play-test on to the game (unless a panel holds the mouse); the scene is drawn by
// the game's renderer (frozen while editing, running while playing), then the panels over it.
// `nalo edit` runs its frames until the window closes; the benchmark times them.

#include "editor/EditorPanels.h"
#include "editor/EditorView.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class InputSource;
class RenderSystem;
class Window;
}  // namespace engine

namespace nalo::editor {

class EditorSession;
class ForwardedInput;

class EditorWindow {
 public:
  // Sets the panels up on the window's GL context; the session's engine draws through `render`.
  // `input` is the game's input source of that engine, fed from the window's events.
  EditorWindow(std::shared_ptr<engine::Window> window, engine::RenderSystem& render, EditorSession& session,
               ForwardedInput* input, const std::filesystem::path& assets);
  ~EditorWindow();
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  // One frame: events, the scene, the panels; shown when `present`. False once the editor is
  // asked to quit.
  bool Frame(bool present = true);
  // The picture of the last frame, panels included.
  bool SavePicture(const std::filesystem::path& file, std::string& error) const;

  [[nodiscard]] PanelState& panels() { return state_; }

 private:
  std::shared_ptr<engine::Window> window_;
  engine::RenderSystem& render_;
  EditorSession& session_;
  ForwardedInput* input_;
  EditorView view_;
  PanelState state_;
};

// The window's events that the game should see, queued by the editor's own event loop.
std::unique_ptr<engine::InputSource> MakeForwardedInput(int width, int height, ForwardedInput*& forwarded);

}  // namespace nalo::editor
