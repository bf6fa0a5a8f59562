#pragma once
// AudioMixer: the engine's own software mixer. The output device pulls blocks of samples from
// Render on its audio thread; the main thread starts, changes and stops voices. A voice plays
// one clip at a pitch (speed) with a gain per ear, once or looping.
//
// Gains and the master gain change smoothly over the next rendered block, and a stopped voice
// fades out over one block, so that changes made once a frame never click. The audio thread
// only marks voices that have ended; Collect frees them on the main thread, so a clip is never
// released on the audio thread.
//
// Thread safety: every member may be called from any thread; one mutex guards the voices and
// is held for one block at most.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace engine {

class AudioClip;

class AudioMixer {
 public:
  static constexpr int kChannels = 2;  // output frames are interleaved left, right
  // Room kept for voices at once. A headless run much faster than real time (a bot, a
  // benchmark) keeps its voices until the device has played them, so it holds far more voices
  // than a player hears at once.
  static constexpr std::size_t kVoicesKept = 256;
  using VoiceId = std::uint32_t;       // 0 never names a voice

  struct VoiceSettings {
    float gainLeft = 1.f;   // 0..1
    float gainRight = 1.f;  // 0..1
    float pitch = 1.f;      // speed: 2 plays an octave up in half the time; 0 holds the voice
    bool loop = false;
  };

  // `sampleRate`: output frames a second. Clips of another rate are resampled as they play.
  explicit AudioMixer(int sampleRate);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  [[nodiscard]] int sampleRate() const { return sampleRate_; }

  // Starts a voice at the clip's beginning; 0 for no clip or an empty one.
  VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
  // Changes a playing voice; a voice that has ended is left alone.
  void Set(VoiceId voice, const VoiceSettings& settings);
  void Stop(VoiceId voice);
  void StopAll();
  // Drops every voice at once, without a fade: for when no output pulls from the mixer.
  void Clear();
  // False once the voice has ended, has been stopped, or never existed.
  [[nodiscard]] bool IsPlaying(VoiceId voice) const;

  // Applies to every voice; 0..1 (values outside are clamped, NaN is ignored).
  void SetMasterGain(float gain);
  [[nodiscard]] float masterGain() const;

  // Frees the voices that have ended. Main thread, once a frame.
  void Collect();
  // Voices held, including ended ones that Collect has not freed yet.
  [[nodiscard]] std::size_t voiceCount() const;

  // Replaces `out` (interleaved stereo, a whole number of frames) with the sum of the voices,
  // clamped to -1..1, and moves every voice on by that many frames.
  void Render(std::span<float> out);

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip frames
    double rateRatio = 1;  // clip frames per output frame at pitch 1
    VoiceSettings settings;
    float gainLeft = 0;   // as reached at the end of the last block
    float gainRight = 0;
    bool stopping = false;
    bool ended = false;
  };

  void RenderVoice(Voice& voice, std::span<float> out, std::size_t frames) const;
  Voice* Find(VoiceId voice);
  [[nodiscard]] const Voice* Find(VoiceId voice) const;

  const int sampleRate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  // Clips of ended voices, dropped by Collect outside the lock; both lists keep their room, so
  // that a game's sounds starting and ending during play allocate nothing.
  std::vector<std::shared_ptr<const AudioClip>> released_;
  VoiceId nextId_ = 1;
  float masterTarget_ = 1.f;
  float masterGain_ = 1.f;  // as reached at the end of the last block
};

}  // namespace engine
