#pragma once
// ParticlesHolder: drives a group of particle systems as one (the UI's celebration particles).
// Only the listed systems count; their children are not included. Empty slots of the list are
// skipped.

#include "engine/data/Describe.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string_view>
#include <vector>

namespace nalo {

class ParticlesHolder : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "ParticlesHolder";
  static void Describe(engine::FieldTable& f) { f.Add("particles", &ParticlesHolder::particles); }

  [[nodiscard]] int Length() const { return static_cast<int>(particles.size()); }
  // The system in slot `index`; null for an empty slot or an index out of range.
  [[nodiscard]] engine::ParticleSystem* operator[](int index) const;

  // True while any of the systems emits or has live particles.
  [[nodiscard]] bool IsPlaying() const;
  void Play();
  void Emit(int count);
  // Stops emission; with `clearParticles` the live particles go too.
  void Stop(bool clearParticles);

  std::vector<engine::Ref<engine::ParticleSystem>> particles;
};

}  // namespace nalo
