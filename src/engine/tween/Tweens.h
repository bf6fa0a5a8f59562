#pragma once
// Tweens: the tweening library's front door. Make tweens of transforms and of any value, build
// sequences, and complete or kill tweens by id, by target, or all.
//
//   // A value through a getter and a setter, as an integer, with an id:
//   Tweens::To<int>([this] { return blendValue; }, [this](int v) { blendValue = v; }, blendValue + 100, 0.2f)
//       .SetEase(Ease::OutQuad).SetId("Blend").SetTarget(*this);
//   // Jump every "Blend" tween to its end, without its completion step:
//   Tweens::Complete("Blend");
//
// Tweens advance in the frame loop's animation step (step 5), in game time unless SetRealTime:
// game-time tweens stand still while the time scale is 0, real-time ones run on. Every function
// here works without a running engine only as far as a TweenManager exists (it returns empty
// handles and 0 otherwise).
//
// Adding tweens for new kinds of objects (a widget's colour, a blend-shape weight) needs nothing
// from this library: write a function next to the class that calls To<T> with a getter and a
// setter of the object, and SetTarget(object) so that the tween is dropped with it:
//
//   Tween TweenColor(Image& image, Color to, float seconds) {
//     return Tweens::To<Color>([&image] { return image.color(); },
//                              [&image](Color c) { image.SetColor(c); }, to, seconds).SetTarget(image);
//   }
//
// The getter runs when the tween starts (after its delay), the setter on every change.

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <type_traits>
#include <utility>

namespace engine {

class Tweens {
 public:
  // ---- values ----
  template <Tweenable T, class Getter, class Setter>
    requires std::is_invocable_v<Setter&, T> && std::is_convertible_v<std::invoke_result_t<Getter&>, T>
  static Tween To(Getter&& getter, Setter&& setter, const T& end, float seconds) {
    TweenManager* m = TweenManager::TryCurrent();
    if (m == nullptr) return {};
    Tween tween = m->CreateValue(detail::TweenProperty::Custom, TweenValue<T>::kind, TweenValue<T>::Pack(end), seconds);
    detail::TweenRecord* r = m->Resolve(tween);
    r->getter = [g = std::forward<Getter>(getter)]() mutable { return TweenValue<T>::Pack(static_cast<T>(g())); };
    r->setter = [s = std::forward<Setter>(setter)](const glm::vec4& v) mutable { s(TweenValue<T>::Unpack(v)); };
    return tween;
  }
  // A tween that only waits and calls back: a timer, in the tweens' time (and killed with them).
  static Tween Delay(float seconds, TweenCallback onComplete);

  // ---- transforms (the tween's target is the transform) ----
  static Tween Move(Transform& t, const glm::vec3& to, float seconds);
  static Tween MoveX(Transform& t, float x, float seconds);
  static Tween MoveY(Transform& t, float y, float seconds);
  static Tween MoveZ(Transform& t, float z, float seconds);
  static Tween LocalMove(Transform& t, const glm::vec3& to, float seconds);
  static Tween LocalMoveX(Transform& t, float x, float seconds);
  static Tween LocalMoveY(Transform& t, float y, float seconds);
  static Tween LocalMoveZ(Transform& t, float z, float seconds);
  // To Euler angles in degrees (applied z, then x, then y), or to a quaternion.
  static Tween Rotate(Transform& t, const glm::vec3& eulerDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
  static Tween Rotate(Transform& t, const glm::quat& to, float seconds);
  static Tween LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float seconds,
                           RotateMode mode = RotateMode::Shortest);
  static Tween LocalRotate(Transform& t, const glm::quat& to, float seconds);
  static Tween Scale(Transform& t, const glm::vec3& to, float seconds);  // the local scale
  static Tween Scale(Transform& t, float uniform, float seconds);

  [[nodiscard]] static Sequence NewSequence();

  // ---- control ----
  // Complete: jump to the end value and end. Without callbacks, no completion step (nor any
  // other callback) runs. Endless tweens have no end and keep running. Kill: end where it
  // stands; with `complete`, first complete with callbacks. Each returns how many it acted on.
  static int Complete(TweenId id, bool withCallbacks = false);
  static int CompleteTarget(const Object& target, bool withCallbacks = false);
  static int CompleteAll(bool withCallbacks = false);
  static int Kill(TweenId id, bool complete = false);
  static int KillTarget(const Object& target, bool complete = false);
  // By handle: also after the object was destroyed (its tweens are then just dropped).
  static int KillTarget(ObjectId target, bool complete = false);
  template <class T>
  static int KillTarget(const Ref<T>& target, bool complete = false) {
    return KillTarget(target.id(), complete);
  }
  static int KillAll(bool complete = false);

  [[nodiscard]] static bool IsTweening(TweenId id);
  [[nodiscard]] static bool IsTweening(const Object& target);
  // Top-level tweens and sequences that are running or waiting for their delay.
  [[nodiscard]] static int ActiveCount();

 private:
  static Tween MakeTransformTween(Transform& t, detail::TweenProperty property, TweenValueKind kind,
                                  const glm::vec4& end, float seconds, uint8_t axes = 0xF);
};

}  // namespace engine
