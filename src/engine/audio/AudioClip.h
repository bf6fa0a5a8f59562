#pragma once
// AudioClip: a sound decoded whole into memory as float samples, shared by every source that
// plays it. Clips are immutable once made, so sources and the mixer can hold them freely.
//
// Clips come from sound files under the assets folder (WAV or OGG, read by the audio system's
// output through SDL_mixer and converted to its rate and channel layout), or are made in code
// from samples. Data files refer to a clip by its path, as they do to assets:
//   "clip": {"asset": "sounds/coin.wav"}     or     "clip": "sounds/coin.wav"

#include "engine/data/FieldCodec.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Interleaved samples in -1..1, `channels` (1 or 2) per frame, `frequency` frames a second
  // (8000..192000). Null, with a logged error, when the layout is not one of those.
  [[nodiscard]] static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                                         int frequency);

  // A sound file by its path relative to the assets folder ("sounds/coin.wav"), decoded once
  // per run and shared. Paths are checked as asset paths are: nothing outside the assets folder
  // is read. Null with `error` set when the path is refused, the file is missing or is not a
  // sound the output can decode, or no audio system runs; the second form logs that error
  // (once per path).
  [[nodiscard]] static std::shared_ptr<AudioClip> Load(std::string_view path, std::string& error);
  [[nodiscard]] static std::shared_ptr<AudioClip> Load(std::string_view path);

  // The file name without folder and extension ("coin"), or the name given to Create.
  [[nodiscard]] const std::string& name() const { return name_; }
  // Relative to the assets folder ("sounds/coin.wav"); empty for clips made in code.
  [[nodiscard]] const std::string& path() const { return path_; }

  [[nodiscard]] int channels() const { return channels_; }
  [[nodiscard]] int frequency() const { return frequency_; }
  // Frames (samples per channel).
  [[nodiscard]] std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  // Seconds at pitch 1.
  [[nodiscard]] float length() const { return static_cast<float>(static_cast<double>(frames()) / frequency_); }
  [[nodiscard]] std::span<const float> samples() const { return samples_; }

 private:
  friend class AudioSystem;  // names the clips it decodes from files
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
      : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

  std::string name_;
  std::string path_;
  std::vector<float> samples_;
  int channels_;
  int frequency_;
};

// Clip fields in data files: a path string or {"asset": path}; null is no clip. A clip that
// cannot be loaded is reported at its place in the file and the field stays empty. Include this
// header wherever a Describe lists a clip field.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static bool Read(const Json& value, std::shared_ptr<AudioClip>& out, ReadContext& context);
  static Json Write(const std::shared_ptr<AudioClip>& value);
  static void Copy(const std::shared_ptr<AudioClip>& source, std::shared_ptr<AudioClip>& destination, const RefRemap&) {
    destination = source;
  }
};

}  // namespace engine
