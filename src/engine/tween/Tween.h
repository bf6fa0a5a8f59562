#pragma once
// Tween and Sequence: handles to running tweens of the TweenManager. Make them with the
// functions of Tweens (Tweens.h); set them up with the chained setters right after, in the same
// frame:
//
//   Tweens::LocalScale(transform(), 1.2f * s, 0.1f)
//       .SetEase(Ease::InSine)
//       .SetId("Pulse")
//       .OnComplete([this, s] { Tweens::LocalScale(transform(), s, 0.1f); });
//
// A handle is a slot plus a generation, like Ref: once its tween has finished or was killed, it
// reads inactive and every call on it does nothing. Finished tweens go back to the manager's
// pool, so holding a handle never keeps one alive.
//
// Life of a tween: it waits for its delay, then starts (it reads its start value from its target
// at that moment, so that chained tweens start where the one before ended), plays its loops,
// calls OnComplete and is gone. Tweens made before the frame's animation step (in updates,
// routines, callbacks of other frames) advance in that same step; tweens made during the step
// (in another tween's callback) first advance in the next frame's.

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"
#include "engine/tween/TweenValue.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class AnimationCurve;
class TweenManager;

enum class LoopType : uint8_t {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every second loop plays backwards: there and back
  Incremental,  // each loop continues from where the last ended, by the same change
};

enum class RotateMode : uint8_t {
  Shortest,  // the shortest turn between the two orientations
  Euler,     // each Euler angle from its current value to the given one: (0, 720, 0) spins twice
};

template <>
struct EnumNames<LoopType> {
  static constexpr std::array<std::pair<LoopType, std::string_view>, 3> entries{
      {{LoopType::Restart, "Restart"}, {LoopType::Yoyo, "Yoyo"}, {LoopType::Incremental, "Incremental"}}};
};

template <>
struct EnumNames<RotateMode> {
  static constexpr std::array<std::pair<RotateMode, std::string_view>, 2> entries{
      {{RotateMode::Shortest, "Shortest"}, {RotateMode::Euler, "Euler"}}};
};

using TweenCallback = InlineFunction<void()>;

// What tweens are found by: a string or an integer. A tween without an id matches neither.
class TweenId {
 public:
  enum class Kind : uint8_t { None, Number, Text };

  TweenId() = default;
  TweenId(int number) : kind_(Kind::Number), number_(number) {}
  TweenId(int64_t number) : kind_(Kind::Number), number_(number) {}
  TweenId(const char* text) : kind_(Kind::Text), text_(text) {}
  TweenId(std::string_view text) : kind_(Kind::Text), text_(text) {}
  TweenId(const std::string& text) : kind_(Kind::Text), text_(text) {}

  [[nodiscard]] Kind kind() const { return kind_; }
  [[nodiscard]] int64_t number() const { return number_; }
  [[nodiscard]] std::string_view text() const { return text_; }

 private:
  Kind kind_ = Kind::None;
  int64_t number_ = 0;
  std::string_view text_;  // only for the duration of the call that takes it
};

class Tween {
 public:
  Tween() = default;

  // False once the tween has finished or was killed (or for an empty handle).
  [[nodiscard]] bool isActive() const;
  [[nodiscard]] explicit operator bool() const { return isActive(); }
  // Active, not paused, and past its delay.
  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] bool isInSequence() const;
  // Seconds of one loop, or of all loops (-1 for endless loops); 0 for an inactive tween.
  [[nodiscard]] float Duration(bool includeLoops = true) const;
  // Seconds played since the delay ended (of this loop only, or of all loops).
  [[nodiscard]] float Elapsed(bool includeLoops = true) const;
  [[nodiscard]] int completedLoops() const;

  // Set-up. These act on a tween until it starts (they still take effect later, but a started
  // tween keeps the start value it read).
  Tween& SetEase(Ease ease, EaseShape shape = {});
  // The curve is evaluated at the normalised progress 0..1 mapped onto its keys' time range.
  Tween& SetEase(std::shared_ptr<const AnimationCurve> curve);
  Tween& SetDelay(float seconds);
  // `loops`: how many times it plays (1 = once), -1 for endlessly.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetId(TweenId id);
  // What CompleteTarget/KillTarget/IsTweening find it by (transform tweens have their transform
  // already). The tween is dropped, without any callback, once its target is destroyed.
  Tween& SetTarget(const Object& target);
  // Real time: advances with the unscaled frame time, so it runs while the time scale is 0.
  Tween& SetRealTime(bool realTime = true);
  // The end value is an offset from the start value (for rotations, a turn after the start).
  Tween& SetRelative(bool relative = true);
  // Starts from `value` instead of the target's value when it starts.
  template <Tweenable T>
  Tween& From(const T& value) {
    return SetFromPacked(TweenValue<T>::Pack(value), TweenValue<T>::kind);
  }

  // Callbacks. OnStart: once, when its delay is over. OnUpdate: after each change of its value.
  // OnStepComplete: at the end of each loop. OnComplete: once, when the last loop ends. They may
  // make, complete or kill any tween, this one included.
  Tween& OnStart(TweenCallback callback);
  Tween& OnUpdate(TweenCallback callback);
  Tween& OnStepComplete(TweenCallback callback);
  Tween& OnComplete(TweenCallback callback);

  void Pause();
  void Play();
  // Jumps to the end value of the last loop and ends the tween. Without callbacks no completion
  // step runs (nor any other callback). An endless tween has no end: it keeps running.
  void Complete(bool withCallbacks = false);
  // Ends the tween where it stands; with `complete`, first completes it with its callbacks.
  void Kill(bool complete = false);

  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class TweenManager;
  Tween(uint32_t index, uint32_t generation, uint32_t manager)
      : index_(index), generation_(generation), manager_(manager) {}
  Tween& SetFromPacked(const glm::vec4& value, TweenValueKind kind);

  uint32_t index_ = 0;
  uint32_t generation_ = 0;
  uint32_t manager_ = 0;  // which manager made it: handles outlive engines in tests
};

// A timeline of tweens, callbacks and gaps, played as one tween (with its own delay, loops, ease
// (linear unless set), id and callbacks). Add to it in the frame it is made: once it starts it
// is fixed. A tween added to a sequence belongs to it: it is no longer found by id or target on
// its own, and its delay moves its place on the timeline. Endless loops inside a sequence play
// once.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline so far.
  Sequence& Append(Tween tween);
  // At the same time as the tween added last.
  Sequence& Join(Tween tween);
  // At `seconds` from the start.
  Sequence& Insert(float seconds, Tween tween);
  // At the start, moving everything else later by its duration.
  Sequence& Prepend(Tween tween);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float seconds, TweenCallback callback);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);

 private:
  friend class TweenManager;
  Sequence(uint32_t index, uint32_t generation, uint32_t manager) : Tween(index, generation, manager) {}
};

}  // namespace engine
