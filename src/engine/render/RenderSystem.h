#pragma once
// RenderSystem: step 8 of the frame, drawing the live scene into a window (or the offscreen
// driver's surface) and presenting it. It exists only where there is something to draw on:
// the desktop window, `--screenshot`, render tests and benchmarks add one; runs without it
// simulate particles, trails and cameras all the same and never touch GL.
//
//   auto window = engine::Window::Open({.offscreen = true}, error);
//   engine.AddSubsystem(std::make_unique<engine::RenderSystem>(std::move(window)));
//
// How the pieces fit: components (renderers, cameras, lights, particles, trails, texts, screen
// overlays) put themselves on the RenderRegistry while live; each frame FrameBuilder turns
// that into a FrameData (what to draw, batched and sorted, CPU only) and backend::GlRenderer
// draws it. docs/rendering.md has the whole picture.

#include "engine/render/FrameBuilder.h"
#include "engine/render/FrameData.h"
#include "engine/render/Image.h"
#include "engine/render/Window.h"
#include "engine/base/Subsystem.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace backend {
class GlRenderer;
}

struct RenderStats {
  int passes = 0;
  int meshBatches = 0;   // instanced draws of opaque and transparent meshes
  int drawCalls = 0;     // every GL draw call of the frame
  int instances = 0;     // meshes drawn
  int64_t triangles = 0;
  double buildMilliseconds = 0;   // CPU: deciding what to draw
  double submitMilliseconds = 0;  // CPU: handing it to GL, driver included
  double driverMilliseconds = 0;  // of that, inside the driver's draws, clears and uploads
  // Our own CPU time: building plus submitting, without the driver's share.
  [[nodiscard]] double ownMilliseconds() const { return buildMilliseconds + submitMilliseconds - driverMilliseconds; }
};

class RenderSystem final : public Subsystem {
 public:
  // The window is shared: the desktop app keeps it too, for fullscreen and the title. It must
  // have an OpenGL context (Window::Open gives one or fails).
  explicit RenderSystem(std::shared_ptr<Window> window);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The running engine's renderer; TryCurrent is null when the run draws nothing (headless).
  [[nodiscard]] static RenderSystem& Current();
  [[nodiscard]] static RenderSystem* TryCurrent();

  // Step 8: draws the frame, writes requested screenshots, presents.
  void Render() override;

  // Draws the scene as it stands now (nothing is simulated) and reads the picture back. The
  // image is drawableSize() large, rows from the top.
  [[nodiscard]] Image Capture();
  // Writes the next drawn frame to a PNG file (folders are made as needed). The result is
  // logged: Info when written, Error when it cannot be.
  void RequestScreenshot(std::filesystem::path file);
  // Draws now and writes the picture at once; false with `error` set when it cannot be written.
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error);

  // Whether Render shows the frame (Present). Benchmarks and tests that only read the
  // picture may turn it off.
  void SetPresenting(bool present) { presenting_ = present; }

  [[nodiscard]] Window& window() { return *window_; }
  [[nodiscard]] const RenderStats& lastFrameStats() const { return stats_; }
  [[nodiscard]] const FrameData& lastFrame() const { return frame_; }

 private:
  void DrawFrame();

  static RenderSystem* current_;

  std::shared_ptr<Window> window_;
  std::unique_ptr<backend::GlRenderer> gl_;
  FrameBuilder builder_;
  FrameData frame_;
  RenderStats stats_;
  std::vector<std::filesystem::path> pendingScreenshots_;
  bool presenting_ = true;
};

}  // namespace engine
