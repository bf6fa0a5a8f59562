#pragma once
// ClipPlayer: plays named clips on its object, one at a time, without a state machine (the
// show and hide animations of user interface panels). A clip's name is its file name without
// the extension ("PanelShow" for animations/PanelShow.asset.json), or the name it was added
// under.
//
//   {"type": "ClipPlayer", "fields": {"clips": ["animations/PanelShow.asset.json",
//    "animations/PanelHide.asset.json"], "playAutomatically": false, "updateMode": "UnscaledTime"}}
//
// A clip that does not loop stops at its end and keeps its last pose. Like Animator, a disabled
// player is not advanced and fires no events.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipBinding.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ClipPlayer;

// The playback of one clip of a player. Pointers to it stay valid until the player's clip list
// changes (AddClip).
class ClipState {
 public:
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const AnimationClip& clip() const { return *clip_; }
  [[nodiscard]] float length() const { return clip_->length; }  // seconds at speed 1
  [[nodiscard]] bool playing() const { return playing_; }
  [[nodiscard]] float time() const { return static_cast<float>(time_); }
  [[nodiscard]] float normalizedTime() const;
  // Moving the playhead fires no events on the way.
  void SetTime(float seconds);
  void SetNormalizedTime(float normalizedTime);

  float speed = 1.f;  // 0 or more

 private:
  friend class ClipPlayer;
  std::string name_;
  std::shared_ptr<AnimationClip> clip_;
  double time_ = 0;
  bool playing_ = false;
  bool justStarted_ = false;
  ClipBinding binding_;
};

class ClipPlayer : public Component {
 public:
  static constexpr std::string_view TypeName = "ClipPlayer";
  static void Describe(FieldTable& f);

  std::vector<std::shared_ptr<AnimationClip>> clips;
  std::shared_ptr<AnimationClip> clip;  // the default clip (Play() and playAutomatically); also playable by name
  bool playAutomatically = true;        // plays the default clip when it starts
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Plays the clip from its start (or goes on, if it is already playing) and stops the others.
  // Null, with a log line, when there is no clip of that name.
  ClipState* Play(std::string_view name);
  bool Play();
  void Stop();
  void Stop(std::string_view name);
  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] bool IsPlaying(std::string_view name) const;

  // The playback state of a clip; null when there is none of that name.
  [[nodiscard]] ClipState* State(std::string_view name);
  // Seconds of the clip at speed 1; 0 when there is none of that name.
  [[nodiscard]] float GetClipLength(std::string_view name);
  [[nodiscard]] int clipCount();
  void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);

  // Advances the playing clip by `deltaTime` seconds (the frame loop does this each frame).
  void Update(float deltaTime);
  // Writes the playing clip's pose at its current time, now.
  void Sample();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void BuildStates();
  void SampleState(ClipState& state);

  std::vector<ClipState> states_;
  size_t builtFrom_ = SIZE_MAX;  // the clip count the states were built from
  std::vector<std::string> warnedEvents_;
};

}  // namespace engine
