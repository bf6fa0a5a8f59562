#pragma once
// AudioModule: the template's sound service (NaloTemplate.Audio). It keeps the player's sound
// switch in the stored preferences ("AudioEnabled"), sets the master volume at once or with a
// fade, plays one-shot and looping clips in 2D or at a point in 3D on pooled sources, and plays
// the menus' three button clicks.
//
//   audio.Play2DClip(coin, false);                     // back in the pool once it has played
//   auto loop = audio.Play3DClip(hum, position, true); // the caller's until audio.Pool(loop)
//   audio.SetVolume(0.3f, 0.5f);                       // a fade over half a second, in real time
//
// Sources are "ReusableAudioSource" objects at the top level of the active scene, so a scene
// load destroys them and the pool drops them as they come up. A one-shot's source goes back to
// the pool through a WaitForClipAnimation job once the clip's length has passed in real time
// (pitch aside): a caller that keeps the returned source must not use it after that, since
// another play may reuse it.
//
// The switch wins over SetVolume: while it is off every volume asked for becomes 0, and
// switching ends a running fade, so switching off stays silent.
//
// Example configuration, as the template's root carries the module:
//   {"type": "AudioModule", "fields": {"ButtonClickSoundEnabled": true,
//     "neutralButtonClick": "sounds/click.wav", "positiveButtonClick": "sounds/click_positive.wav",
//     "negativeButtonClick": "sounds/click_negative.wav"}}

#include "core/SimplePool.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/Describe.h"
#include "engine/base/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "animation/IAnimationJob.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class AudioSource;
}

namespace nalo {

class AudioModule : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "AudioModule";
  static constexpr std::string_view AUDIO_ENABLED_KEY = "AudioEnabled";
  // The id of the master volume's fade.
  static constexpr std::string_view VOLUME_FADE_ID = "VolumeFade";
  static void Describe(engine::FieldTable& f) {
    f.Add("ButtonClickSoundEnabled", &AudioModule::ButtonClickSoundEnabled)
        .Add("neutralButtonClick", &AudioModule::neutralButtonClick)
        .Add("positiveButtonClick", &AudioModule::positiveButtonClick)
        .Add("negativeButtonClick", &AudioModule::negativeButtonClick);
  }

  enum class ButtonState { Neutral = 0, Positive = 1, Negative = 2 };

  // Gives a one-shot's source back to the pool of NaloTemplate.Audio once the clip's length has
  // passed. Run by AnimationSystem<WaitForClipAnimation> in real time.
  class WaitForClipAnimation final : public IAnimationJob {
   public:
    void Initialize(engine::AudioSource* source);
    bool Execute(float deltaTime) override;
    [[nodiscard]] bool CheckAnimatedObject(const engine::Object* animatedObject) const override;
    [[nodiscard]] bool IsValid() const override;
    void Clear() override;

   private:
    engine::Ref<engine::AudioSource> audioSource;
    float delay = 0.f;  // seconds: the clip's length
    float t = 0.f;      // seconds since the job started
  };

  // The module that finished one-shots return their sources to: NaloTemplate.Audio. Until the
  // template's facade publishes its modules, whoever makes the module publishes it here.
  static void Publish(AudioModule* module);
  [[nodiscard]] static AudioModule* Published();

  // The player's sound switch: on unless the stored value is other than 1. Read from the stored
  // preferences once; writing it sets the master volume to 1 or 0 (ending a fade and replacing
  // any level SetVolume gave), stores 1 or 0 and writes the preferences to disk at once.
  [[nodiscard]] bool AudioEnabled();
  void SetAudioEnabled(bool value);

  // The master volume, 0..1: at once when `fadeDuration` <= 0, else a quadratic ease-in over
  // that many seconds of real time. While the switch is off the target is 0. Asking for the
  // volume it has leaves a running fade alone; anything else ends it first.
  void SetVolume(float value, float fadeDuration = 0.f);

  // Plays `clip` on a pooled source (2D, or 3D at `position`) and returns the source; empty for
  // an empty clip. A looping clip's source stays out of the pool until given back with Pool.
  engine::Ref<engine::AudioSource> Play2DClip(const std::shared_ptr<engine::AudioClip>& clip, bool isLooping,
                                              float pitch = 1.f);
  engine::Ref<engine::AudioSource> Play3DClip(const std::shared_ptr<engine::AudioClip>& clip,
                                              const glm::vec3& position, bool isLooping, float pitch = 1.f);

  // The click of a menu button; silent while the switch or ButtonClickSoundEnabled is off, and
  // for a missing clip or a state outside the three.
  void PlayButtonClickAudio(ButtonState buttonState);
  // Told of every PlayButtonClickAudio, heard or silent: which click a button asked for is part
  // of the menus' behaviour, while whether it sounds is the player's choice.
  engine::Signal<ButtonState> ButtonClickRequested;

  // A source for a caller that plays it itself, until it gives it back with Pool.
  engine::Ref<engine::AudioSource> FetchAudioSource();
  void Pool(engine::Ref<engine::AudioSource> audioSource);

  // When false, PlayButtonClickAudio is silent. The level lifecycle turns it off at its start.
  bool ButtonClickSoundEnabled = true;

 protected:
  // Makes the pool (one source at once) and sets the master volume from the switch.
  void OnCreate() override;

 private:
  engine::Ref<engine::AudioSource> PlayClip(const std::shared_ptr<engine::AudioClip>& clip, bool isLooping,
                                            float pitch, float spatialBlend, const glm::vec3* position);

  std::shared_ptr<engine::AudioClip> neutralButtonClick;   // ButtonState::Neutral
  std::shared_ptr<engine::AudioClip> positiveButtonClick;  // ButtonState::Positive
  std::shared_ptr<engine::AudioClip> negativeButtonClick;  // ButtonState::Negative
  // Made at creation: it makes its sources in the live scene.
  std::optional<SimplePool<engine::Ref<engine::AudioSource>>> audioSources;
  std::optional<bool> audioEnabled;  // the switch as read or last written
};

}  // namespace nalo
