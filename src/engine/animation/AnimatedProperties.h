#pragma once
// AnimatedProperties: how clips write float properties of component classes other than
// Transform (canvas-group alpha, image colour channels, blend-shape weights, ...). The class that
// owns the property registers a binder once, before clips play; the binder turns a property name
// from a clip file into a writer, once per curve, so that sampling costs one call per key frame:
//
//   AnimatedProperties::Register("CanvasGroup", [](Component&, std::string_view property, AnimatedFloat& out) {
//     if (property != "alpha") return false;
//     out.write = [](Component& c, int, float v) { static_cast<CanvasGroup&>(c).SetAlpha(v); };
//     return true;
//   });
//
// `channel` is the binder's own number for the property (a colour channel, a blend-shape index).

#include <string_view>

namespace engine {

class Component;

struct AnimatedFloat {
  void (*write)(Component& component, int channel, float value) = nullptr;
  int channel = 0;
};

// True with `out` set when `property` is a property of the component.
using AnimatedPropertyBinder = bool (*)(Component& component, std::string_view property, AnimatedFloat& out);

class AnimatedProperties {
 public:
  // `componentType` is the class's TypeName. Registering a class again replaces its binder.
  static void Register(std::string_view componentType, AnimatedPropertyBinder binder);
  // Null when the class registered none.
  [[nodiscard]] static AnimatedPropertyBinder Find(std::string_view componentType);
};

}  // namespace engine
