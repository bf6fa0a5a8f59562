#pragma once
// Fixtures for the rendering tests: a headless engine on an assets folder of the test's own
// (materials and pictures written by the test), and, for the picture tests, an offscreen GL
// window at a small portrait size. Where no GL context can be made, picture tests skip.

#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/base/Screen.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace render_test {

// The assets folder first: the engine reads it from its first moment.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() : engine_(std::make_unique<testing_support::TestEngine>(assets_.Path())) {}
  ~SceneTest() override {
    // A renderer takes the window's size and density; later tests expect the defaults.
    engine::Screen::SetSize(720, 1280);
    engine::Screen::SetDpi(160);
  }

  void WriteAsset(const std::string& path, std::string_view text) {
    const auto file = assets_.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  void WriteMaterial(const std::string& path, std::string_view fields) {
    WriteAsset(path, std::string(R"({"type": "Material", "fields": )") + std::string(fields) + "}");
  }

  testing_support::TestEngine& T() { return *engine_; }
  engine::GameObject& Find(std::string_view name) {
    engine::GameObject* found = T().World().activeScene().FindObject(name);
    EXPECT_NE(found, nullptr) << "no object " << name;
    return *found;
  }
  template <class C>
  C& Get(std::string_view name) {
    C* c = Find(name).GetComponent<C>();
    EXPECT_NE(c, nullptr) << name << " has no " << C::TypeName;
    return *c;
  }

  testing_support::TempDir assets_;
  std::unique_ptr<testing_support::TestEngine> engine_;
};

// A scene test with a renderer drawing into an offscreen 180 x 320 window.
class PictureTest : public SceneTest {
 protected:
  static constexpr int kWidth = 180;
  static constexpr int kHeight = 320;

  void SetUp() override {
    std::string error;
    std::unique_ptr<engine::Window> window =
        engine::Window::Open({.width = kWidth, .height = kHeight, .vsync = false, .offscreen = true}, error);
    if (!window) GTEST_SKIP() << "no OpenGL context here: " << error;
    render_ = &T().Engine().AddSubsystem(std::make_unique<engine::RenderSystem>(std::move(window)));
    render_->SetPresenting(false);
  }

  // Draws the scene as it stands.
  engine::Image Picture() { return render_->Capture(); }

  engine::RenderSystem* render_ = nullptr;
};

// A pixel near a colour, each channel within `tolerance` of 0..255.
inline bool Near(engine::Rgba8 p, int r, int g, int b, int tolerance = 8) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// Pixels of one screen row (from the bottom) that match.
inline int CountInRow(const engine::Image& image, int yFromBottom, const std::function<bool(engine::Rgba8)>& match) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x) count += match(image.AtScreen(x, yFromBottom)) ? 1 : 0;
  return count;
}

inline int CountIn(const engine::Image& image, const std::function<bool(engine::Rgba8)>& match) {
  int count = 0;
  for (const engine::Rgba8& p : image.pixels()) count += match(p) ? 1 : 0;
  return count;
}

// A camera at (0, 0, -10) looking along +z at the origin, on a black background, tagged main.
inline constexpr std::string_view kCamera = R"(
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "fields": {"backgroundColor": "#000000", "fieldOfView": 40}}]})";

}  // namespace render_test
