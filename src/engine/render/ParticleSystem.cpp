/*
 * Simulates particles on the CPU. Each update ages and moves the living particles first, then
 * walks the timeline and emits new ones. Bursts, the steady rate and Emit all end in Spawn, which
 * applies the particle limit and places each particle by the emission shape. The end of a
 * non-looping timeline clears emitting_, while playing_ stays set until the last particle has died
 * or Stop is called. All random values come from one stream per system, so adding or removing a
 * draw changes everything drawn after it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderQuality.h"

#include "engine/data/Describe.h"
#include "engine/render/RenderRegistry.h"
#include "engine/base/Time.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// A burst or a long stall must not make a system allocate without bound.
constexpr int kHardParticleLimit = 100000;

}  // namespace

void ParticleSystem::Describe(FieldTable& f) {
  f.Add("duration", &ParticleSystem::duration)
      .Add("looping", &ParticleSystem::looping)
      .Add("playOnAwake", &ParticleSystem::playOnAwake)
      .Add("startLifetime", &ParticleSystem::startLifetime)
      .Add("startSpeed", &ParticleSystem::startSpeed)
      .Add("startSize", &ParticleSystem::startSize)
      .Add("startRotation", &ParticleSystem::startRotation)
      .Add("angularVelocity", &ParticleSystem::angularVelocity)
      .Add("startColors", &ParticleSystem::startColors)
      .Add("gravityModifier", &ParticleSystem::gravityModifier)
      .Add("drag", &ParticleSystem::drag)
      .Add("emissionRate", &ParticleSystem::emissionRate)
      .Add("bursts", &ParticleSystem::bursts)
      .Add("shape", &ParticleSystem::shape)
      .Add("radius", &ParticleSystem::radius)
      .Add("coneAngle", &ParticleSystem::coneAngle)
      .Add("boxSize", &ParticleSystem::boxSize)
      .Add("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Add("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Add("maxParticles", &ParticleSystem::maxParticles)
      .Add("simulationSpace", &ParticleSystem::simulationSpace)
      .Add("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Add("sprite", &ParticleSystem::sprite)
      .Add("texture", &ParticleSystem::texture)
      .Add("blend", &ParticleSystem::blend)
      .Add("randomSeed", &ParticleSystem::randomSeed);
}

void ParticleSystem::OnEnable() {
  // The registry is given this object's pointer, so OnDisable has to take it out again.
  RenderRegistry::Live().particles.Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  RenderRegistry::Live().particles.Remove(this);
  Stop(true);
}

void ParticleSystem::OnUpdate() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Play() {
  // A system that has finished emitting but still has living particles passes this test and starts
  // over, keeping those particles.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.f;
  emissionDebt_ = 0.f;
  // Simulate starts with an interval that excludes time 0, so bursts at 0 have to be fired here.
  // The lower bound of -1 lets them through.
  RunBursts(-1.f, 0.f);
}

void ParticleSystem::Stop(bool clearParticles) {
  playing_ = false;
  emitting_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

namespace {

// A burst or an Emit at the quality level's share (RenderQuality.h), never down to nothing.
int AtQuality(int count) {
  if (count <= 0) return count;
  const float share = RenderQuality::Current().particleShare;
  // Adding 0.5 rounds to the nearest count: 10 at a share of 0.25 is 2.5 and gives 3. One particle
  // at that share would round to 0, and the maximum lifts it to 1.
  return std::max(1, static_cast<int>(static_cast<float>(count) * share + 0.5f));
}

}  // namespace

void ParticleSystem::Emit(int count) { Spawn(AtQuality(count)); }

void ParticleSystem::ReserveForPeak() {
  // A rate of 10 with lifetimes from 1 to 2 seconds needs 10 * 2 + 1 = 21 places before bursts are
  // added.
  double peak = std::ceil(std::max(0.f, emissionRate) * std::max(startLifetime.x, startLifetime.y)) + 1;
  for (const ParticleBurst& burst : bursts) peak += std::max(0, burst.count);
  const int limit = std::clamp(maxParticles, 0, kHardParticleLimit);
  particles_.reserve(static_cast<size_t>(std::min<double>(peak, limit)));
}

float ParticleSystem::Random01() {
  // Zero marks an unseeded stream, so seeding waits for the first draw. Changing randomSeed after
  // that has no effect on a running stream.
  if (rng_ == 0) rng_ = randomSeed != 0 ? randomSeed : static_cast<uint64_t>(instanceId()) * 0x9E3779B97F4A7C15ull + 1;
  // splitmix64: small, fast and good enough for where a spark flies.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

float ParticleSystem::Between(const glm::vec2& range) { return range.x + (range.y - range.x) * Random01(); }

void ParticleSystem::Spawn(int count) {
  const int limit = std::clamp(maxParticles, 0, kHardParticleLimit);
  // The room left is negative when maxParticles was lowered below the living count; the next line
  // then returns without removing any.
  count = std::min(count, limit - particleCount());
  if (count <= 0) return;
  const Transform& t = transform();
  const glm::mat4 toWorld = t.localToWorldMatrix();
  const glm::quat rotation = t.rotation();
  for (int i = 0; i < count; ++i) {
    glm::vec3 position{0.f};
    glm::vec3 direction{0.f, 1.f, 0.f};
    switch (shape) {
      case ParticleShape::Cone: {
        const float spin = glm::two_pi<float>() * Random01();
        // The square root evens out the directions across the cone, which would otherwise crowd
        // around the axis. At 25 degrees a draw of 0.25 gives 12.5 degrees.
        const float spread = glm::radians(std::clamp(coneAngle, 0.f, 90.f)) * std::sqrt(Random01());
        direction = {std::sin(spread) * std::cos(spin), std::cos(spread), std::sin(spread) * std::sin(spin)};
        // The square root spreads the starts evenly over the base disc. Position and direction
        // share `spin`, so each particle leans away from the axis on its own side.
        const float r = radius * std::sqrt(Random01());
        position = {r * std::cos(spin), 0.f, r * std::sin(spin)};
        break;
      }
      case ParticleShape::Sphere:
      case ParticleShape::Hemisphere: {
        // An even spread of heights gives an even spread over the surface of a sphere; drawing an
        // even angle instead would crowd the poles.
        const float y = shape == ParticleShape::Sphere ? Random01() * 2.f - 1.f : Random01();
        const float spin = glm::two_pi<float>() * Random01();
        const float ring = std::sqrt(std::max(0.f, 1.f - y * y));
        direction = {ring * std::cos(spin), y, ring * std::sin(spin)};
        // The cube root fills the volume evenly instead of bunching particles at the centre.
        position = direction * (radius * std::cbrt(Random01()));
        break;
      }
      case ParticleShape::Box:
        // Box leaves the direction at its default, straight up.
        position = (glm::vec3(Random01(), Random01(), Random01()) - 0.5f) * boxSize;
        break;
    }
    Particle p;
    const glm::vec3 velocity = direction * Between(startSpeed);
    // In world space the matrix places the particle once, and later moves of the object leave it
    // behind. The velocity is only rotated, so the object's scale does not change the speed.
    if (simulationSpace == SimulationSpace::World) {
      p.position = glm::vec3(toWorld * glm::vec4(position, 1.f));
      p.velocity = rotation * velocity;
    } else {
      p.position = position;
      p.velocity = velocity;
    }
    p.color = startColors.empty() ? Color::White()
                                  : startColors[std::min(startColors.size() - 1,
                                                         static_cast<size_t>(Random01() * static_cast<float>(startColors.size())))];
    p.size = std::max(0.f, Between(startSize));
    p.rotation = Between(startRotation);
    p.angularVelocity = Between(angularVelocity);
    // The lower bound keeps SizeOf and ColorOf from dividing by zero.
    p.lifetime = std::max(1e-3f, Between(startLifetime));
    particles_.push_back(p);
  }
}

void ParticleSystem::RunBursts(float from, float to) {
  for (const ParticleBurst& burst : bursts) {
    // The start is excluded and the end included, so intervals that follow one another fire a
    // burst on their border once.
    if (burst.time > from && burst.time <= to) Spawn(AtQuality(burst.count));
  }
}

void ParticleSystem::Simulate(float seconds) {
  const float dt = std::max(0.f, seconds);
  if (dt > 0.f) {
    const glm::vec3 gravity(0.f, -kGravity * gravityModifier, 0.f);
    // The clamp stops heavy drag from reversing the motion: a drag of 2 over 0.6 seconds would
    // give -0.2 and is held at 0.
    const float keep = std::max(0.f, 1.f - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
      Particle& p = particles_[i];
      p.age += dt;
      if (p.age >= p.lifetime) {
        // Order among particles does not matter; swapping the last in keeps this O(1).
        p = particles_.back();
        particles_.pop_back();
        // The index stays, because the particle just moved into this slot has not been aged yet.
        continue;
      }
      p.velocity = (p.velocity + gravity * dt) * keep;
      p.position += p.velocity * dt;
      p.rotation += p.angularVelocity * dt;
      ++i;
    }
  }

  if (playing_ && emitting_ && dt > 0.f) {
    // A cycle needs some length, or a wrap would use up no time.
    const float length = std::max(1e-3f, duration);
    const float rate = std::max(0.f, emissionRate) * RenderQuality::Current().particleShare;
    float from = time_;
    float remaining = dt;
    // A loop may wrap more than once in a long frame; each wrap fires its bursts again.
    for (int wraps = 0; remaining > 0.f && wraps < 64; ++wraps) {
      // Each pass stops at the end of the cycle. With a length of 1, a start at 0.9 and a step of
      // 0.3, the first pass covers 0.1 and the second ends at 0.2.
      const float to = std::min(length, from + remaining);
      RunBursts(from, to);
      // At 10 per second a frame of 0.016 adds 0.16, so the seventh frame reaches 1.12, spawns one
      // particle and carries 0.12 over.
      emissionDebt_ += rate * (to - from);
      const int whole = static_cast<int>(emissionDebt_);
      if (whole > 0) {
        Spawn(whole);
        // The debt is paid even if Spawn hit the limit, so no backlog bursts out once there is
        // room.
        emissionDebt_ -= static_cast<float>(whole);
      }
      remaining -= to - from;
      if (to < length) {
        from = to;
        break;
      }
      if (!looping) {
        emitting_ = false;
        from = length;
        break;
      }
      from = 0.f;
      RunBursts(-1.f, 0.f);
    }
    time_ = from;
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
  return p.size * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  if (colorOverLifetime.empty()) return p.color;
  const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
  Color tint = colorOverLifetime.front();
  if (colorOverLifetime.size() > 1) {
    const float scaled = t * static_cast<float>(colorOverLifetime.size() - 1);
    // The cap keeps i + 1 inside the list at the end of life. With three tints, t = 1 gives scaled
    // = 2, i = 1 and a weight of 1, which is the last tint.
    const auto i = std::min(static_cast<size_t>(scaled), colorOverLifetime.size() - 2);
    tint = Lerp(colorOverLifetime[i], colorOverLifetime[i + 1], scaled - static_cast<float>(i));
  }
  return {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
}

void ParticleBurst::Describe(FieldTable& f) {
  f.Add("time", &ParticleBurst::time).Add("count", &ParticleBurst::count);
}

}  // namespace engine
