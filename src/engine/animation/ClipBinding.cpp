/*
 * Connects a clip's curves to the objects they move and fires the clip's events. Bind looks up
 * each curve's target once and stores pointers with object ids; Sample then evaluates the curves
 * at a clip time, checking each id before it touches the target. Transform curves are gathered per
 * transform, so that position, rotation and scale are each written at most once per sample.
 * FireClipEvents works apart from the binding, on a stretch of playhead time that the caller
 * supplies.
 */
#include "engine/animation/ClipBinding.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// A step so long that it spans this many loops fires the events of this many only.
constexpr int64_t kMaxPassesPerStep = 100;

// Goes down one child per path segment: "Barrel/Tip" finds "Barrel" under the root, then "Tip"
// under that. An empty path is the root itself; a missing child ends the walk with null.
Transform* FindPath(Transform& root, std::string_view path) {
  Transform* at = &root;
  while (!path.empty() && at != nullptr) {
    const size_t slash = path.find('/');
    at = at->Find(path.substr(0, slash));
    // Without the npos test, npos + 1 would wrap to 0 and the last segment would be searched for
    // again and again.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

}  // namespace

// Replaces any earlier binding; clearing the vectors keeps their capacity, which is what makes
// Reserve useful. The curve pointers lead into `clip.curves`, so the clip must outlive the binding
// and that list must not be changed while bound.
void ClipBinding::Bind(const AnimationClip& clip, GameObject& root) {
  clip_ = &clip;
  poses_.clear();
  transformCurves_.clear();
  componentCurves_.clear();
  auto clipName = [&clip] { return clip.path().empty() ? std::string("a clip") : "clip '" + clip.name() + "'"; };
  for (const ClipCurve& c : clip.curves) {
    Transform* at = FindPath(root.transform(), c.path);
    if (at == nullptr) {
      Log::Warning("{} animates '{}', which '{}' does not have.", clipName(), c.path, root.name());
      continue;
    }
    if (c.component == "Transform") {
      const int channel = TransformChannel(c.property);
      if (channel < 0) continue;  // reported when the clip was loaded
      auto pose = std::find_if(poses_.begin(), poses_.end(), [&](const Pose& p) { return p.transform == at; });
      if (pose == poses_.end()) pose = poses_.insert(poses_.end(), Pose{at, at->id()});
      // One bit per channel: channel 4 sets 0x10. Sample tests the bits in threes, 0x7 for
      // position, 0x38 for angles and 0x1C0 for scale.
      pose->driven = static_cast<uint16_t>(pose->driven | (1u << channel));
      // The pose is stored as an index because poses_ may still grow and move its elements.
      transformCurves_.push_back({static_cast<uint32_t>(pose - poses_.begin()), channel, &c.curve});
      continue;
    }
    AnimatedPropertyBinder binder = AnimatedProperties::Find(c.component);
    Component* target = nullptr;
    for (const auto& owned : at->gameObject().components()) {
      if (owned->type().name == c.component) {
        target = owned.get();
        break;
      }
    }
    AnimatedFloat writer;
    if (target == nullptr) {
      Log::Warning("{} animates a {} on '{}', which has none.", clipName(), c.component, at->gameObject().name());
    } else if (binder == nullptr || !binder(*target, c.property, writer) || writer.write == nullptr) {
      Log::Warning("{} animates '{}' of {}, which has no such animated property.", clipName(), c.property, c.component);
    } else {
      componentCurves_.push_back({target, target->id(), writer, &c.curve});
    }
  }
  // Grouped by pose, each group in the clip's order: an insertion sort, which needs no buffer.
  const auto byPose = [](const TransformCurve& a, const TransformCurve& b) { return a.pose < b.pose; };
  // upper_bound puts a curve after those with the same pose: poses 0, 1, 0 become 0, 0, 1 with the
  // two zeros in clip order. That order counts, as the later of two curves on one channel
  // overwrites the earlier in Sample.
  for (auto it = transformCurves_.begin(); it != transformCurves_.end(); ++it) {
    std::rotate(std::upper_bound(transformCurves_.begin(), it, *it, byPose), it, std::next(it));
  }
}

void ClipBinding::Reserve(const AnimationClip& clip) {
  poses_.reserve(clip.curves.size());
  transformCurves_.reserve(clip.curves.size());
  componentCurves_.reserve(clip.curves.size());
}

// Walks poses and their curves together with the single cursor k, which works because Bind grouped
// the curves by pose index.
void ClipBinding::Sample(float clipTime) {
  size_t k = 0;
  for (uint32_t p = 0; p < poses_.size(); ++p) {
    Pose& pose = poses_[p];
    const bool alive = ObjectTable::Resolve(pose.id) == pose.transform;
    std::array<float, 9> values{};
    if (alive) {
      const glm::vec3 position = pose.transform->localPosition();
      const glm::vec3 scale = pose.transform->localScale();
      // Rotation channels round-trip through Euler angles only when some are left undriven.
      const bool allAngles = (pose.driven & 0x38) == 0x38;
      const glm::vec3 angles = allAngles ? glm::vec3(0.f) : pose.transform->localEulerAngles();
      // Starts from the current values, so a clip that drives just one axis writes the other two
      // back as they were.
      for (int i = 0; i < 3; ++i) {
        values[i] = position[i];
        values[3 + i] = angles[i];
        values[6 + i] = scale[i];
      }
    }
    // Runs for a destroyed transform too: k has to move past its curves, or the poses after it
    // would find none of theirs.
    for (; k < transformCurves_.size() && transformCurves_[k].pose == p; ++k) {
      values[transformCurves_[k].channel] = transformCurves_[k].curve->Evaluate(clipTime);
    }
    if (!alive) continue;
    Transform& t = *pose.transform;
    if ((pose.driven & 0x7) != 0) t.SetLocalPosition({values[0], values[1], values[2]});
    if ((pose.driven & 0x38) != 0) t.SetLocalEulerAngles({values[3], values[4], values[5]});
    if ((pose.driven & 0x1C0) != 0) t.SetLocalScale({values[6], values[7], values[8]});
  }
  for (const ComponentCurve& c : componentCurves_) {
    if (ObjectTable::Resolve(c.id) != c.component) continue;
    c.writer.write(*c.component, c.writer.channel, c.curve->Evaluate(clipTime));
  }
}

// Covers from < time <= to, so consecutive steps neither repeat nor miss an event. With a looping
// clip of length 2 and an event at 0.5, going from 1.8 to 4.6 checks passes 0 to 2: 0.5 is already
// past, 2.5 and 4.5 fire.
void FireClipEvents(const AnimationClip& clip, GameObject& object, const Component& owner, double from, double to,
                    bool includeFrom, std::vector<std::string>& warned) {
  if (clip.events.empty() || to < from) return;
  const double length = clip.length;
  const bool loops = clip.loop && length > 0;
  int64_t firstPass = 0;
  int64_t lastPass = 0;
  if (loops) {
    firstPass = static_cast<int64_t>(std::floor(from / length));
    lastPass = static_cast<int64_t>(std::floor(to / length));
    // Drops the oldest passes: for passes 0 to 250 it starts at 151, leaving 100.
    firstPass = std::max(firstPass, lastPass - kMaxPassesPerStep + 1);
  }
  const ObjectId ownerId = owner.id();
  for (int64_t pass = firstPass; pass <= lastPass; ++pass) {
    const double base = loops ? static_cast<double>(pass) * length : 0.0;
    for (const ClipEvent& e : clip.events) {
      const double at = base + e.time;
      // Relies on the clip's events being sorted by time.
      if (at > to) break;
      if (at < from || (at == from && !includeFrom)) continue;
      AnimationEvent event{e.function, e.floatParameter, e.intParameter, e.stringParameter, e.time, &clip};
      if (AnimationEvents::Dispatch(object, event) == 0 &&
          std::find(warned.begin(), warned.end(), e.function) == warned.end()) {
        warned.push_back(e.function);
        Log::Warning("Animation event '{}' of clip '{}' on '{}' has no receiver.", e.function, clip.name(), object.name());
      }
      // The handler may have destroyed the owner, so its address is compared with what the saved
      // id resolves to before any member is called.
      if (ObjectTable::Resolve(ownerId) != &owner || !owner.isActiveAndEnabled()) return;
    }
  }
}

}  // namespace engine
