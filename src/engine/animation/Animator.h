#pragma once
// Animator: plays an AnimatorController's state machine on its object. Each frame (step 5 of
// the frame loop, through the AnimationSystem) it takes a pending Play or a transition, advances
// the current state's clip by the frame time times its speeds, fires the clip events passed on
// the way, and writes the clip's pose. A disabled animator (or one on an inactive object) is not
// advanced: its pose stays where it was and it fires no events; enabling it again goes on from
// there.
//
//   {"type": "Animator", "fields": {"controller": "animations/Cannon.asset.json"}}
//
// Play and transitions take effect at the animator's next update: read the current state right
// after Play by calling Update(0) first.

#include "engine/data/EnumNames.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipBinding.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode : uint8_t {
  Normal,        // game time: stands still while the time scale is 0
  UnscaledTime,  // real time: user interfaces that animate while the game is paused
};

template <>
struct EnumNames<AnimatorUpdateMode> {
  static constexpr std::array<std::pair<AnimatorUpdateMode, std::string_view>, 2> entries{
      {{AnimatorUpdateMode::Normal, "Normal"}, {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}}};
};

struct AnimatorStateInfo {
  int nameHash = 0;
  std::string_view name;     // valid while the controller is
  float length = 0;          // seconds of one pass at speed 1 of the animator (clip length / state speed)
  float normalizedTime = 0;  // passes played: 0.5 is half way through the first, 2.25 a quarter into the third
  float speed = 1;           // the state's speed (with its speed parameter)
  bool loop = false;
  [[nodiscard]] bool IsName(std::string_view stateName) const;
};

class Animator : public Component {
 public:
  static constexpr std::string_view TypeName = "Animator";
  static void Describe(FieldTable& f);

  std::shared_ptr<AnimatorController> controller;
  float speed = 1.f;  // multiplies every state's speed; 0 or more
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  [[nodiscard]] static int StringToHash(std::string_view name) { return AnimatorHash(name); }

  // Parameters by name or by hash. An unknown name is logged once and ignored (getters give 0).
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  [[nodiscard]] bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  [[nodiscard]] bool GetBool(int id) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  [[nodiscard]] float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  [[nodiscard]] float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  [[nodiscard]] int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  [[nodiscard]] int GetInteger(int id) const;

  // Plays a state from `normalizedTime` (0 its start, 1 its end) at the next update. `layer`: 0,
  // or -1 for the first layer (the only one). An unknown state is logged and ignored.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  void Play(int stateHash, int layer = -1, float normalizedTime = 0);

  // Advances by `deltaTime` seconds now (0 takes a pending Play or transition and writes the
  // pose without moving). The frame loop calls this for enabled animators; call it yourself to
  // see a Play's effect at once.
  void Update(float deltaTime);

  [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  [[nodiscard]] bool HasState(int layer, int stateHash) const;
  [[nodiscard]] int layerCount() const { return 1; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Parameter {
    AnimatorParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Pending {
    int state;
    float normalizedTime;
  };

  bool EnsureReady() const;
  Parameter* FindParameter(int id, AnimatorParameterType wanted, const char* operation) const;
  void Enter(int state, float normalizedTime);
  bool TakeTransition();
  [[nodiscard]] bool Holds(const AnimatorController::Condition& c) const;
  [[nodiscard]] float ClipLength(int state) const;
  [[nodiscard]] float StateRate(int state) const;
  [[nodiscard]] float normalizedTime() const;
  void WarnOnce(int key, const std::string& message) const;

  // Runtime state, built from the controller on first use (and again if the controller changes).
  mutable const AnimatorController* readyFor_ = nullptr;
  mutable std::vector<Parameter> parameters_;
  mutable std::vector<ClipBinding> bindings_;  // per state, bound when first played
  mutable int state_ = -1;
  mutable double time_ = 0;  // clip seconds into the current state, over all passes
  mutable bool justEntered_ = false;
  std::optional<Pending> pending_;
  mutable std::vector<int> warnedKeys_;
  std::vector<std::string> warnedEvents_;
};

}  // namespace engine
