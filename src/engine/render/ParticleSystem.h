#pragma once
// ParticleSystem: bursts and streams of coloured billboards (sparks, crash bursts, confetti).
//
//   {"type": "ParticleSystem", "fields": {"duration": 1, "looping": false,
//     "bursts": [{"time": 0, "count": 40}], "emissionRate": 0, "startSpeed": [4, 8],
//     "startLifetime": [0.6, 1.2], "startSize": [0.1, 0.25], "gravityModifier": 1,
//     "startColors": ["#FFD23F", "#FF5964", "#38A3A5"], "sizeOverLifetime": [1, 0.2],
//     "shape": "Cone", "coneAngle": 30}}
//
// Simulation runs in the per-frame step (with or without a window), in game time unless
// `useUnscaledTime`; drawing happens only where there is a renderer. Emission shapes point
// along the object's up (+y). Ranges are [min, max], each particle drawing its value between.
//
// States: Play() starts emitting (from time 0); a system plays for `duration` seconds, again
// and again when `looping`. isPlaying() is true from Play() until Stop(), or until a
// non-looping system has finished its duration and its last particle has died. isAlive() is
// true while it emits or any particle lives. Emit(n) spawns at once, playing or not.
// Disabling the component (or its object) stops it and clears its particles.

#include "engine/data/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace engine {

enum class ParticleShape { Cone, Sphere, Hemisphere, Box };
enum class ParticleSprite { Circle, Square };
enum class SimulationSpace { World, Local };

template <>
struct EnumNames<ParticleShape> {
  static constexpr std::array<std::pair<ParticleShape, std::string_view>, 4> entries{
      {{ParticleShape::Cone, "Cone"}, {ParticleShape::Sphere, "Sphere"}, {ParticleShape::Hemisphere, "Hemisphere"},
       {ParticleShape::Box, "Box"}}};
};
template <>
struct EnumNames<ParticleSprite> {
  static constexpr std::array<std::pair<ParticleSprite, std::string_view>, 2> entries{
      {{ParticleSprite::Circle, "Circle"}, {ParticleSprite::Square, "Square"}}};
};
template <>
struct EnumNames<SimulationSpace> {
  static constexpr std::array<std::pair<SimulationSpace, std::string_view>, 2> entries{
      {{SimulationSpace::World, "World"}, {SimulationSpace::Local, "Local"}}};
};

struct ParticleBurst {
  float time = 0.f;  // seconds into each cycle of the duration
  int count = 10;
  static void Describe(FieldTable& f);
};

struct Particle {
  glm::vec3 position{0.f};  // world space, or the object's space for SimulationSpace::Local
  glm::vec3 velocity{0.f};
  Color color;
  float size = 1.f;
  float rotation = 0.f;         // degrees, about the view direction
  float angularVelocity = 0.f;  // degrees per second
  float age = 0.f;
  float lifetime = 1.f;
};

class ParticleSystem : public Component {
 public:
  static constexpr std::string_view TypeName = "ParticleSystem";
  static void Describe(FieldTable& f);

  // Designer settings (see the example at the top).
  float duration = 1.f;  // seconds
  bool looping = false;
  bool playOnAwake = true;
  glm::vec2 startLifetime{1.f, 1.f};      // seconds
  glm::vec2 startSpeed{5.f, 5.f};         // units per second
  glm::vec2 startSize{0.2f, 0.2f};        // units
  glm::vec2 startRotation{0.f, 0.f};      // degrees
  glm::vec2 angularVelocity{0.f, 0.f};    // degrees per second
  std::vector<Color> startColors{Color::White()};  // each particle takes one at random
  float gravityModifier = 0.f;  // times 9.81 units per second squared, downwards
  float drag = 0.f;             // fraction of the speed lost per second
  float emissionRate = 10.f;    // particles per second while playing
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float radius = 0.1f;     // units: of the cone's base, the sphere
  float coneAngle = 25.f;  // degrees from the axis
  glm::vec3 boxSize{1.f};
  glm::vec2 sizeOverLifetime{1.f, 1.f};   // size factor at birth and at death, linear between
  std::vector<Color> colorOverLifetime;   // tints evenly spread over the life (none: no tint)
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::World;
  bool useUnscaledTime = false;
  ParticleSprite sprite = ParticleSprite::Circle;
  std::shared_ptr<Texture> texture;  // replaces the sprite when set
  BlendMode blend = BlendMode::Transparent;
  uint32_t randomSeed = 0;  // 0: a seed of its own per system

  void Play();
  void Stop(bool clearParticles = false);
  void Clear();
  void Emit(int count);
  // Makes room for the particles one play can have alive at once (its bursts at full quality
  // and its rate over the longest lifetime), so that an effect first played mid-level
  // allocates nothing; a warm-up for loading time.
  void ReserveForPeak();

  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isEmitting() const { return playing_ && emitting_; }
  [[nodiscard]] bool isStopped() const { return !playing_ && particles_.empty(); }
  [[nodiscard]] bool isAlive() const { return isEmitting() || !particles_.empty(); }
  [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
  [[nodiscard]] float time() const { return time_; }  // seconds into the current cycle
  [[nodiscard]] std::span<const Particle> particles() const { return particles_; }

  // Advances by `seconds` (the per-frame step calls this; tests and tools may too).
  void Simulate(float seconds);

  // Size and colour of a particle at its age, as drawn.
  [[nodiscard]] float SizeOf(const Particle& p) const;
  [[nodiscard]] Color ColorOf(const Particle& p) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Spawn(int count);
  void RunBursts(float from, float to);
  [[nodiscard]] float Random01();
  [[nodiscard]] float Between(const glm::vec2& range);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.f;
  float emissionDebt_ = 0.f;  // fractions of a particle owed by the emission rate
  uint64_t rng_ = 0;
};

}  // namespace engine
