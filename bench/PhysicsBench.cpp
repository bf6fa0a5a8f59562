// The cost of the engine's physics layer over the physics library it is built on.
//
// One scene, run twice in one process: 300 balls bouncing between four walls, through a grid
// of 16 trigger volumes, with no gravity and no loss, for 2,000 steps of 0.02 s. Once through
// our layer (scene objects with Rigidbody, SphereCollider and BoxCollider components, a
// component on every ball counting its contact and trigger callbacks, PhysicsWorld::FixedStep
// doing the sync, the step, the write-back to transforms and the dispatch), and once in a bare
// Bullet world with the same bodies, whose loop does the least a game would do by hand: step,
// copy each ball's placement out (its position and rotation, as a scene's transforms hold them),
// and walk the contact manifolds counting trigger touches.
//
// Heap allocations are counted by replacing the global allocator: a physics step that creates
// no objects should make none.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "support/TempDir.h"

#include "common/CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <type_traits>
#include <vector>


namespace {

constexpr int kBalls = 300;
constexpr int kSteps = 2000;
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.3f;
constexpr float kHalfArena = 15.f;
constexpr int kTriggerGrid = 4;  // 4 x 4 trigger volumes

struct BallStart {
  glm::vec3 position;
  glm::vec3 velocity;
};

// The same balls for both worlds: on a grid (so that none starts inside another), each with
// its own speed and heading in the plane y = 0.
std::vector<BallStart> BallStarts() {
  std::mt19937 random(20240601);
  std::uniform_real_distribution<float> speed(4.f, 10.f);
  std::uniform_real_distribution<float> heading(0.f, 6.2831853f);
  std::vector<BallStart> starts;
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kBalls))));
  const float spacing = (2.f * kHalfArena - 2.f) / static_cast<float>(side);
  for (int i = 0; i < kBalls; ++i) {
    const float x = -kHalfArena + 1.f + spacing * (0.5f + static_cast<float>(i % side));
    const float z = -kHalfArena + 1.f + spacing * (0.5f + static_cast<float>(i / side));
    const float s = speed(random);
    const float h = heading(random);
    starts.push_back({{x, 0.f, z}, {s * std::cos(h), 0.f, s * std::sin(h)}});
  }
  return starts;
}

struct Box {
  glm::vec3 center;
  glm::vec3 size;
  bool trigger;
};

std::vector<Box> Boxes() {
  std::vector<Box> boxes = {
      {{-kHalfArena - 0.5f, 0, 0}, {1, 4, 2 * kHalfArena + 2}, false},
      {{kHalfArena + 0.5f, 0, 0}, {1, 4, 2 * kHalfArena + 2}, false},
      {{0, 0, -kHalfArena - 0.5f}, {2 * kHalfArena + 2, 4, 1}, false},
      {{0, 0, kHalfArena + 0.5f}, {2 * kHalfArena + 2, 4, 1}, false},
  };
  const float cell = 2.f * kHalfArena / kTriggerGrid;
  for (int i = 0; i < kTriggerGrid; ++i) {
    for (int j = 0; j < kTriggerGrid; ++j) {
      const glm::vec3 center{-kHalfArena + cell * (static_cast<float>(i) + 0.5f), 0,
                             -kHalfArena + cell * (static_cast<float>(j) + 0.5f)};
      boxes.push_back({center, {3, 2, 3}, true});
    }
  }
  return boxes;
}

// ---- ours -------------------------------------------------------------------------------------

class BallCounter : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "BallCounter";
  int64_t events = 0;

 protected:
  void OnCollisionEnter(const engine::Collision&) override { ++events; }
  void OnCollisionStay(const engine::Collision&) override { ++events; }
  void OnCollisionExit(const engine::Collision&) override { ++events; }
  void OnTriggerEnter(engine::Collider&) override { ++events; }
  void OnTriggerStay(engine::Collider&) override { ++events; }
  void OnTriggerExit(engine::Collider&) override { ++events; }
};

struct OurRun {
  testing_support::TempDir data;
  std::unique_ptr<engine::Engine> engine;
  std::vector<BallCounter*> counters;

  OurRun() {
    engine::EngineSettings settings;
    settings.dataFolder = data.Path();
    settings.clock = std::make_unique<engine::ManualClock>();
    engine = std::make_unique<engine::Engine>(std::move(settings));
    engine::World& world = engine->world();
    engine::PhysicsMaterial lossless{.bounciness = 1.f, .friction = 0.f, .bounceCombine = engine::PhysicsCombine::Maximum,
                                     .frictionCombine = engine::PhysicsCombine::Minimum};
    for (const Box& box : Boxes()) {
      engine::GameObject& object = world.CreateObject(box.trigger ? "Gate" : "Wall");
      object.transform().SetPosition(box.center);
      auto* collider = object.AddComponent<engine::BoxCollider>();
      collider->SetSize(box.size);
      collider->SetIsTrigger(box.trigger);
      collider->SetMaterial(lossless);
    }
    for (const BallStart& start : BallStarts()) {
      engine::GameObject& object = world.CreateObject("Ball");
      object.transform().SetPosition(start.position);
      auto* body = object.AddComponent<engine::Rigidbody>();
      body->SetUseGravity(false);
      body->SetAngularDrag(0);
      body->SetFreezePosition({false, true, false});
      auto* sphere = object.AddComponent<engine::SphereCollider>();
      sphere->SetRadius(kRadius);
      sphere->SetMaterial(lossless);
      counters.push_back(object.AddComponent<BallCounter>());
      body->SetVelocity(start.velocity);
    }
  }

  void Step() { engine::PhysicsWorld::TryCurrent()->FixedStep(kStep); }

  [[nodiscard]] int64_t Events() const {
    int64_t total = 0;
    for (const BallCounter* c : counters) total += c->events;
    return total;
  }
};

// ---- bare Bullet ------------------------------------------------------------------------------

struct BareRun {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btSphereShape ballShape{kRadius};
  std::vector<std::unique_ptr<btBoxShape>> boxShapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> balls;
  int64_t triggerTouches = 0;
  struct Placement {
    btVector3 position;
    btQuaternion rotation;
  };
  std::vector<Placement> placements = std::vector<Placement>(kBalls);

  BareRun() {
    world.setGravity(btVector3(0, 0, 0));
    world.setForceUpdateAllAabbs(false);
    for (const Box& box : Boxes()) {
      auto shape = std::make_unique<btBoxShape>(btVector3(box.size.x, box.size.y, box.size.z) * 0.5f);
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
      info.m_startWorldTransform.setOrigin(btVector3(box.center.x, box.center.y, box.center.z));
      info.m_restitution = 1;
      info.m_friction = 0;
      auto body = std::make_unique<btRigidBody>(info);
      if (box.trigger) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addRigidBody(body.get());
      boxShapes.push_back(std::move(shape));
      bodies.push_back(std::move(body));
    }
    btVector3 inertia;
    ballShape.calculateLocalInertia(1, inertia);
    for (const BallStart& start : BallStarts()) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ballShape, inertia);
      info.m_startWorldTransform.setOrigin(btVector3(start.position.x, start.position.y, start.position.z));
      info.m_restitution = 1;
      info.m_friction = 0;
      info.m_angularDamping = 0;
      auto body = std::make_unique<btRigidBody>(info);
      body->setLinearFactor(btVector3(1, 0, 1));
      body->setSleepingThresholds(0.1f, 0.1f);
      body->setLinearVelocity(btVector3(start.velocity.x, start.velocity.y, start.velocity.z));
      world.addRigidBody(body.get());
      balls.push_back(body.get());
      bodies.push_back(std::move(body));
    }
  }
  [[nodiscard]] float Checksum() const {
    float sum = 0;
    for (const Placement& p : placements) sum += p.position.x() + p.rotation.w();
    return sum;
  }

  ~BareRun() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
  }

  void Step() {
    world.stepSimulation(kStep, 0, kStep);
    for (size_t i = 0; i < balls.size(); ++i) {
      const btTransform& placement = balls[i]->getWorldTransform();
      placements[i] = {placement.getOrigin(), placement.getRotation()};
    }
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      if (m->getNumContacts() > 0 && (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse())) {
        ++triggerTouches;
      }
    }
  }
};

// ---- the runs ---------------------------------------------------------------------------------

int64_t ourEvents = 0;
int64_t bareTriggerTouches = 0;

// Milliseconds for the 2,000 steps, set-up and tear-down left out.
template <class Run>
double TimeRun(int64_t& tally) {
  auto run = std::make_unique<Run>();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) run->Step();
  const auto end = std::chrono::steady_clock::now();
  if constexpr (std::is_same_v<Run, OurRun>) {
    tally = run->Events();
  } else {
    tally = run->triggerTouches;
    benchmark::DoNotOptimize(run->Checksum());
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_OurWorld(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(TimeRun<OurRun>(ourEvents) / 1000.0);
}
BENCHMARK(BM_OurWorld)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

void BM_BareBullet(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(TimeRun<BareRun>(bareTriggerTouches) / 1000.0);
}
BENCHMARK(BM_BareBullet)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

// The headline figures come from pairs of runs in which both worlds are made and then stepped
// in turns, a block of steps at a time (each block starting with the other world than the last),
// so that a change in the machine's load falls on both alike; a world's time is the sum of its
// blocks. The milliseconds are the medians over the pairs, the ratio the median of the pairs'
// ratios.
constexpr int kBlock = 100;

template <class Run>
double TimeSteps(Run& run, int steps) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) run.Step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Figures {
  double ours = 0;
  double bare = 0;
  double ratio = 0;
};

Figures MeasurePair() {
  auto ours = std::make_unique<OurRun>();
  auto bare = std::make_unique<BareRun>();
  Figures f;
  for (int block = 0; block < kSteps / kBlock; ++block) {
    if (block % 2 == 0) {
      f.ours += TimeSteps(*ours, kBlock);
      f.bare += TimeSteps(*bare, kBlock);
    } else {
      f.bare += TimeSteps(*bare, kBlock);
      f.ours += TimeSteps(*ours, kBlock);
    }
  }
  ourEvents = ours->Events();
  bareTriggerTouches = bare->triggerTouches;
  benchmark::DoNotOptimize(bare->Checksum());
  f.ratio = f.ours / f.bare;
  return f;
}

Figures MeasureInTurns(int pairs) {
  std::vector<double> ours;
  std::vector<double> bare;
  std::vector<double> ratios;
  for (int i = 0; i < pairs; ++i) {
    const Figures f = MeasurePair();
    ours.push_back(f.ours);
    bare.push_back(f.bare);
    ratios.push_back(f.ratio);
  }
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  return {median(ours), median(bare), median(ratios)};
}

double MeasureAllocationsPerStep() {
  OurRun run;
  for (int i = 0; i < 200; ++i) run.Step();  // lists grow to their working size
  const int64_t before = bench_support::HeapAllocations();
  for (int i = 0; i < 500; ++i) run.Step();
  return static_cast<double>(bench_support::HeapAllocations() - before) / 500.0;
}

// `PHYSICS_BENCH_ONLY=ours` (or `bare`) steps that world alone, for a profiler, and prints nothing.
bool RanOneWorldAlone() {
  const char* only = std::getenv("PHYSICS_BENCH_ONLY");
  if (only == nullptr) return false;
  const std::string world = only;
  if (world == "ours") {
    OurRun run;
    for (int i = 0; i < kSteps; ++i) run.Step();
  } else if (world == "bare") {
    BareRun run;
    for (int i = 0; i < kSteps; ++i) run.Step();
    benchmark::DoNotOptimize(run.Checksum());
  } else {
    std::fprintf(stderr, "PHYSICS_BENCH_ONLY is '%s'; it takes 'ours' or 'bare'.\n", only);
    std::exit(2);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  if (RanOneWorldAlone()) return 0;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Figures f = MeasureInTurns(7);
  std::printf("physics_ours_ms_2000_steps_300_balls: %.1f\n", f.ours);
  std::printf("physics_bare_ms_2000_steps_300_balls: %.1f\n", f.bare);
  std::printf("physics_overhead_ratio: %.3f\n", f.ratio);
  std::printf("physics_allocs_per_step: %.2f\n", MeasureAllocationsPerStep());
  std::printf("physics_callbacks_per_step: %.1f\n", static_cast<double>(ourEvents) / kSteps);
  std::printf("physics_bare_trigger_touches_per_step: %.1f\n", static_cast<double>(bareTriggerTouches) / kSteps);
  return 0;
}
