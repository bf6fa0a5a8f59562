// The editor's cost. editor_frame_ms: one frame of the editor (its panels, the gizmo and the
// frozen scene) on the largest shipped level, against the game's own frame of the same level
// played in the same window (game_frame_ms), both waiting for GL to finish; the goal is at
// most 2 ms more. editor_undo_ms: undoing 1,000 edits and rebuilding the scene once after
// them, as the editor does within one frame; the goal is under 10 ms.

#include "editor/EditorEngine.h"
#include "editor/EditorSession.h"
#include "editor/EditorWindow.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"

#include "common/FigureReporter.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace editor = nalo::editor;

struct EditorRun {
  std::shared_ptr<engine::Window> window;
  std::unique_ptr<editor::EditorEngine> engine;
  engine::RenderSystem* render = nullptr;
  std::unique_ptr<editor::EditorSession> session;
  std::unique_ptr<editor::EditorWindow> panels;
};
EditorRun* run = nullptr;

// The shipped level with the most objects.
std::filesystem::path LargestLevel(const std::filesystem::path& scenes) {
  std::filesystem::path largest;
  size_t most = 0;
  for (const auto& file : std::filesystem::directory_iterator(scenes)) {
    const std::string name = file.path().filename().string();
    if (name.rfind("level_", 0) != 0 && name.rfind("runner_", 0) != 0) continue;
    std::string error;
    auto level = editor::LevelDocument::Read(file.path(), error);
    if (level && level->objects().size() > most) {
      most = level->objects().size();
      largest = file.path();
    }
  }
  return largest;
}

bool Start(EditorRun& r, std::string& error) {
  r.window = engine::Window::Open({.width = 1600, .height = 900, .vsync = false, .offscreen = true}, error);
  if (!r.window) return false;
  engine::Screen::SetSize(1600, 900);
  r.engine = editor::EditorEngine::Start({.assets = NALO_TEST_ASSETS_DIR, .manualClock = true}, error);
  if (!r.engine) return false;
  r.render = &r.engine->engine().AddSubsystem(std::make_unique<engine::RenderSystem>(r.window));
  const std::filesystem::path level = LargestLevel(std::filesystem::path(NALO_TEST_ASSETS_DIR) / "scenes");
  r.session = editor::EditorSession::Open(r.engine->engine(), level, &r.engine->input(), error);
  if (!r.session || !r.session->Sync(error)) return false;
  r.panels = std::make_unique<editor::EditorWindow>(r.window, *r.render, *r.session, nullptr, NALO_TEST_ASSETS_DIR);
  std::fprintf(stderr, "editor benchmark on %s\n", level.filename().c_str());
  return true;
}

void BM_EditorFrame(benchmark::State& state) {
  for (int i = 0; i < 5; ++i) run->panels->Frame(false);
  for (auto _ : state) {
    run->panels->Frame(false);
    glFinish();
  }
}
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMillisecond);

// The peer: the game's frame of the same level, played by the bot, drawn into the same window.
void BM_GameFrame(benchmark::State& state) {
  std::string error;
  if (!run->session->StartPlay(true, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto frame = [] {
    run->engine->clock()->Advance(1.0 / 60.0);
    run->session->PlayFrame();
    glFinish();
  };
  for (int i = 0; i < 120; ++i) frame();  // past the menu: the cannon rolls and fires
  for (auto _ : state) frame();
  run->session->StopPlay();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);

void BM_Undo1000Edits(benchmark::State& state) {
  editor::EditorSession& session = *run->session;
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    const size_t entries = session.level().objects().size();
    for (int i = 0; i < 1000; ++i) {
      const size_t entry = static_cast<size_t>(i) % entries;
      session.Place(entry, editor::Placement::Position, session.PlacementOf(entry, editor::Placement::Position) + glm::vec3(0, 0, 0.5f), false);
    }
    session.Sync(error);
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) session.Undo();
    session.Sync(error);
  }
}
BENCHMARK(BM_Undo1000Edits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  EditorRun editorRun;
  std::string error;
  if (!Start(editorRun, error)) {
    std::fprintf(stderr, "the editor benchmark cannot start: %s\n", error.c_str());
    return 1;
  }
  run = &editorRun;
  bench_support::FigureReporter reporter;
  bench_support::RunBenchmarks(argc, argv, reporter);
  const double editorFrame = reporter.Figure("BM_EditorFrame");
  const double gameFrame = reporter.Figure("BM_GameFrame");
  std::printf("editor_frame_ms: %.2f\n", editorFrame);
  std::printf("game_frame_ms: %.2f\n", gameFrame);
  std::printf("editor_frame_over_game_ms: %.2f\n", editorFrame - gameFrame);
  std::printf("editor_undo_ms: %.2f\n", reporter.Figure("BM_Undo1000Edits"));
  editorRun.panels.reset();
  editorRun.session.reset();
  return 0;
}
