#pragma once
// MixerOutput: the audio device, opened through SDL_mixer, and the decoding of sound files.
// The device pulls its samples from an AudioMixer (float stereo at the mixer's rate); SDL
// converts them to whatever the hardware wants. The only file that includes SDL_mixer.

#include "engine/audio/AudioDevice.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class MixerOutput final : public AudioDevice {
 public:
  MixerOutput() = default;
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  // An empty `driver` is SDL_AUDIODRIVER, else SDL's first that works. At most one output is
  // open in the process.
  bool Open(const std::string& driver, AudioMixer* mixer, int sampleRate, std::string& error) override;
  void Close() override;
  [[nodiscard]] bool isOpen() const override { return open_; }
  [[nodiscard]] const std::string& driver() const override { return driver_; }
  bool Decode(std::span<const uint8_t> file, DecodedSound& out, std::string& error) const override;

 private:
  bool open_ = false;
  bool oggDecoder_ = false;
  std::string driver_;
};

}  // namespace engine
