#pragma once
// The extrusion and what is made of its volume: the shape swept along a stretch of a path, the
// mesh of its sides, and the caps that close its two ends.

#include "engine/splines/GeneratorData.h"
#include "engine/splines/GeneratorModule.h"
#include "engine/splines/PathSampling.h"

#include <memory>
#include <vector>

namespace engine {

class VolumeSource : public GeneratorModule {
 public:
  [[nodiscard]] const VolumeData& volume() const { return volume_; }

 protected:
  VolumeData volume_;
};

// Slot 0: the path; slot 1: the cross-section. One ring per path sample of the stretch
// sampling.from..sampling.to.
class ShapeExtrusion final : public VolumeSource {
 public:
  static constexpr int PathSlot = 0;
  static constexpr int ShapeSlot = 1;
  PathSampling sampling;
  bool hardEdges = false;  // corners of the cross-section keep their own normals
  [[nodiscard]] std::string_view kind() const override { return "ShapeExtrusion"; }
  [[nodiscard]] int inputSlotCount() const override { return 2; }

 protected:
  void Build() override;
};

class MeshPartSource : public GeneratorModule {
 public:
  [[nodiscard]] const MeshPart& part() const { return part_; }

 protected:
  MeshPart part_;
};

// Slot 0: a volume. The sides of the swept shape. With hard edges every side has its own
// vertices (2 per corner per ring), else the corners share one vertex per ring.
class VolumeMesh final : public MeshPartSource {
 public:
  std::vector<std::shared_ptr<Material>> materials;  // slot 0 is used
  UVAspectMode uvAspect = UVAspectMode::Off;  // Off: v runs 0..1 over the stretch; ScaleV: v in units of the outline's length
  [[nodiscard]] std::string_view kind() const override { return "VolumeMesh"; }
  [[nodiscard]] int inputSlotCount() const override { return 1; }

 protected:
  void Build() override;
};

// Slot 0: a volume. A flat face over each end of the volume, facing away from it.
class VolumeCaps final : public MeshPartSource {
 public:
  std::shared_ptr<Material> startMaterial;
  [[nodiscard]] std::string_view kind() const override { return "VolumeCaps"; }
  [[nodiscard]] int inputSlotCount() const override { return 1; }

 protected:
  void Build() override;
};

}  // namespace engine
