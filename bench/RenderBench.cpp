// Drawing a level-sized scene offscreen at 720 x 1280: 300 balls and 50 boxes, lit, in seven
// materials, through the engine (components, RenderSystem, FrameBuilder, GlRenderer) and through
// a bare GL peer in the same process: the same meshes, matrices, materials, shader and
// multisampled target, drawn by a loop written for this one scene (matrices worked out once, no
// culling, no sorting, no components, positions and normals only). Both wait for the GPU after each frame, so frames per second include
// the rasterising; the CPU figures are the time spent deciding and issuing the draws.
//
// Figures: render_cpu_ms_per_frame (CPU in our render code, without the time inside the
// driver's draws, clears and uploads: a software driver shades vertices inside the draw call;
// goal under 2), render_draw_calls (batched by material and mesh), render_submit_ms_per_frame
// and render_bare_gl_submit_ms_per_frame (everything from deciding to the last GL call,
// driver included, ours and the peer's), render_fps, render_bare_gl_fps, render_fps_vs_bare_gl;
// then, with 4,000 confetti over the scene, render_cpu_ms_per_frame_quality_N and
// render_fps_quality_N for each quality level N (0 the lowest; RenderQuality.h).

#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/backend/GlShaders.h"
#include "engine/runtime/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "support/TempDir.h"

#include "common/FigureReporter.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kBalls = 300;
constexpr int kBoxes = 50;
const engine::Color kBallColors[] = {{0.9f, 0.3f, 0.2f}, {0.2f, 0.5f, 0.7f}, {0.5f, 0.7f, 0.3f}, {1.f, 0.8f, 0.1f},
                                     {0.5f, 0.4f, 0.8f}};
const engine::Color kBoxColors[] = {{0.85f, 0.82f, 0.75f}, {0.3f, 0.3f, 0.35f}};

struct Placement {
  glm::vec3 position;
  float scale;
  int material;  // 0..4 balls, 5..6 boxes
  bool ball;
};

// Balls in a 15 x 20 grid on the floor ahead of the camera, boxes in rows behind and beside.
std::vector<Placement> Layout() {
  std::vector<Placement> out;
  for (int i = 0; i < kBalls; ++i) {
    out.push_back({{static_cast<float>(i % 15) - 7.f, 0.4f, static_cast<float>(i / 15)}, 0.8f, i % 5, true});
  }
  for (int i = 0; i < kBoxes; ++i) {
    out.push_back({{static_cast<float>(i % 10) * 1.6f - 7.2f, 0.5f, 21.f + static_cast<float>(i / 10) * 1.5f}, 1.f,
                   5 + i % 2, false});
  }
  return out;
}

// The camera both runs use: high behind the grid, looking down on it.
const glm::vec3 kEye(0.f, 12.f, -10.f);
const glm::vec3 kEuler(35.f, 0.f, 0.f);
const glm::vec3 kSunEuler(50.f, -30.f, 0.f);

std::shared_ptr<engine::Window> OpenWindow(std::string& error) {
  return engine::Window::Open({.width = kWidth, .height = kHeight, .vsync = false, .offscreen = true}, error);
}

// ---- ours --------------------------------------------------------------------------------

struct OurScene {
  testing_support::TempDir data;
  engine::ManualClock* clock = new engine::ManualClock();
  std::unique_ptr<engine::Engine> engine;
  engine::RenderSystem* render = nullptr;

  bool Open(std::string& error) {
    std::shared_ptr<engine::Window> window = OpenWindow(error);
    if (!window) return false;
    engine::EngineSettings settings;
    settings.dataFolder = data.Path();
    settings.clock.reset(clock);
    engine = std::make_unique<engine::Engine>(std::move(settings));
    render = &engine->AddSubsystem(std::make_unique<engine::RenderSystem>(window));
    engine::World& world = engine->world();

    engine::GameObject& camera = world.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(kEye);
    camera.transform().SetEulerAngles(kEuler);
    camera.AddComponent<engine::Camera>()->SetBackgroundColor({0.55f, 0.79f, 0.94f, 1.f});
    engine::GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles(kSunEuler);
    sun.AddComponent<engine::Light>();

    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const engine::Color& c : kBallColors) materials.push_back(engine::Material::Create(engine::Shader::Lit, c));
    for (const engine::Color& c : kBoxColors) materials.push_back(engine::Material::Create(engine::Shader::Lit, c));
    const auto sphere = engine::Primitives::Sphere();
    const auto box = engine::Primitives::Box();
    for (const Placement& p : Layout()) {
      engine::GameObject& object = world.CreateObject(p.ball ? "Ball" : "Box");
      object.transform().SetPosition(p.position);
      object.transform().SetLocalScale(glm::vec3(p.scale));
      auto* renderer = object.AddComponent<engine::MeshRenderer>();
      renderer->SetMesh(p.ball ? sphere : box);
      renderer->SetSharedMaterial(materials[static_cast<size_t>(p.material)]);
    }
    for (int i = 0; i < 10; ++i) Frame();  // uploads, first-frame steps
    return true;
  }
  void Frame() {
    clock->Advance(1.0 / 60.0);
    engine->RunFrame();
    glFinish();
  }
};

// ---- the bare GL peer ----------------------------------------------------------------------

struct PeerMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

struct BareGl {
  std::shared_ptr<engine::Window> window;
  GLuint program = 0, instances = 0, fbo = 0, color = 0, depth = 0;
  GLint viewProjection = -1, colorUniform = -1;
  PeerMesh sphere, box;
  std::vector<glm::mat4> matrices;                  // grouped by material
  std::vector<std::pair<int, int>> groups;          // (first, count) per material
  glm::mat4 vp{1.f};

  PeerMesh Upload(const engine::Mesh& mesh) {
    PeerMesh m;
    std::vector<float> data;
    for (int i = 0; i < mesh.vertexCount(); ++i) {
      const glm::vec3 p = mesh.vertices()[static_cast<size_t>(i)], n = mesh.normals()[static_cast<size_t>(i)];
      data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
    glVertexAttrib4f(3, 1, 1, 1, 1);  // vertex colour: white, no array
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    const auto t = mesh.triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(t.size() * 4), t.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(t.size());
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (GLuint i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(4 + i);
      glVertexAttribDivisor(4 + i, 1);
    }
    return m;
  }

  bool Open(std::string& error) {
    window = OpenWindow(error);
    if (!window) return false;
    // The renderer's own shader, so that both draw exactly the same pixels.
    engine::backend::MeshProgram mesh;
    if (!engine::backend::BuildMeshProgram(mesh, error)) return false;
    program = mesh.id;
    glUseProgram(program);
    viewProjection = mesh.viewProjection;
    colorUniform = mesh.color;
    const glm::quat sun = engine::EulerToQuat(kSunEuler);
    const glm::vec3 light = sun * glm::vec3(0, 0, 1);
    glUniform3fv(mesh.lightDirection, 1, glm::value_ptr(light));
    glUniform3f(mesh.lightColor, 1, 1, 1);
    const engine::Color a = engine::RenderSettings::ambientLight();
    glUniform3f(mesh.ambient, a.r, a.g, a.b);
    glUniform3fv(mesh.eye, 1, glm::value_ptr(kEye));
    glUniform1i(mesh.lit, 1);
    glUniform1f(mesh.smoothness, 0.3f);
    glUniform4f(mesh.uvTransform, 1, 1, 0, 0);
    glUniform1i(mesh.texture, 0);
    const uint8_t white[4] = {255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenBuffers(1, &instances);
    sphere = Upload(*engine::Primitives::Sphere());
    box = Upload(*engine::Primitives::Box());

    // The same view and projection as the engine's camera (left-handed world, z flipped for GL).
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), kEye) * glm::mat4_cast(engine::EulerToQuat(kEuler));
    const glm::mat4 view = glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
    vp = glm::perspective(glm::radians(60.f), static_cast<float>(kWidth) / kHeight, 0.3f, 1000.f) * view;

    std::map<int, std::vector<glm::mat4>> byMaterial;
    for (const Placement& p : Layout()) {
      byMaterial[p.material].push_back(glm::scale(glm::translate(glm::mat4(1.f), p.position), glm::vec3(p.scale)));
    }
    for (auto& [material, list] : byMaterial) {
      groups.emplace_back(static_cast<int>(matrices.size()), static_cast<int>(list.size()));
      matrices.insert(matrices.end(), list.begin(), list.end());
    }

    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_RGBA8, kWidth, kHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, GL_DEPTH24_STENCIL8, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (int i = 0; i < 10; ++i) Frame();
    return true;
  }

  // The draws alone: what the CPU spends issuing them.
  void Submit() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glClearColor(0.55f, 0.79f, 0.94f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program);
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(vp));
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size() * sizeof(glm::mat4)), matrices.data(),
                 GL_STREAM_DRAW);
    for (size_t g = 0; g < groups.size(); ++g) {
      const auto [first, count] = groups[g];
      const engine::Color c = g < 5 ? kBallColors[g] : kBoxColors[g - 5];
      glUniform4f(colorUniform, c.r, c.g, c.b, c.a);
      const PeerMesh& m = g < 5 ? sphere : box;
      glBindVertexArray(m.vao);
      for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(glm::mat4) + i * 16));
      }
      glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, count);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  void Frame() {
    Submit();
    window->Present();
    glFinish();
  }
};

double Milliseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
  double ourOwnMs = -1;    // our code alone
  double ourTotalMs = -1;  // our code and the driver work it asks for
  double bareTotalMs = -1;  // the peer's calls, all of which are driver work
  int drawCalls = -1;
};
Figures figures;
bool noContext = false;

void BM_EngineFrame(benchmark::State& state) {
  OurScene scene;
  std::string error;
  if (!scene.Open(error)) {
    noContext = true;
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  double own = 0, total = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    scene.Frame();
    const engine::RenderStats& s = scene.render->lastFrameStats();
    own += s.ownMilliseconds();
    total += s.buildMilliseconds + s.submitMilliseconds;
    ++frames;
  }
  figures.ourOwnMs = own / static_cast<double>(std::max<int64_t>(1, frames));
  figures.ourTotalMs = total / static_cast<double>(std::max<int64_t>(1, frames));
  figures.drawCalls = scene.render->lastFrameStats().drawCalls;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_BareGlFrame(benchmark::State& state) {
  BareGl peer;
  std::string error;
  if (!peer.Open(error)) {
    noContext = true;
    state.SkipWithError(("no OpenGL context: " + error).c_str());
    return;
  }
  double cpu = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    peer.Submit();
    cpu += Milliseconds(std::chrono::steady_clock::now() - start);
    peer.window->Present();
    glFinish();
    ++frames;
  }
  figures.bareTotalMs = cpu / static_cast<double>(std::max<int64_t>(1, frames));
}
BENCHMARK(BM_BareGlFrame)->Unit(benchmark::kMillisecond);

// The same scene with a celebration's worth of confetti over it, at each quality level: the
// confetti are emitted at the level's share and the picture resolved with its samples.
struct QualityFigures {
  double cpuMs = -1;
  double fps = -1;
};

std::vector<QualityFigures> MeasureQualityLevels() {
  constexpr int kConfetti = 4000;
  constexpr int kFrames = 40;
  std::vector<QualityFigures> levels(engine::Application::MaxQualityLevel + 1);
  OurScene scene;
  std::string error;
  if (!scene.Open(error)) return {};
  engine::GameObject& effect = scene.engine->world().CreateObject("Confetti");
  effect.transform().SetPosition({0.f, 4.f, 8.f});
  auto* confetti = effect.AddComponent<engine::ParticleSystem>();
  confetti->maxParticles = kConfetti;
  confetti->emissionRate = 0;
  confetti->startLifetime = {1000.f, 1000.f};
  confetti->startSpeed = {0.f, 0.f};
  confetti->shape = engine::ParticleShape::Box;
  confetti->boxSize = {14.f, 6.f, 16.f};
  for (int level = engine::Application::MaxQualityLevel; level >= 0; --level) {
    engine::Application::SetQualityLevel(level);
    confetti->Clear();
    confetti->Emit(kConfetti);
    for (int i = 0; i < 5; ++i) scene.Frame();  // the target made again at the level's samples
    std::vector<double> own, frame;  // medians: the machine's load comes and goes
    for (int i = 0; i < kFrames; ++i) {
      const auto start = std::chrono::steady_clock::now();
      scene.Frame();
      frame.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
      own.push_back(scene.render->lastFrameStats().ownMilliseconds());
    }
    auto median = [](std::vector<double>& v) {
      std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
      return v[v.size() / 2];
    };
    levels[static_cast<size_t>(level)] = {median(own), 1000.0 / median(frame)};
  }
  engine::Application::SetQualityLevel(engine::Application::MaxQualityLevel);
  return levels;
}


}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  bench_support::FigureReporter reporter;
  bench_support::RunBenchmarks(argc, argv, reporter);
  if (noContext) {
    std::fprintf(stderr, "render benchmark: no OpenGL context could be made here; no figures.\n");
    return 0;
  }
  const double ours = reporter.Figure("BM_EngineFrame") * 1e-3;
  const double bare = reporter.Figure("BM_BareGlFrame") * 1e-3;
  std::printf("render_cpu_ms_per_frame: %.3f\n", figures.ourOwnMs);
  std::printf("render_draw_calls: %d\n", figures.drawCalls);
  std::printf("render_submit_ms_per_frame: %.3f\n", figures.ourTotalMs);
  std::printf("render_bare_gl_submit_ms_per_frame: %.3f\n", figures.bareTotalMs);
  if (ours > 0 && bare > 0) {
    std::printf("render_fps: %.1f\n", 1.0 / ours);
    std::printf("render_bare_gl_fps: %.1f\n", 1.0 / bare);
    std::printf("render_fps_vs_bare_gl: %.3f\n", bare / ours);
  }
  const std::vector<QualityFigures> levels = MeasureQualityLevels();
  for (size_t level = 0; level < levels.size(); ++level) {
    std::printf("render_cpu_ms_per_frame_quality_%zu: %.3f\n", level, levels[level].cpuMs);
    std::printf("render_fps_quality_%zu: %.1f\n", level, levels[level].fps);
  }
  return 0;
}
