#pragma once
// AnimationClip: keyframed curves of properties of an object and its children, and events at
// given times, played by an Animator state or a ClipPlayer. An asset:
//
//   {"type": "AnimationClip", "fields": {
//     "loop": true,
//     "curves": [
//       {"property": "localPosition.y", "curve": [[0, 0], [0.5, 1], [1, 0]]},
//       {"path": "Barrel", "property": "localEulerAngles.x", "curve": {"keys": [[0, 0], [1, -20]],
//        "interpolation": "Linear"}},
//       {"path": "Panel", "component": "CanvasGroup", "property": "alpha", "curve": [[0, 0], [0.25, 1]]}],
//     "events": [{"time": 0.4, "function": "FireInput"}]}}
//
// `path` names a descendant by child names from the animated object ("" is the object itself).
// `component` is the class whose property the curve drives: Transform (the default; properties
// localPosition.x/y/z, localEulerAngles.x/y/z in degrees, localScale.x/y/z) or any class that
// registered its properties with AnimatedProperties. Events call a named operation on the
// components of the animated object (see AnimationEvents). `length` in seconds; 0 (the default)
// means the time of the last key or event.

#include "engine/data/Asset.h"
#include "engine/animation/AnimationCurve.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ClipCurve {
  std::string path;
  std::string component = "Transform";
  std::string property;
  AnimationCurve curve;
  static void Describe(FieldTable& f);
};

struct ClipEvent {
  float time = 0;  // seconds from the clip's start
  std::string function;
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;
  static void Describe(FieldTable& f);
};

class AnimationClip : public Asset {
 public:
  static constexpr std::string_view TypeName = "AnimationClip";
  static void Describe(FieldTable& f);

  float length = 0;
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;

  // Sorts the events, works out the length and checks the curves. Runs after loading; a clip
  // built in code calls it once its lists are filled.
  void Prepare();
  void OnLoaded() override { Prepare(); }
};

// The channel (0..8) of a Transform property name, or -1: localPosition.x/y/z are 0..2,
// localEulerAngles.x/y/z 3..5, localScale.x/y/z 6..8.
[[nodiscard]] int TransformChannel(std::string_view property);

}  // namespace engine
