/*
 * Owns the GL renderer for one window and runs frames through it. DrawFrame is the shared path: it
 * makes the window's context current, lets builder_ fill frame_, hands that to gl_ and copies
 * timings and counts into stats_. Render adds queued screenshots and presenting, while Capture and
 * SaveScreenshot draw the scene again and read it back without presenting. current_ points at the
 * live instance from constructor to destructor.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/TextRasterizer.h"
#include "engine/render/backend/GlRenderer.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"

#include <cassert>
#include <chrono>

namespace engine {
namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

RenderSystem* RenderSystem::current_ = nullptr;

RenderSystem::RenderSystem(std::shared_ptr<Window> window) : window_(std::move(window)) {
  assert(window_ && "a RenderSystem draws into a window");
  assert(current_ == nullptr && "one RenderSystem at a time");
  current_ = this;
  // The context has to be current before GlRenderer is built, since GL calls act on the current
  // context.
  window_->MakeCurrent();
  gl_ = std::make_unique<backend::GlRenderer>(window_->antialiasing());
  const glm::ivec2 size = window_->size();
  Screen::SetSize(size.x, size.y);
  Screen::SetDpi(window_->dpi());
  Log::Info("Drawing with {} into {} x {} pixels{}{}.", window_->glDescription(), window_->drawableSize().x,
            window_->drawableSize().y, window_->isOffscreen() ? " offscreen" : "",
            window_->antialiasing() > 1 ? fmt::format(", {} samples a pixel", window_->antialiasing()) : "");
}

RenderSystem::~RenderSystem() {
  // The context is made current first, so that GL calls made while the renderer is destroyed reach
  // this window's context.
  window_->MakeCurrent();
  gl_.reset();
  if (current_ == this) current_ = nullptr;
}

RenderSystem* RenderSystem::TryCurrent() { return current_; }

RenderSystem& RenderSystem::Current() {
  assert(current_ != nullptr && "no RenderSystem exists");
  return *current_;
}

void RenderSystem::DrawFrame() {
  window_->MakeCurrent();
  const auto start = std::chrono::steady_clock::now();
  builder_.Build(frame_);
  const auto built = std::chrono::steady_clock::now();
  gl_->Draw(frame_, window_->drawableSize());
  stats_.buildMilliseconds = std::chrono::duration<double, std::milli>(built - start).count();
  stats_.submitMilliseconds = MillisecondsSince(built);
  stats_.passes = static_cast<int>(frame_.passes.size());
  stats_.meshBatches = static_cast<int>(frame_.meshBatches.size());
  stats_.instances = static_cast<int>(frame_.instances.size());
  stats_.drawCalls = gl_->stats().drawCalls;
  stats_.triangles = gl_->stats().triangles;
  stats_.driverMilliseconds = gl_->stats().driverMilliseconds;
  TextRasterizer::EndFrame();
}

void RenderSystem::Render() {
  DrawFrame();
  // Pictures are read before presenting, and one read serves every queued file. The queue is
  // emptied even when a file fails, so a failure is logged once and not tried again.
  if (!pendingScreenshots_.empty()) {
    const Image picture = gl_->ReadPixels(window_->drawableSize());
    for (const auto& file : pendingScreenshots_) {
      std::string error;
      if (picture.SavePng(file, error)) {
        Log::Info("Screenshot written to {}.", file.string());
      } else {
        Log::Error("The screenshot cannot be written: {}.", error);
      }
    }
    pendingScreenshots_.clear();
  }
  if (presenting_) window_->Present();
}

Image RenderSystem::Capture() {
  // This refills frame_ and stats_ too, so lastFrameStats() then describes the capture. Queued
  // screenshots wait for the next Render.
  DrawFrame();
  return gl_->ReadPixels(window_->drawableSize());
}

void RenderSystem::RequestScreenshot(std::filesystem::path file) { pendingScreenshots_.push_back(std::move(file)); }

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  return Capture().SavePng(file, error);
}

}  // namespace engine
