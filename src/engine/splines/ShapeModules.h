#pragma once
// Cross-section modules: the input that reads a shape spline (its control points' x and y, in
// order, as a closed outline), the transform that offsets a shape, and the rectangle component
// that lays a shape spline's points out as a rectangle.
//
// ShapeRectangle: x from -width/2 to width/2, y from -height to 0, so that a road's surface lies
// on its path and a rail's offset lifts it on top.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/splines/GeneratorData.h"
#include "engine/splines/GeneratorModule.h"
#include "engine/splines/Spline.h"

#include <glm/vec3.hpp>

namespace engine {

class ShapeSource : public GeneratorModule {
 public:
  [[nodiscard]] const ShapeData& shape() const { return shape_; }

 protected:
  ShapeData shape_;
};

class ShapeInput final : public ShapeSource {
 public:
  Ref<Spline> spline;
  [[nodiscard]] std::string_view kind() const override { return "ShapeInput"; }

 protected:
  void Build() override;
};

// Slot 0: a shape. Offsets it by transpose's x and y.
class ShapeTransform final : public ShapeSource {
 public:
  glm::vec3 transpose{0.f};
  [[nodiscard]] std::string_view kind() const override { return "ShapeTransform"; }
  [[nodiscard]] int inputSlotCount() const override { return 1; }

 protected:
  void Build() override;
};

class ShapeRectangle : public Component {
 public:
  static constexpr std::string_view TypeName = "ShapeRectangle";
  static void Describe(FieldTable& f);

  [[nodiscard]] float width() const { return width_; }
  [[nodiscard]] float height() const { return height_; }
  // Moves the spline's first four points to the corners (adding those that are missing).
  void SetSize(float width, float height);
  void Apply();

 protected:
  void OnCreate() override { Apply(); }

 private:
  float width_ = 1.f;
  float height_ = 1.f;
};

}  // namespace engine
