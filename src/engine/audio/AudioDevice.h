#pragma once
// AudioDevice: where the AudioSystem's mixed sound goes, and how sound files are decoded to its
// format. The engine installs the SDL_mixer one (backend/MixerOutput.h) when it starts; tests may
// hand the system another.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

struct DecodedSound {
  std::vector<float> samples;  // interleaved stereo at the output's rate
  int channels = 0;
  int frequency = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Opens the device on the audio driver `driver` (empty: the platform's choice) for float stereo
  // at `sampleRate`, and starts pulling from `mixer` unless it is null. False with `error` set
  // when no device opens.
  virtual bool Open(const std::string& driver, AudioMixer* mixer, int sampleRate, std::string& error) = 0;
  virtual void Close() = 0;
  [[nodiscard]] virtual bool isOpen() const = 0;
  // The driver in use ("pulseaudio", "alsa", "dummy", ...); empty while closed.
  [[nodiscard]] virtual const std::string& driver() const = 0;
  // Decodes a whole WAV or OGG file's bytes to the output's format. Needs an open output. False
  // with `error` (without the file's name) when they cannot be decoded.
  virtual bool Decode(std::span<const uint8_t> file, DecodedSound& out, std::string& error) const = 0;
};

}  // namespace engine
