#pragma once
// The game as the picture tools run it (`nalo screenshots`, `nalo record`): no display and no
// sound device, a fresh temporary data folder (removed afterwards) so that the pictures show a
// first run, an offscreen window of the size asked for, and the engine on a hand-driven clock
// with the system's types and the template installed. The tool then adds its input source and
// boots the engine.
//
//   OffscreenGame game("nalo record");
//   if (const int status = game.Open(options.out, options.assets, 720, 1280); status != 0) return status;
//   engine::RenderSystem& render = game.AddRenderer(OffscreenGame::Drawing::WhenAsked);

#include "app/FreshDataFolder.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Engine;
class ManualClock;
class RenderSystem;
class Window;
}  // namespace engine

namespace nalo {

class OffscreenGame {
 public:
  // `tool` begins the messages written to stderr ("nalo record: ...").
  explicit OffscreenGame(std::string tool);
  ~OffscreenGame();
  OffscreenGame(const OffscreenGame&) = delete;
  OffscreenGame& operator=(const OffscreenGame&) = delete;

  // Makes `out` (when given), the data folder, the window and the engine: 0, or 1 with a
  // sentence on stderr when one of them cannot be made.
  int Open(const std::filesystem::path& out, const std::filesystem::path& assets, int width, int height);

  enum class Drawing {
    EveryFrame,  // the engine draws each frame (SaveScreenshot writes the last one)
    WhenAsked,   // only SaveScreenshot draws: frames that are not kept cost nothing
  };
  engine::RenderSystem& AddRenderer(Drawing drawing);

  [[nodiscard]] engine::Engine& engine() { return *engine_; }
  [[nodiscard]] engine::ManualClock& clock() { return *clock_; }

 private:
  std::string tool_;
  FreshDataFolder data_;
  std::shared_ptr<engine::Window> surface_;
  std::unique_ptr<engine::RenderSystem> renderer_;  // Drawing::WhenAsked; outlives the engine's meshes
  std::unique_ptr<engine::Engine> engine_;
  engine::ManualClock* clock_ = nullptr;  // owned by the engine
};

}  // namespace nalo
