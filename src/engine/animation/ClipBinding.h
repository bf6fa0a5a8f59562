#pragma once
// ClipBinding: one clip bound to one animated object: each curve resolved to the transform or
// component it drives (once, by path and class name), then sampled at a clip time. It also fires
// the clip's events as the playhead moves. Used by Animator and ClipPlayer.
//
// Bindings hold handles: a bound object destroyed later is skipped, never touched.

#include "engine/animation/AnimatedProperties.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AnimationClip;
class AnimationCurve;
class Component;
class GameObject;
class Transform;

class ClipBinding {
 public:
  // Resolves the clip's curves under `root`. Curves whose object, component or property is
  // missing are logged once here and skipped.
  void Bind(const AnimationClip& clip, GameObject& root);
  // Makes room for binding `clip`, so that a later Bind of it allocates nothing.
  void Reserve(const AnimationClip& clip);
  [[nodiscard]] bool IsBound(const AnimationClip* clip) const { return clip_ == clip && clip != nullptr; }

  // Writes every bound property at `clipTime` seconds (already wrapped or clamped into the clip).
  void Sample(float clipTime);

 private:
  struct Pose {
    Transform* transform;
    ObjectId id;
    uint16_t driven = 0;  // channels 0..8 (see TransformChannel)
  };
  struct TransformCurve {
    uint32_t pose;
    int channel;
    const AnimationCurve* curve;
  };
  struct ComponentCurve {
    Component* component;
    ObjectId id;
    AnimatedFloat writer;
    const AnimationCurve* curve;
  };

  const AnimationClip* clip_ = nullptr;
  std::vector<Pose> poses_;
  std::vector<TransformCurve> transformCurves_;  // grouped by pose
  std::vector<ComponentCurve> componentCurves_;
};

// Fires the events of `clip` whose times the playhead passes going from `from` to `to` clip
// seconds, unwrapped over loops (a looping clip fires each event once per pass), in time order,
// on the components of `object`. An event exactly at `from` fires only with `includeFrom` (the
// first step of a play). Stops as soon as `owner` is destroyed or stops being enabled. Events
// without a receiver are logged once per name in `warned`.
void FireClipEvents(const AnimationClip& clip, GameObject& object, const Component& owner, double from, double to,
                    bool includeFrom, std::vector<std::string>& warned);

}  // namespace engine
