#pragma once
// AnimatorController: the state machine an Animator plays, as an asset. One layer (layer 0).
//
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "Fire", "type": "Trigger"}, {"name": "Speed", "type": "Float"}],
//     "defaultState": "Idle",
//     "states": [{"name": "Idle", "clip": "animations/CannonIdle.asset.json"},
//                {"name": "Fire", "clip": "animations/CannonFire.asset.json", "speed": 1.5}],
//     "transitions": [
//       {"from": "Idle", "to": "Fire", "conditions": [{"parameter": "Fire", "mode": "If"}]},
//       {"from": "Any State", "to": "Idle", "conditions": [{"parameter": "Idle", "mode": "If"}]},
//       {"from": "Land", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}}
//
// Transitions are instant. They are tried at the start of each animator update, those from
// "Any State" first, then those of the current state, in file order; the first whose conditions
// all hold (and whose exit time, in normalised time of the current state, has passed) is taken,
// and the triggers it tested are reset. Conditions: If / IfNot (bool or trigger set or not),
// Greater / Less (float or int against `threshold`), Equals / NotEqual (int or float). A state
// without a clip lasts one second. `speedParameter` names a float parameter that multiplies the
// state's speed.

#include "engine/data/Asset.h"
#include "engine/data/EnumNames.h"
#include "engine/animation/AnimationClip.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct EnumNames<AnimatorParameterType> {
  using E = AnimatorParameterType;
  static constexpr std::array<std::pair<E, std::string_view>, 4> entries{
      {{E::Float, "Float"}, {E::Int, "Int"}, {E::Bool, "Bool"}, {E::Trigger, "Trigger"}}};
};

template <>
struct EnumNames<AnimatorConditionMode> {
  using E = AnimatorConditionMode;
  static constexpr std::array<std::pair<E, std::string_view>, 6> entries{{{E::If, "If"},
                                                                          {E::IfNot, "IfNot"},
                                                                          {E::Greater, "Greater"},
                                                                          {E::Less, "Less"},
                                                                          {E::Equals, "Equals"},
                                                                          {E::NotEqual, "NotEqual"}}};
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  static void Describe(FieldTable& f);
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  static void Describe(FieldTable& f);
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1;             // multiplies the clip's speed; 0 or more
  std::string speedParameter;  // empty: none
  static void Describe(FieldTable& f);
};

struct AnimatorTransition {
  std::string from;  // a state, or "Any State"
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;       // normalised time of the state being left
  float offset = 0;         // normalised time the new state starts at
  bool canTransitionToSelf = true;  // "Any State" transitions into the current state restart it
  static void Describe(FieldTable& f);
};

class AnimatorController : public Asset {
 public:
  static constexpr std::string_view TypeName = "AnimatorController";
  static constexpr std::string_view kAnyState = "Any State";
  static void Describe(FieldTable& f);

  std::vector<AnimatorParameter> parameters;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  struct Condition {
    int parameter;  // index into parameters
    AnimatorConditionMode mode;
    float threshold;
  };
  struct Transition {
    int from;  // state index, -1 for any state
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    float offset;
    bool canTransitionToSelf;
  };

  // Checks the lists and resolves names to indexes; problems are logged and the transition or
  // condition concerned left out. Runs after loading; a controller built in code calls it once
  // its lists are filled.
  void Resolve();
  void OnLoaded() override { Resolve(); }

  [[nodiscard]] std::span<const Transition> resolvedTransitions() const { return resolved_; }
  [[nodiscard]] int defaultStateIndex() const { return defaultIndex_; }
  [[nodiscard]] int FindState(int nameHash) const;
  [[nodiscard]] int FindParameter(int nameHash) const;
  [[nodiscard]] int stateHash(int state) const { return stateHashes_[static_cast<size_t>(state)]; }
  [[nodiscard]] int parameterHash(int parameter) const { return parameterHashes_[static_cast<size_t>(parameter)]; }

 private:
  std::vector<Transition> resolved_;
  std::vector<int> stateHashes_;
  std::vector<int> parameterHashes_;
  int defaultIndex_ = -1;
};

// The hash by which animators find states and parameters ("Fire" -> the same number every run).
[[nodiscard]] int AnimatorHash(std::string_view name);

}  // namespace engine
