#pragma once
// SceneWatcher: `nalo play --watch`. It looks at the active scene's file a few times a second
// and, when the file changed on disk, loads the scene again from it (at the end of the frame,
// as any scene load), so that a designer editing the JSON by hand sees the change at once. A
// file that no longer reads is logged and the scene on screen stays.

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace nalo::editor {

class SceneWatcher {
 public:
  explicit SceneWatcher(engine::Engine& engine, std::chrono::milliseconds interval = std::chrono::milliseconds(250))
      : engine_(engine), interval_(interval) {}

  // After each frame. True when it asked for a reload.
  bool Poll();

 private:
  engine::Engine& engine_;
  std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point lastLook_{};
  std::string sceneName_;
  std::filesystem::path file_;
  std::filesystem::file_time_type changed_{};
};

}  // namespace nalo::editor
