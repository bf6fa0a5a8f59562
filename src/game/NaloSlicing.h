#pragma once
// Cutting a character in two: NaloSlicer numbers the cuts; a NaloSliceable cuts its
// `sliceableCharacter` along a level plane through the middle of `skinnedMR`'s world bounds
// (the engine's Sliceable does the cutting, on a later frame); NaloSliceableCharacter then
// pushes the upper part away. Nothing in the game calls Execute: a scene binds it (a button's
// click, a power-up's action).
//
//   {"type": "NaloSliceableCharacter", "fields": {"sliceableCharacter": {"ref": "body"},
//    "skinnedMR": {"ref": "body"}, "slicer": {"ref": "blade"}, "upperBodyForce": [0, 400, 0]}}

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace engine {
class GameObject;
class Sliceable;
class SkinnedMeshRenderer;
struct SliceResult;
}  // namespace engine

namespace nalo {

class NaloSlicer : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "NaloSlicer";

  [[nodiscard]] int SliceID() const { return sliceId_; }
  void BeginNewSlice();

 private:
  int sliceId_ = 0;
};

class NaloSliceable : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "NaloSliceable";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::GameObject> sliceableCharacter;
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMR;
  engine::Ref<NaloSlicer> slicer;

  void Execute();

 protected:
  NaloSliceable() = default;  // abstract: scenes use a subclass
  void OnStart() override;
  // The result of a cut that went through the mesh.
  virtual void OnSliceComplete(const engine::SliceResult& result) = 0;

 private:
  void Slice(NaloSlicer& by);
  engine::Ref<engine::Sliceable> _sliceableAsync;
};

class NaloSliceableCharacter : public NaloSliceable {
 public:
  static constexpr std::string_view TypeName = "NaloSliceableCharacter";
  static void Describe(engine::FieldTable& f);

  glm::vec3 upperBodyForce{0.f, 400.f, 0.f};  // a continuous force over one physics step

 protected:
  void OnSliceComplete(const engine::SliceResult& result) override;
};

}  // namespace nalo
