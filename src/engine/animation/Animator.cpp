/*
 * Runs a state machine over the states of a controller and poses the object from the current
 * state's clip. EnsureReady builds the runtime copy of parameters, bindings and state whenever the
 * controller changes, and the public calls go through it first. Setters only store parameter
 * values and Play only stores a request; Update acts on them, by entering a state, advancing time,
 * firing events and sampling the pose, in that order.
 */
#include "engine/animation/Animator.h"

#include "engine/data/Describe.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view stateName) const { return AnimatorHash(stateName) == nameHash; }

void Animator::Describe(FieldTable& f) {
  f.Add("controller", &Animator::controller).Add("speed", &Animator::speed).Add("updateMode", &Animator::updateMode);
}

void Animator::OnCreate() { EnsureReady(); }

void Animator::OnEnable() {
  if (AnimationSystem* system = AnimationSystem::TryCurrent()) {
    // The lambda captures nothing, because a Step is a plain function pointer; the animator comes
    // back through the component argument.
    system->Add(*this, [](Component& c, float deltaTime, float unscaledDeltaTime) {
      auto& animator = static_cast<Animator&>(c);
      animator.Update(animator.updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
    });
  }
}

void Animator::OnDisable() {
  if (AnimationSystem* system = AnimationSystem::TryCurrent()) system->Remove(*this);
}

// Compares the controller with the one last prepared and rebuilds on a difference, so a swap puts
// parameters back to their defaults and starts in the default state. False means there is no state
// to play. It is const, and works on mutable members, so that getters can call it before the first
// Update.
bool Animator::EnsureReady() const {
  const AnimatorController* c = controller.get();
  if (c == readyFor_) return c != nullptr && state_ >= 0;
  readyFor_ = c;
  parameters_.clear();
  bindings_.clear();
  state_ = -1;
  time_ = 0;
  if (c == nullptr) return false;
  for (const AnimatorParameter& p : c->parameters) {
    parameters_.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
  }
  // One binding per state, under the same index; Update binds it to the scene objects when the
  // state is first sampled.
  bindings_.resize(c->states.size());
  for (size_t i = 0; i < c->states.size(); ++i) {
    if (c->states[i].clip) bindings_[i].Reserve(*c->states[i].clip);
  }
  state_ = c->defaultStateIndex();
  justEntered_ = state_ >= 0;
  return state_ >= 0;
}

// Keeps a mistake repeated each frame from flooding the log. The key is a parameter id or state
// hash, so a second operation with the same id stays silent too.
void Animator::WarnOnce(int key, const std::string& message) const {
  if (std::find(warnedKeys_.begin(), warnedKeys_.end(), key) != warnedKeys_.end()) return;
  warnedKeys_.push_back(key);
  Log::Warning(message);
}

Animator::Parameter* Animator::FindParameter(int id, AnimatorParameterType wanted, const char* operation) const {
  // The result is ignored on purpose: a controller without states still has parameters to set and
  // read.
  EnsureReady();
  if (readyFor_ == nullptr) {
    WarnOnce(id, fmt::format("Animator on '{}' has no controller; {} does nothing.", gameObject().name(), operation));
    return nullptr;
  }
  const int index = readyFor_->FindParameter(id);
  if (index < 0) {
    WarnOnce(id, fmt::format("Animator on '{}': {} names no parameter of '{}'.", gameObject().name(), operation,
                             readyFor_->name()));
    return nullptr;
  }
  // parameters_ was filled in the controller's order, so its index serves both lists.
  Parameter& p = parameters_[static_cast<size_t>(index)];
  // Bools and triggers are both switches: either setter works on either.
  const auto isSwitch = [](AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
  };
  if (p.type != wanted && !(isSwitch(p.type) && isSwitch(wanted))) {
    WarnOnce(id, fmt::format("Animator on '{}': {} names parameter '{}', which is of another type.", gameObject().name(),
                             operation, readyFor_->parameters[static_cast<size_t>(index)].name));
    return nullptr;
  }
  return &p;
}

void Animator::SetTrigger(int id) {
  if (Parameter* p = FindParameter(id, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(int id) {
  if (Parameter* p = FindParameter(id, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(int id, bool value) {
  if (Parameter* p = FindParameter(id, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(int id) const {
  const Parameter* p = FindParameter(id, AnimatorParameterType::Bool, "GetBool");
  return p != nullptr && p->b;
}
void Animator::SetFloat(int id, float value) {
  if (Parameter* p = FindParameter(id, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(int id) const {
  const Parameter* p = FindParameter(id, AnimatorParameterType::Float, "GetFloat");
  return p != nullptr ? p->f : 0.f;
}
void Animator::SetInteger(int id, int value) {
  if (Parameter* p = FindParameter(id, AnimatorParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(int id) const {
  const Parameter* p = FindParameter(id, AnimatorParameterType::Int, "GetInteger");
  return p != nullptr ? p->i : 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  // Looked up here so that the warning can give the name; the overload below knows only the hash.
  // Without a usable controller the call falls through and that overload warns.
  if (EnsureReady() && readyFor_->FindState(AnimatorHash(stateName)) < 0) {
    Log::Warning("Animator on '{}': '{}' has no state '{}'.", gameObject().name(), readyFor_->name(), stateName);
    return;
  }
  Play(AnimatorHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  if (layer != -1 && layer != 0) {
    Log::Warning("Animator on '{}' has one layer; layer {} does not exist.", gameObject().name(), layer);
    return;
  }
  if (!EnsureReady()) {
    Log::Warning("Animator on '{}' has no controller with states; Play does nothing.", gameObject().name());
    return;
  }
  const int state = readyFor_->FindState(stateHash);
  if (state < 0) {
    WarnOnce(stateHash, fmt::format("Animator on '{}': '{}' has no state of hash {}.", gameObject().name(),
                                    readyFor_->name(), stateHash));
    return;
  }
  // Only stored, so an event handler can call Play during Update without changing the state under
  // it. The last request before the next Update wins. A negative or non-finite start becomes 0.
  pending_ = Pending{state, std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.f};
}

// A state without a clip counts as one second long, so its normalised time and exit times still
// work.
float Animator::ClipLength(int state) const {
  const AnimatorState& s = readyFor_->states[static_cast<size_t>(state)];
  return s.clip ? s.clip->length : 1.f;
}

// The state's own speed times its speed parameter, if it names a known one: speed 2 with a
// parameter of 0.5 gives 1. The animator's speed is left out and applied in Update.
float Animator::StateRate(int state) const {
  const AnimatorState& s = readyFor_->states[static_cast<size_t>(state)];
  float rate = s.speed;
  if (!s.speedParameter.empty()) {
    const int p = readyFor_->FindParameter(AnimatorHash(s.speedParameter));
    if (p >= 0) rate *= parameters_[static_cast<size_t>(p)].f;
  }
  return rate;
}

// Keeps counting through loops: 3 seconds into a 2 second clip is 1.5. A clip of no length counts
// as finished. Needs a valid state_.
float Animator::normalizedTime() const {
  const float length = ClipLength(state_);
  return length > 0 ? static_cast<float>(time_ / length) : 1.f;
}

void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  // From a fraction of the clip to seconds: 0.25 of a 2 second clip starts at 0.5.
  time_ = static_cast<double>(normalizedTime) * ClipLength(state);
  justEntered_ = true;
}

// Brings the parameter to a float so one set of comparisons serves each type; a switch counts as 1
// or 0.
bool Animator::Holds(const AnimatorController::Condition& c) const {
  const Parameter& p = parameters_[static_cast<size_t>(c.parameter)];
  float value = 0;
  switch (p.type) {
    case AnimatorParameterType::Float: value = p.f; break;
    case AnimatorParameterType::Int: value = static_cast<float>(p.i); break;
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: value = p.b ? 1.f : 0.f; break;
  }
  switch (c.mode) {
    case AnimatorConditionMode::If: return value != 0;
    case AnimatorConditionMode::IfNot: return value == 0;
    case AnimatorConditionMode::Greater: return value > c.threshold;
    case AnimatorConditionMode::Less: return value < c.threshold;
    case AnimatorConditionMode::Equals: return value == c.threshold;
    case AnimatorConditionMode::NotEqual: return value != c.threshold;
  }
  return false;
}

// Takes the first transition in list order that passes its tests, and at most one per call, so a
// chain of states needs one Update per step.
bool Animator::TakeTransition() {
  const auto transitions = readyFor_->resolvedTransitions();
  for (int pass = 0; pass < 2; ++pass) {  // "Any State" transitions first
    for (const AnimatorController::Transition& t : transitions) {
      if ((pass == 0) != (t.from < 0)) continue;
      if (pass == 1 && t.from != state_) continue;
      // Otherwise an "Any State" transition whose conditions stay true would restart its own
      // target in each Update.
      if (pass == 0 && t.to == state_ && !t.canTransitionToSelf) continue;
      // Compares against the whole time since entry, so with an exit time of 0.9 a looping state
      // may also leave at 1.3.
      if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
      if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); })) continue;
      // Triggers are used up only when the transition is taken; one that fails a test leaves them
      // set for later. Bools keep their value.
      for (const AnimatorController::Condition& c : t.conditions) {
        Parameter& p = parameters_[static_cast<size_t>(c.parameter)];
        if (p.type == AnimatorParameterType::Trigger) p.b = false;
      }
      Enter(t.to, t.offset);
      return true;
    }
  }
  return false;
}

void Animator::Update(float deltaTime) {
  if (!EnsureReady()) return;
  // A Play request takes precedence, and no transition is tested in the same Update.
  if (pending_) {
    Enter(pending_->state, pending_->normalizedTime);
    pending_.reset();
  } else {
    TakeTransition();
  }
  const double from = time_;
  // On the first Update in a state the start time itself counts, so an event at 0 fires; later it
  // was already covered by the previous range.
  const bool includeFrom = justEntered_;
  justEntered_ = false;
  const float rate = std::max(0.f, speed) * StateRate(state_);
  // Time never runs backwards: a negative speed or rate holds the pose. It is a double and is not
  // wrapped, so it can count loops for a long time.
  if (deltaTime > 0 && rate > 0) time_ += static_cast<double>(deltaTime) * rate;

  const AnimatorState& s = readyFor_->states[static_cast<size_t>(state_)];
  if (!s.clip) return;
  const AnimationClip& clip = *s.clip;
  if (isActiveAndEnabled()) {
    const ObjectId self = id();
    const std::shared_ptr<AnimatorController> keep = controller;  // a handler may swap the controller
    FireClipEvents(clip, gameObject(), *this, from, time_, includeFrom, warnedEvents_);
    // A handler may have destroyed this animator or made it prepare another controller; state_ and
    // bindings_ would then no longer match the clip. The resolve comes first because it touches no
    // member.
    if (ObjectTable::Resolve(self) != this || readyFor_ != keep.get()) return;
  }
  ClipBinding& binding = bindings_[static_cast<size_t>(state_)];
  // Bound once per state and clip, on first use, and kept for later visits.
  if (!binding.IsBound(&clip)) binding.Bind(clip, gameObject());
  const double length = clip.length;
  // The place within the clip: at 5 seconds a 2 second clip is sampled at 1 when it loops and at
  // 2, its end, when it does not.
  double at = time_;
  if (clip.loop && length > 0) {
    at = std::fmod(time_, length);
  } else {
    at = std::min(time_, length);
  }
  binding.Sample(static_cast<float>(at));
}

// Reports the current state, or the defaults for another layer or without a state. A pending Play
// does not show until Update has entered it.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer != 0 && layer != -1) return info;
  if (!EnsureReady()) return info;
  const AnimatorState& s = readyFor_->states[static_cast<size_t>(state_)];
  const float rate = StateRate(state_);
  const float length = ClipLength(state_);
  info.nameHash = readyFor_->stateHash(state_);
  info.name = s.name;
  // The playing time at the state's rate: a 2 second clip at rate 2 reports 1. A rate of 0 or less
  // gives the plain length and avoids the division.
  info.length = rate > 0 ? length / rate : length;
  info.normalizedTime = normalizedTime();
  info.speed = rate;
  info.loop = s.clip && s.clip->loop;
  return info;
}

bool Animator::HasState(int layer, int stateHash) const {
  return (layer == 0 || layer == -1) && EnsureReady() && readyFor_->FindState(stateHash) >= 0;
}

}  // namespace engine
