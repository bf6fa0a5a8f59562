#pragma once
// AudioSource: a component that plays clips, in 2D (the same in both ears, wherever it is) or
// in 3D (placed at its object, rolling off with its distance from the listener), or a blend.
//
//   source->clip = coin;  source->loop = false;  source->pitch = 1.2f;  source->Play();
//
// Its fields are read every frame, so a change of volume, pitch, loop, blend or distances is
// heard while it plays. Assigning another clip while the source plays stops it.
//
// Playing follows the engine's real time (unscaled: sound goes on while the game's time scale is
// 0): a clip that does not loop stops playing once its length divided by the pitch has passed,
// whether or not an audio device is open, so game code can rely on isPlaying() the same way in
// a window, on the silent output and in tests.

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class AudioListener;
class AudioSystem;

class AudioSource final : public Component {
 public:
  static constexpr std::string_view TypeName = "AudioSource";
  static void Describe(FieldTable& fields);

  AudioSource() = default;
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1.f;   // 0..1, before the master volume
  float pitch = 1.f;    // playback speed, 0..8: 2 plays an octave up in half the time
  bool loop = false;
  bool mute = false;    // plays on, unheard
  bool playOnAwake = true;  // plays `clip` each time the source becomes enabled and active
  float spatialBlend = 0.f;  // 0: 2D, 1: fully 3D
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1.f;    // units: full volume up to here
  float maxDistance = 500.f;  // units: where the roll-off ends (see AudioRolloffMode)

  // Plays `clip` from its start (again, if it was playing). Needs an enabled source on an
  // active object and a clip; otherwise logs a warning and does nothing.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // Plays another clip once over whatever this source plays, at volume × volumeScale, with the
  // source's pitch and placement; `clip` and the source's own playing are left alone.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.f);

  // True while the clip or any one-shot of this source plays.
  [[nodiscard]] bool isPlaying() const { return playing_ || !oneShots_.empty(); }
  // Seconds into the clip (at pitch 1 this is the time since Play); 0 when not playing.
  [[nodiscard]] float time() const { return playing_ ? static_cast<float>(time_) : 0.f; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;

  struct Ears {
    glm::vec3 position{0.f};
    glm::vec3 right{1.f, 0.f, 0.f};
  };
  struct OneShot {
    AudioMixer::VoiceId voice = 0;
    double remaining = 0;  // seconds of the clip still to play at pitch 1
    float volumeScale = 1.f;
  };
  // A source never holds more one-shots than this; a new one beyond it replaces the oldest.
  static constexpr std::size_t kMaxOneShots = 16;

  // Once a frame, from the audio system: moves playing on by `seconds` of real time and hands
  // the current gains and pitch to the voices.
  void Advance(double seconds, const Ears& ears, AudioMixer* mixer);
  // Where 3D sound is heard from: the listener, else the origin facing +z.
  [[nodiscard]] static Ears EarsOf(const AudioListener* listener);
  [[nodiscard]] AudioMixer::VoiceSettings VoiceFor(float volumeScale, const Ears& ears) const;
  [[nodiscard]] bool CanPlay(std::string_view what) const;
  void StopVoices();

  AudioSystem* system_ = nullptr;  // set while registered with it
  std::shared_ptr<AudioClip> playingClip_;
  AudioMixer::VoiceId voice_ = 0;
  double time_ = 0;
  bool playing_ = false;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
