/*
 * Plays single clips by name, without a state machine. BuildStates makes a state for each distinct
 * clip in `clip` and `clips`, and Play marks one as playing and stops the rest. While enabled, the
 * player is registered with the AnimationSystem, whose callback runs Update: it advances the time,
 * fires the events passed, then writes the pose. Event handlers can call back into the player in
 * the middle of Update, which is why it checks its own state again after firing.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/data/Describe.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Not wrapped: 3 seconds into a clip of length 2 gives 1.5. A clip without length counts as played
// through.
float ClipState::normalizedTime() const {
  const float length = clip_->length;
  return length > 0 ? static_cast<float>(time_ / length) : 1.f;
}

// Negative and non-finite times become 0. Clearing justStarted_ means an event exactly at the new
// time does not fire, and the events jumped over are not fired either.
void ClipState::SetTime(float seconds) {
  time_ = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.0;
  justStarted_ = false;
}

void ClipState::SetNormalizedTime(float normalizedTime) { SetTime(normalizedTime * clip_->length); }

void ClipPlayer::Describe(FieldTable& f) {
  f.Add("clips", &ClipPlayer::clips)
      .Add("clip", &ClipPlayer::clip)
      .Add("playAutomatically", &ClipPlayer::playAutomatically)
      .Add("updateMode", &ClipPlayer::updateMode);
}

void ClipPlayer::OnEnable() {
  if (AnimationSystem* system = AnimationSystem::TryCurrent()) {
    system->Add(*this, [](Component& c, float deltaTime, float unscaledDeltaTime) {
      auto& player = static_cast<ClipPlayer&>(c);
      player.Update(player.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    });
  }
}

void ClipPlayer::OnDisable() {
  if (AnimationSystem* system = AnimationSystem::TryCurrent()) system->Remove(*this);
}

void ClipPlayer::OnStart() {
  if (playAutomatically && clip) Play();
}

// Does nothing while the number of entries is unchanged. A rebuild destroys the old states, so
// ClipState pointers handed out earlier must not be used after it.
void ClipPlayer::BuildStates() {
  const size_t wanted = clips.size() + (clip ? 1 : 0);
  if (builtFrom_ == wanted) return;
  builtFrom_ = wanted;
  std::vector<ClipState> added;  // keep clips added by code
  for (ClipState& s : states_) {
    if (std::none_of(clips.begin(), clips.end(), [&](const auto& c) { return c == s.clip_; }) && s.clip_ != clip) {
      added.push_back(std::move(s));
    }
  }
  states_.clear();
  auto add = [this](const std::shared_ptr<AnimationClip>& c) {
    if (!c) return;
    // A clip in both places gets one state: `clip` A with `clips` A and B counts 3 entries but
    // makes 2 states.
    if (std::any_of(states_.begin(), states_.end(), [&](const ClipState& s) { return s.clip_ == c; })) return;
    ClipState& s = states_.emplace_back();
    s.name_ = c->name();
    s.clip_ = c;
  };
  add(clip);
  for (const auto& c : clips) add(c);
  for (ClipState& s : added) states_.push_back(std::move(s));
}

void ClipPlayer::AddClip(std::shared_ptr<AnimationClip> added, std::string name) {
  if (!added) return;
  // Builds first so that the next lookup does not rebuild and drop the new state when its clip is
  // also listed in `clips`.
  BuildStates();
  ClipState& s = states_.emplace_back();
  s.name_ = std::move(name);
  s.clip_ = std::move(added);
}

ClipState* ClipPlayer::State(std::string_view name) {
  BuildStates();
  for (ClipState& s : states_) {
    if (s.name_ == name) return &s;
  }
  return nullptr;
}

float ClipPlayer::GetClipLength(std::string_view name) {
  const ClipState* s = State(name);
  return s != nullptr ? s->length() : 0.f;
}

int ClipPlayer::clipCount() {
  BuildStates();
  return static_cast<int>(states_.size());
}

// A state that is already playing goes on from where it is; to restart it, call Stop first.
ClipState* ClipPlayer::Play(std::string_view name) {
  ClipState* target = State(name);
  if (target == nullptr) {
    Log::Warning("ClipPlayer on '{}' has no clip '{}'.", gameObject().name(), name);
    return nullptr;
  }
  for (ClipState& s : states_) {
    if (&s != target) s.playing_ = false;
  }
  if (!target->playing_) {
    target->time_ = 0;
    target->playing_ = true;
    target->justStarted_ = true;
  }
  return target;
}

bool ClipPlayer::Play() {
  if (!clip) return false;
  BuildStates();
  for (ClipState& s : states_) {
    // The name is a view into the state itself; it stays valid because the states were just built
    // and the lookup inside Play will not rebuild them.
    if (s.clip_ == clip) return Play(s.name_) != nullptr;
  }
  return false;
}

// Leaves the object in its last pose; nothing is sampled here.
void ClipPlayer::Stop() {
  for (ClipState& s : states_) {
    s.playing_ = false;
    s.time_ = 0;
  }
}

void ClipPlayer::Stop(std::string_view name) {
  if (ClipState* s = State(name)) {
    s->playing_ = false;
    s->time_ = 0;
  }
}

bool ClipPlayer::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const ClipState& s) { return s.playing_; });
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(), [&](const ClipState& s) { return s.playing_ && s.name_ == name; });
}

void ClipPlayer::SampleState(ClipState& s) {
  const AnimationClip& c = *s.clip_;
  if (!s.binding_.IsBound(&c)) s.binding_.Bind(c, gameObject());
  const double length = c.length;
  // A looping clip wraps, so 5 seconds at length 2 samples at 1; otherwise the time is held at the
  // end.
  const double at = c.loop && length > 0 ? std::fmod(s.time_, length) : std::min(s.time_, length);
  s.binding_.Sample(static_cast<float>(at));
}

void ClipPlayer::Sample() {
  for (ClipState& s : states_) {
    if (s.playing_) SampleState(s);
  }
}

void ClipPlayer::Update(float deltaTime) {
  BuildStates();
  for (size_t i = 0; i < states_.size(); ++i) {
    ClipState& s = states_[i];
    if (!s.playing_) continue;
    const double from = s.time_;
    const bool includeFrom = s.justStarted_;
    // Cleared before the events fire, so that a handler restarting this state keeps the flag it
    // sets.
    s.justStarted_ = false;
    if (deltaTime > 0 && s.speed > 0) s.time_ += static_cast<double>(deltaTime) * s.speed;
    const AnimationClip& c = *s.clip_;
    // With length 2, a step from 1.9 to 2.2 ends the clip: events up to 2 fire, the time is set
    // back to 2 and the last pose is written.
    const bool ends = !c.loop && s.time_ >= c.length;
    // Update can be called on a disabled player; it then moves and poses without events.
    if (isActiveAndEnabled()) {
      // Keeps the clip alive while handlers run, since `c` refers to it and a handler may drop the
      // other references.
      const std::shared_ptr<AnimationClip> keep = s.clip_;
      const ObjectId self = id();
      const size_t count = states_.size();
      FireClipEvents(c, gameObject(), *this, from, ends ? static_cast<double>(c.length) : s.time_, includeFrom,
                     warnedEvents_);
      // A handler may have destroyed the player or changed its clips: stop here then.
      if (ObjectTable::Resolve(self) != this || states_.size() != count || states_[i].clip_ != keep) return;
      if (!s.playing_) continue;  // a handler played another clip or stopped this one
    }
    if (ends) {
      s.time_ = c.length;
      s.playing_ = false;
    }
    SampleState(s);
  }
}

}  // namespace engine
