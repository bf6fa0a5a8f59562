/*
 * Turns an animator controller's name-based lists into index tables that can be used without
 * comparing strings. Resolve hashes state and parameter names into arrays parallel to `states` and
 * `parameters`, picks the default state, then translates the usable transitions into indexes. It
 * looks names up through FindState and FindParameter, which read those same arrays, so the hashes
 * must be filled before the transitions are reached. The tables are copies: lists changed later
 * need another Resolve.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/data/Describe.h"
#include "engine/base/Log.h"

#include <cstdint>

namespace engine {

int AnimatorHash(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : name) {
    // The cast keeps bytes from 0x80 up within 0 to 255; where char is signed they would be
    // sign-extended and hash differently than on other platforms.
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);  // modular, as every conversion to a signed type is since C++20
}

void AnimatorParameter::Describe(FieldTable& f) {
  f.Add("name", &AnimatorParameter::name)
      .Add("type", &AnimatorParameter::type)
      .Add("defaultFloat", &AnimatorParameter::defaultFloat)
      .Add("defaultInt", &AnimatorParameter::defaultInt)
      .Add("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Describe(FieldTable& f) {
  f.Add("parameter", &AnimatorCondition::parameter)
      .Add("mode", &AnimatorCondition::mode)
      .Add("threshold", &AnimatorCondition::threshold);
}

void AnimatorState::Describe(FieldTable& f) {
  f.Add("name", &AnimatorState::name)
      .Add("clip", &AnimatorState::clip)
      .Add("speed", &AnimatorState::speed)
      .Add("speedParameter", &AnimatorState::speedParameter);
}

void AnimatorTransition::Describe(FieldTable& f) {
  f.Add("from", &AnimatorTransition::from)
      .Add("to", &AnimatorTransition::to)
      .Add("conditions", &AnimatorTransition::conditions)
      .Add("hasExitTime", &AnimatorTransition::hasExitTime)
      .Add("exitTime", &AnimatorTransition::exitTime)
      .Add("offset", &AnimatorTransition::offset)
      .Add("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorController::Describe(FieldTable& f) {
  f.Add("parameters", &AnimatorController::parameters)
      .Add("defaultState", &AnimatorController::defaultState)
      .Add("states", &AnimatorController::states)
      .Add("transitions", &AnimatorController::transitions);
}

// Returns the first match, so of two states with the same hash the earlier one wins; -1 if none
// matches or Resolve has not run.
int AnimatorController::FindState(int nameHash) const {
  for (size_t i = 0; i < stateHashes_.size(); ++i) {
    if (stateHashes_[i] == nameHash) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
  for (size_t i = 0; i < parameterHashes_.size(); ++i) {
    if (parameterHashes_[i] == nameHash) return static_cast<int>(i);
  }
  return -1;
}

void AnimatorController::Resolve() {
  const std::string where = path().empty() ? "animator controller" : path();
  stateHashes_.clear();
  parameterHashes_.clear();
  resolved_.clear();
  for (size_t i = 0; i < states.size(); ++i) {
    AnimatorState& s = states[i];
    const int hash = AnimatorHash(s.name);
    // Hash i is pushed at the end of the pass, so FindState sees just the states before i and a
    // hit means an earlier duplicate.
    if (s.name.empty() || s.name == kAnyState || FindState(hash) >= 0) {
      Log::Error("{}: states[{}].name: '{}' is empty, reserved or used twice; the state keeps it but cannot be found by it",
                 where, i, s.name);
    }
    // Negated so that NaN, for which >= is false, is reset to 0 along with negative speeds.
    if (!(s.speed >= 0)) {
      Log::Error("{}: states[{}].speed: a state's speed is 0 or more, found {}", where, i, s.speed);
      s.speed = 0;
    }
    // Pushed even for a rejected name: position i here must stay the index of states[i].
    stateHashes_.push_back(hash);
  }
  for (const AnimatorParameter& p : parameters) parameterHashes_.push_back(AnimatorHash(p.name));

  // The first state also remains the default when defaultState names an unknown one; -1 means
  // there are no states.
  defaultIndex_ = states.empty() ? -1 : 0;
  if (!defaultState.empty()) {
    const int found = FindState(AnimatorHash(defaultState));
    if (found < 0) {
      Log::Error("{}: defaultState: no state '{}'", where, defaultState);
    } else {
      defaultIndex_ = found;
    }
  }

  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    Transition resolved{-1, -1, {}, t.hasExitTime, t.exitTime, t.offset, t.canTransitionToSelf};
    if (t.from != kAnyState) {
      resolved.from = FindState(AnimatorHash(t.from));
      if (resolved.from < 0) {
        Log::Error("{}: transitions[{}].from: no state '{}'", where, i, t.from);
        continue;
      }
    }
    resolved.to = FindState(AnimatorHash(t.to));
    if (resolved.to < 0) {
      Log::Error("{}: transitions[{}].to: no state '{}'", where, i, t.to);
      continue;
    }
    bool usable = true;
    for (size_t k = 0; k < t.conditions.size(); ++k) {
      const AnimatorCondition& c = t.conditions[k];
      const int parameter = FindParameter(AnimatorHash(c.parameter));
      if (parameter < 0) {
        Log::Error("{}: transitions[{}].conditions[{}].parameter: no parameter '{}'", where, i, k, c.parameter);
        // The whole transition is dropped, since losing one condition would make it easier to take
        // than written. The flag is needed because `continue` in here would merely go on to the
        // next condition.
        usable = false;
        break;
      }
      resolved.conditions.push_back({parameter, c.mode, c.threshold});
    }
    if (!usable) continue;
    if (resolved.conditions.empty() && !resolved.hasExitTime) {
      Log::Error("{}: transitions[{}]: a transition needs conditions or an exit time", where, i);
      continue;
    }
    // File order, which decides priority, is kept, but indexes shift after a drop: if
    // transitions[0] fails, transitions[1] becomes resolved_[0].
    resolved_.push_back(std::move(resolved));
  }
}

}  // namespace engine
