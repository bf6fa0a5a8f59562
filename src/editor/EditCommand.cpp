// `nalo edit`: a level in the editor's window, until the window closes (or, with --screenshot,
// a picture of its first frames drawn offscreen).

#include "editor/EditorCommands.h"
#include "editor/EditorEngine.h"
#include "editor/EditorSession.h"
#include "editor/EditorWindow.h"
#include "engine/base/Application.h"
#include "engine/base/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"

#include <cstdlib>
#include <iostream>

namespace nalo::editor {

// Window, engine, render system and session are set up in turn, each failure reported through the
// same `error`. Locals die in reverse order, so the session goes before the engine it refers to.
int RunEdit(const EditOptions& options) {
  std::string error;
  const bool offscreen = !options.screenshot.empty();
  std::shared_ptr<engine::Window> window = engine::Window::Open(
      {.title = "Nalo level editor", .width = 1600, .height = 900, .offscreen = offscreen}, error);
  if (!window) {
    std::cerr << "nalo edit: " << error << ".\n";
    return 1;
  }
  const glm::ivec2 size = window->size();
  engine::Screen::SetSize(size.x, size.y);
  // The last argument, 0, keeps a driver already set in the environment.
  if (offscreen) setenv("SDL_AUDIODRIVER", "dummy", 0);
  ForwardedInput* forwarded = nullptr;
  std::unique_ptr<EditorEngine> editor =
      EditorEngine::Start({.assets = options.assets, .windowInput = MakeForwardedInput(size.x, size.y, forwarded)}, error);
  if (!editor) {
    std::cerr << "nalo edit: " << error << "\n";
    return 2;
  }
  engine::Engine& engine = editor->engine();
  engine::RenderSystem& render = engine.AddSubsystem(std::make_unique<engine::RenderSystem>(window));

  const std::filesystem::path assets = options.assets.empty() ? engine::Application::AssetsPath() : options.assets;
  // Without a level, the first name in the engine's scene list is used, and LevelFile turns it
  // into a path.
  const std::filesystem::path level =
      LevelFile(options.level.empty() ? std::filesystem::path(engine.scenes().sceneList().front()) : options.level, assets);
  std::unique_ptr<EditorSession> session = EditorSession::Open(engine, level, &editor->input(), error);
  // Open only reads the file; building its scene is Sync's job, so a level that parses can still
  // fail here.
  if (!session || !session->Sync(error)) {
    std::cerr << "nalo edit: " << error << "\n";
    return 2;
  }

  int status = 0;
  {
    // The block ends the editor window's life before the session is wound up below.
    EditorWindow editorWindow(window, render, *session, forwarded, assets);
    if (offscreen) {
      // The first frames lay the panels out; the picture is taken once they stand.
      for (int frame = 0; frame < 4; ++frame) editorWindow.Frame(false);
      if (!editorWindow.SavePicture(options.screenshot, error)) {
        std::cerr << "nalo edit: the picture cannot be written: " << error << ".\n";
        status = 1;
      }
    } else {
      // The body is empty because Frame does the work and returns false when the window is done.
      while (editorWindow.Frame() && !engine.quitRequested()) {
      }
    }
  }
  // The window may close in the middle of a play-test, which has to be undone first. Edits are
  // only reported, not saved.
  if (session->playing()) session->StopPlay();
  if (session->hasUnsavedEdits()) std::cerr << "nalo edit: quit with unsaved edits to " << level.string() << ".\n";
  return status;
}

}  // namespace nalo::editor
