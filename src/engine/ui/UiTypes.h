/*
 * Pairs every enumerator of five UI enums with its text by specialising EnumNames once per enum.
 * The tables are compile-time data without logic, so code that knows only the enum type can go
 * from text to value or back. Enum and table are kept in step by hand: a new enumerator needs an
 * entry and a larger array size.
 */
#pragma once
// Enumerations shared by the UI widgets, with the names scene files use.

#include "engine/data/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right; vertical: Bottom/Top; radial: where the ring starts.
enum class FillOrigin { Left, Right, Bottom, Top };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

template <>
struct EnumNames<CanvasRenderMode> {
  // The outer braces open the std::array, the next pair its inner C array, and the innermost ones
  // each pair. The size must match the list: a larger one would leave an extra entry holding the
  // first enumerator with an empty name.
  static constexpr std::array<std::pair<CanvasRenderMode, std::string_view>, 2> entries{
      {{CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"}, {CanvasRenderMode::WorldSpace, "WorldSpace"}}};
};
template <>
struct EnumNames<ImageType> {
  static constexpr std::array<std::pair<ImageType, std::string_view>, 3> entries{
      {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::pair<FillMethod, std::string_view>, 3> entries{
      {{FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}}};
};
template <>
struct EnumNames<FillOrigin> {
  // All four origins are listed whatever the fill method, since this table knows nothing of
  // FillMethod.
  static constexpr std::array<std::pair<FillOrigin, std::string_view>, 4> entries{{{FillOrigin::Left, "Left"},
                                                                                   {FillOrigin::Right, "Right"},
                                                                                   {FillOrigin::Bottom, "Bottom"},
                                                                                   {FillOrigin::Top, "Top"}}};
};
template <>
struct EnumNames<GridConstraint> {
  static constexpr std::array<std::pair<GridConstraint, std::string_view>, 3> entries{
      {{GridConstraint::Flexible, "Flexible"},
       {GridConstraint::FixedColumnCount, "FixedColumnCount"},
       {GridConstraint::FixedRowCount, "FixedRowCount"}}};
};

}  // namespace engine

namespace engine {
// A forward declaration is enough, because the function below takes the registry by reference.
class TypeRegistry;
// Registers the UI's component classes (called from RegisterEngineTypes, runtime/EngineTypes.h).
void RegisterUiTypes(TypeRegistry& registry);
}  // namespace engine
