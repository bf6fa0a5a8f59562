/*
 * Produces flat outlines from splines: one module copies the control points, another shifts a
 * linked outline, and a component arranges a spline's points as a rectangle. Only control points
 * are read, so handles and curvature do not reach the outline.
 */
#include "engine/splines/ShapeModules.h"

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ShapeInput::Build() {
  shape_.points.clear();
  if (!spline) return;
  for (const SplineControlPoint& p : spline->controlPoints()) shape_.points.emplace_back(p.position.x, p.position.y);
}

void ShapeTransform::Build() {
  shape_.points.clear();
  if (const ShapeSource* input = FirstInput<ShapeSource>(0)) {
    for (const glm::vec2& p : input->shape().points) shape_.points.push_back(p + glm::vec2(transpose.x, transpose.y));
  }
}

void ShapeRectangle::Describe(FieldTable& f) {
  Component::Describe(f);
  f.Add("width", &ShapeRectangle::width_).Add("height", &ShapeRectangle::height_);
}

void ShapeRectangle::SetSize(float width, float height) {
  width_ = width;
  height_ = height;
  Apply();
}

void ShapeRectangle::Apply() {
  Spline* spline = GetComponent<Spline>();
  if (spline == nullptr) return;
  spline->interpolation = SplineInterpolation::Linear;
  spline->closed = true;
  const float w = width_ * 0.5f;
  // Clockwise seen from ahead (looking along +z): top left, top right, bottom right, bottom left.
  const glm::vec3 corners[4] = {{-w, 0.f, 0.f}, {w, 0.f, 0.f}, {w, -height_, 0.f}, {-w, -height_, 0.f}};
  while (spline->controlPointCount() < 4) spline->AddControlPoint({0, 0, 0});
  // Points beyond the fourth are left as they are. Positions are set last: each edit marks the
  // spline dirty, so its next read also picks up the interpolation and closed values set above.
  for (int i = 0; i < 4; ++i) spline->SetPosition(spline->controlPoints()[static_cast<size_t>(i)].id, corners[i]);
}

}  // namespace engine
