// Meshes made in code:
//
//   track_generate_ms   generating the longest shipped runner track from its level's data (the
//                       path, the road, rails, barriers and every row of objects), as
//                       `nalo track generate` does; time per run
//   track_generate_vs_load   the same against loading the level's scene file with the graph
//                       rebuilt (the peer of the same run): how much the build costs over a load
//   slice_ms_per_cut    one plane cut of a closed 5,000-triangle mesh into two capped halves
//   slice_vs_copy       the same against copying that mesh (the peer of the same run)

#include "engine/base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/slicing/MeshSlicer.h"
#include "engine/splines/Spline.h"
#include "support/TestEngine.h"
#include "track/ObjectGenerator.h"
#include "track/PathGenerator.h"
#include "track/RoadGenerator.h"

#include "common/FigureReporter.h"
#include "track/TrackLevels.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace {

const char* const kTracks[] = {"track_01", "track_02"};

std::string TrackScene(const std::string& name) {
  return track_test::TrackLevelJson(name, [](const nlohmann::json& object) { return object.value("id", "") == "road"; });
}

// The shipped track with the longest main spline.
std::string LongestTrack() {
  std::string longest;
  float length = -1.f;
  for (const char* name : kTracks) {
    testing_support::TestEngine t;
    t.LoadSceneJson(TrackScene(name));
    auto* road = t.World().FindFirst<nalo::RoadGenerator>();
    if (road != nullptr && road->GetSplineLenght() > length) {
      length = road->GetSplineLenght();
      longest = name;
    }
  }
  return longest;
}

// Measured before the benchmarks' own engines exist: only one engine is current at a time.
const std::string& Longest() {
  static const std::string name = LongestTrack();
  return name;
}

void BM_GenerateLongestTrack(benchmark::State& state) {
  testing_support::TestEngine t;
  t.LoadSceneJson(TrackScene(Longest()));
  auto* road = t.World().FindFirst<nalo::RoadGenerator>();
  for (auto _ : state) {
    road->Generate();
    if (road->pathGenerator) road->pathGenerator->UpdatePaths();
    road->AutoUpdate();
    if (road->objectGenerator) road->objectGenerator->Generate();
    benchmark::DoNotOptimize(road->roadParts.data());
  }
}
BENCHMARK(BM_GenerateLongestTrack)->Unit(benchmark::kMillisecond);

void BM_LoadLongestTrack(benchmark::State& state) {
  testing_support::TestEngine t;
  const std::string scene = TrackScene(Longest());
  for (auto _ : state) {
    t.LoadSceneJson(scene);
    benchmark::DoNotOptimize(t.World().FindFirst<nalo::RoadGenerator>());
  }
}
BENCHMARK(BM_LoadLongestTrack)->Unit(benchmark::kMillisecond);

// A closed sphere of rings x segments quads (two triangles each): 50 x 50 = 5,000 triangles.
std::shared_ptr<engine::Mesh> Sphere(int rings, int segments) {
  std::vector<glm::vec3> positions;
  std::vector<uint32_t> indices;
  const float pi = 3.14159265f;
  for (int r = 0; r <= rings; ++r) {
    const float phi = pi * static_cast<float>(r) / rings;
    for (int s = 0; s < segments; ++s) {
      const float theta = 2 * pi * static_cast<float>(s) / segments;
      positions.emplace_back(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
    }
  }
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<uint32_t>(r * segments + s), b = static_cast<uint32_t>(r * segments + (s + 1) % segments);
      const auto c = a + static_cast<uint32_t>(segments), d = b + static_cast<uint32_t>(segments);
      indices.insert(indices.end(), {a, b, d, a, d, c});
    }
  }
  auto mesh = std::make_shared<engine::Mesh>("bench sphere");
  mesh->SetVertices(std::move(positions));
  mesh->SetTriangles(std::move(indices));
  mesh->RecalculateNormals();
  return mesh;
}

void BM_SliceCut(benchmark::State& state) {
  const auto mesh = Sphere(50, 50);
  for (auto _ : state) {
    engine::MeshSlices halves = engine::SliceMesh(*mesh, {{0.2f, 1.f, 0.1f}, 0.15f});
    benchmark::DoNotOptimize(halves.positive.get());
  }
}
BENCHMARK(BM_SliceCut)->Unit(benchmark::kMillisecond);

void BM_CopyMesh(benchmark::State& state) {
  const auto mesh = Sphere(50, 50);
  for (auto _ : state) {
    engine::Mesh copy(*mesh);
    benchmark::DoNotOptimize(copy.vertexCount());
  }
}
BENCHMARK(BM_CopyMesh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  std::printf("longest track: %s\n", Longest().c_str());
  bench_support::FigureReporter reporter;
  bench_support::RunBenchmarks(argc, argv, reporter);
  auto figure = [&](const char* name) { return reporter.Figure(name); };
  const double generate = figure("BM_GenerateLongestTrack"), load = figure("BM_LoadLongestTrack");
  const double slice = figure("BM_SliceCut"), copy = figure("BM_CopyMesh");
  std::printf("track_generate_ms: %.3f\n", generate);
  std::printf("track_generate_vs_load: %.2f\n", load > 0 ? generate / load : -1.0);
  std::printf("slice_ms_per_cut: %.4f\n", slice);
  std::printf("slice_vs_copy: %.2f\n", copy > 0 ? slice / copy : -1.0);
  return 0;
}
