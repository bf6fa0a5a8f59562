/*
 * Turns a set of data-driven settings into one running tween. Play stops the tween from the last
 * call, maps the chosen property to a Tweens factory, applies the options and keeps the handle,
 * through which Kill reaches the tween later.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/data/Describe.h"
#include "engine/tween/Tweens.h"

namespace engine {

void TweenPlayer::Describe(FieldTable& f) {
  f.Add("property", &TweenPlayer::property)
      .Add("to", &TweenPlayer::to)
      .Add("relative", &TweenPlayer::relative)
      .Add("rotateMode", &TweenPlayer::rotateMode)
      .Add("duration", &TweenPlayer::duration)
      .Add("delay", &TweenPlayer::delay)
      .Add("ease", &TweenPlayer::ease)
      .Add("loops", &TweenPlayer::loops)
      .Add("loopType", &TweenPlayer::loopType)
      .Add("id", &TweenPlayer::id)
      .Add("realTime", &TweenPlayer::realTime)
      .Add("playOnStart", &TweenPlayer::playOnStart);
}

void TweenPlayer::OnStart() {
  if (playOnStart) Play();
}

Tween TweenPlayer::Play() {
  Kill();
  Transform& t = transform();
  switch (property) {
    case TweenedProperty::Position: tween_ = Tweens::Move(t, to, duration); break;
    case TweenedProperty::LocalPosition: tween_ = Tweens::LocalMove(t, to, duration); break;
    case TweenedProperty::Rotation: tween_ = Tweens::Rotate(t, to, duration, rotateMode); break;
    case TweenedProperty::LocalRotation: tween_ = Tweens::LocalRotate(t, to, duration, rotateMode); break;
    case TweenedProperty::Scale: tween_ = Tweens::Scale(t, to, duration); break;
  }
  // A relative end is resolved only when the tween starts, after its delay: a position at y = 2 by
  // then, with `to` at y = 3, ends at y = 5.
  tween_.SetRelative(relative).SetDelay(delay).SetEase(ease).SetLoops(loops, loopType).SetRealTime(realTime);
  if (!id.empty()) tween_.SetId(id);
  return tween_;
}

void TweenPlayer::Kill() {
  tween_.Kill();
  tween_ = {};
}

}  // namespace engine
