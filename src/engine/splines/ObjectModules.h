#pragma once
// Placing objects along a path: the object input (a list of templates and the size each takes),
// the volume spots that lay copies out along a stretch of a rasterised path, and the object
// output that makes the copies as scene objects under the generator's object.

#include "engine/data/EnumNames.h"
#include "engine/scene/Ref.h"
#include "engine/splines/GeneratorData.h"
#include "engine/splines/GeneratorModule.h"

#include <glm/vec3.hpp>

#include <array>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// How a copy turns with the path: its whole frame, its heading with the world's up, its
// heading on the horizontal plane only, or not at all.
enum class SpotRotationMode { Full, Direction, Horizontal, Independent };

template <>
struct EnumNames<SpotRotationMode> {
  static constexpr std::array<std::pair<SpotRotationMode, std::string_view>, 4> entries{
      {{SpotRotationMode::Full, "Full"},
       {SpotRotationMode::Direction, "Direction"},
       {SpotRotationMode::Horizontal, "Horizontal"},
       {SpotRotationMode::Independent, "Independent"}}};
};

class ObjectInput final : public GeneratorModule {
 public:
  std::vector<ObjectEntry> objects;  // entries without an object place nothing
  [[nodiscard]] std::string_view kind() const override { return "ObjectInput"; }
  // Back to no objects.
  void Reset() { objects.clear(); }

 protected:
  void Build() override;  // measures each template
};

// One group of spot placement: which object, and how each copy sits.
struct SpotGroup {
  int objectIndex = 0;
  float spaceAfter = 0.f;  // gap left after each copy, along the path
  glm::vec3 translation{0.f};  // along right, up and the path; in copy sizes when relativeTranslation
  glm::vec3 rotation{0.f};     // degrees, after the path's rotation
  glm::vec3 scale{1.f};
  SpotRotationMode rotationMode = SpotRotationMode::Full;
  bool uniformScaling = false;  // scale.x on every axis
  bool relativeTranslation = false;
};

// Slot 0: a rasterised path; slot 1: the object input. Copies follow each other from `from` to
// `to` (relative positions), each taking its object's length along the path plus spaceAfter;
// a copy that would reach past `to` is left out. Without lastItemRepeats one copy is placed.
class VolumeSpots final : public GeneratorModule {
 public:
  static constexpr int PathSlot = 0;
  static constexpr int BoundsSlot = 1;
  float from = 0.f;
  float to = 1.f;
  bool lastItemRepeats = true;
  SpotGroup group;

  [[nodiscard]] std::string_view kind() const override { return "VolumeSpots"; }
  [[nodiscard]] int inputSlotCount() const override { return 2; }
  [[nodiscard]] const std::vector<Spot>& spots() const { return spots_; }

 protected:
  void Build() override;

 private:
  std::vector<Spot> spots_;
};

// Slot 0: spots; slot 1: the object input whose templates the spots name.
class ObjectOutput final : public GeneratorModule {
 public:
  static constexpr int SpotsSlot = 0;
  static constexpr int TemplatesSlot = 1;
  ~ObjectOutput() override;
  bool isStatic = false;

  [[nodiscard]] std::string_view kind() const override { return "ObjectOutput"; }
  [[nodiscard]] int inputSlotCount() const override { return 2; }
  // The copies made by the last build, in spot order.
  [[nodiscard]] std::vector<GameObject*> copies() const;
  [[nodiscard]] GameObject* madeObject() const override { return holder_.Get(); }

 protected:
  void Build() override;

 private:
  void Clear();
  Ref<GameObject> holder_;
};

}  // namespace engine
