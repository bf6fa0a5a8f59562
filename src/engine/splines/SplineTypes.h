#pragma once
// The spline classes that scene and prefab files may name: Spline, ShapeRectangle,
// SplineGenerator, SplineController.

namespace engine {

class TypeRegistry;

void RegisterSplineTypes(TypeRegistry& registry);

}  // namespace engine
