/*
 * Starts an engine for editing on a temporary data folder and removes that folder once the engine
 * is gone. Start makes the folder, hands it over with the assets and an optional manual clock,
 * registers the types, installs the bot's input around the window's, and boots only when asked.
 * Clock and input are handed to the engine; the object keeps plain pointers to them.
 */
#include "editor/EditorEngine.h"

#include "assembly/SystemTypes.h"
#include "assembly/TemplateRoot.h"
#include "engine/base/Clock.h"
#include "engine/runtime/Engine.h"
#include "game/bot/BotInput.h"

#include <cstdlib>
#include <system_error>

namespace nalo::editor {
namespace {

// mkdtemp overwrites the six X's in place, hence the mutable string. An empty path means failure.
std::filesystem::path MakeDataFolder(std::string& error) {
  std::string pattern = (std::filesystem::temp_directory_path() / "nalo-editor-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    error = "the editor cannot make its data folder in " + std::filesystem::temp_directory_path().string();
    return {};
  }
  return pattern;
}

}  // namespace

std::unique_ptr<EditorEngine> EditorEngine::Start(EditorEngineSettings settings, std::string& error) {
  std::unique_ptr<EditorEngine> editor(new EditorEngine());
  editor->dataFolder_ = MakeDataFolder(error);
  if (editor->dataFolder_.empty()) return nullptr;

  engine::EngineSettings engineSettings;
  engineSettings.assetsFolder = settings.assets;
  engineSettings.dataFolder = editor->dataFolder_;
  if (settings.manualClock) {
    editor->clock_ = new engine::ManualClock();
    engineSettings.clock.reset(editor->clock_);
  }
  editor->engine_ = std::make_unique<engine::Engine>(std::move(engineSettings));
  engine::Engine& engine = *editor->engine_;
  RegisterSystemTypes(engine.types());
  auto input = std::make_unique<bot::BotInput>(std::move(settings.windowInput));
  // Taken before the move below, which leaves `input` null.
  editor->input_ = input.get();
  engine.input().SetSource(std::move(input));
  if (!settings.boot) return editor;
  InstallTemplate(engine);
  // Returning null destroys `editor`, and with it the data folder.
  if (!engine.Boot(error)) return nullptr;
  return editor;
}

EditorEngine::~EditorEngine() {
  // The engine must be gone before its folder is; a failed removal is ignored instead of thrown.
  engine_.reset();
  std::error_code ignored;
  if (!dataFolder_.empty()) std::filesystem::remove_all(dataFolder_, ignored);
}

}  // namespace nalo::editor
