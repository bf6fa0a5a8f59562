#pragma once
// AudioSystem: the engine's sound. It owns the software mixer, the audio output, the clips
// loaded from files and the master volume, and once a frame (the Animate step, on real time)
// moves every playing source on and hands its gains and pitch to the mixer.
//
// How the pieces fit: AudioSource components register here while enabled; each playing source
// has a voice in the AudioMixer; the output (SDL_mixer, in backend/) pulls mixed blocks from
// the mixer on its own thread. Playing state (isPlaying, time) is kept by the sources on the
// engine's clock, so it is the same with a device, on the silent output and in tests.
//
// The output opens on first need (the first clip decoded or played), so an engine that plays
// nothing never touches an audio device. When no device opens, the system falls back to SDL's
// dummy driver, once, with a warning: everything runs and times as usual and nothing is heard.
// Only if even that fails is the output unavailable: sound files cannot be decoded then, and
// sources still play, silently, on the engine's clock. Offline, no device pulls the mixer and
// the caller renders it (tests that listen to what plays, recording).

#include "engine/audio/AudioMixer.h"
#include "engine/base/Subsystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class AudioDevice;

enum class AudioOutput {
  Closed,       // not opened yet (nothing has needed it) or closed
  Device,       // a real device plays the sound
  Silent,       // SDL's dummy driver: runs and times as a device does, heard by no one
  Offline,      // the silent output decodes, and the caller renders the mixer itself
  Unavailable,  // no output at all: no sound file can be decoded
};

struct AudioOutputSettings {
  std::string driver;          // SDL audio driver; empty: SDL_AUDIODRIVER, else SDL's first that works
  bool silentFallback = true;  // when that gives no device, run on the silent output
  // No device pulls the mixer: the caller calls mixer().Render for the samples (tests that
  // listen to what plays, recording to a file). Opens SDL's dummy driver, whatever `driver` says.
  bool offline = false;
};

class AudioSystem final : public Subsystem {
 public:
  static constexpr int kSampleRate = 48000;  // the mixer's and the output's frames a second

  // The device the mixed sound goes to (the engine gives SDL_mixer's, backend/MixerOutput.h).
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The running engine's audio system; TryCurrent is null when none runs.
  [[nodiscard]] static AudioSystem& Current();
  [[nodiscard]] static AudioSystem* TryCurrent() { return current_; }

  // Opens (or reopens) the output. Clips already loaded stay usable; sounds playing at the time
  // go on unheard until played again. True unless the output is unavailable.
  bool OpenOutput(const AudioOutputSettings& settings = {});
  void CloseOutput();
  [[nodiscard]] AudioOutput output() const { return output_; }
  // The SDL driver in use ("pulseaudio", "dummy", ...); empty unless the output is open.
  [[nodiscard]] const std::string& outputDriver() const;

  // 0..1, applied to every source (AudioListener::volume is the same value).
  [[nodiscard]] float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);

  // See AudioClip::Load. The second form logs a failure once per path and run: callers ask
  // for the same missing sound at every play.
  [[nodiscard]] std::shared_ptr<AudioClip> LoadClip(std::string_view path, std::string& error);
  [[nodiscard]] std::shared_ptr<AudioClip> LoadClip(std::string_view path);

  // The listener 3D sources are heard from; null when none is enabled.
  [[nodiscard]] AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
  // Offline, a test or a recorder renders it; otherwise the output's thread does.
  [[nodiscard]] AudioMixer& mixer() { return mixer_; }

  // Step 5 of the frame, on real time: sound goes on while the game's time scale is 0.
  void Animate(float deltaTime, float unscaledDeltaTime) override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct ClipEntry {
    std::shared_ptr<AudioClip> clip;  // null when loading failed
    std::string error;
  };

  // Opens the output when nothing has opened it yet; true when voices can be heard or timed.
  bool EnsureOutput();
  // A voice for a source, when an output renders; 0 otherwise.
  AudioMixer::VoiceId StartVoice(const std::shared_ptr<AudioClip>& clip, const AudioMixer::VoiceSettings& settings);
  [[nodiscard]] AudioMixer* RenderingMixer();

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Register(AudioListener& listener);
  void Unregister(AudioListener& listener);

  static AudioSystem* current_;

  AudioMixer mixer_{kSampleRate};
  std::unique_ptr<AudioDevice> device_;
  AudioOutput output_ = AudioOutput::Closed;
  float masterVolume_ = 1.f;
  std::unordered_map<std::string, ClipEntry> clips_;  // by path relative to the assets folder
  std::unordered_set<std::string> reported_;         // failures already logged
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
};

}  // namespace engine
