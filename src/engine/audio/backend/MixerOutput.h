#pragma once
// MixerOutput: the audio device, opened through SDL_mixer, and the decoding of sound files.
// The device pulls its samples from an AudioMixer (float stereo at the mixer's rate); SDL
// converts them to whatever the hardware wants. The only file that includes SDL_mixer.

#include "engine/audio/AudioMixer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct DecodedSound {
  std::vector<float> samples;  // interleaved stereo at the output's rate
  int channels = 0;
  int frequency = 0;
};

class MixerOutput {
 public:
  MixerOutput() = default;
  ~MixerOutput();
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  // Opens the device on SDL's audio driver `driver` (empty: SDL_AUDIODRIVER, else the first
  // that works) for float stereo at `sampleRate`, and starts pulling from `mixer` unless it is
  // null. False with `error` set when no device opens. At most one output is open in the process.
  bool Open(const std::string& driver, AudioMixer* mixer, int sampleRate, std::string& error);
  void Close();
  [[nodiscard]] bool IsOpen() const { return open_; }
  // The driver in use ("pulseaudio", "alsa", "dummy", ...); empty while closed.
  [[nodiscard]] const std::string& driver() const { return driver_; }

  // Decodes a whole WAV or OGG file to the output's format. Needs an open output. False with
  // `error` (without the file's name) when the file cannot be decoded.
  bool Decode(const std::filesystem::path& file, DecodedSound& out, std::string& error) const;

 private:
  bool open_ = false;
  bool oggDecoder_ = false;
  std::string driver_;
};

}  // namespace engine
