/*
 * Makes clips from samples or sound files, and reads and writes clip fields in data files. Samples
 * handed to Create are checked and wrapped directly, while a path goes through Load to the running
 * AudioSystem. The field codec's Read uses the Load that hands back its error, so that a failure
 * is reported through the ReadContext.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
  if (channels != 1 && channels != 2) {
    Log::Error("Audio clip '{}': {} channels; a clip has 1 or 2.", name, channels);
    return nullptr;
  }
  if (frequency < 8000 || frequency > 192000) {
    Log::Error("Audio clip '{}': {} frames a second; a clip has 8000 to 192000.", name, frequency);
    return nullptr;
  }
  // The channel check above must stay first, as it keeps this divisor from being 0. Five samples
  // in 2 channels leave a remainder of 1 and are refused; an empty vector passes and gives a clip
  // of 0 frames.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Error("Audio clip '{}': {} samples do not make whole frames of {} channels.", name, samples.size(), channels);
    return nullptr;
  }
  // std::make_shared cannot reach the private constructor, hence the plain new.
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path, std::string& error) {
  AudioSystem* system = AudioSystem::TryCurrent();
  if (system == nullptr) {
    error = "'" + std::string(path) + "': no audio system runs to load it";
    return nullptr;
  }
  return system->LoadClip(path, error);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  AudioSystem* system = AudioSystem::TryCurrent();
  if (system == nullptr) {
    Log::Error("Audio clip not loaded: '{}': no audio system runs to load it", path);
    return nullptr;
  }
  return system->LoadClip(path);
}

bool FieldCodec<std::shared_ptr<AudioClip>>::Read(const Json& value, std::shared_ptr<AudioClip>& out,
                                                  ReadContext& context) {
  if (value.is_null()) {
    out.reset();
    return true;
  }
  std::string path;
  if (value.is_string()) {
    path = value.get<std::string>();
  } else if (value.is_object() && value.contains("asset") && value["asset"].is_string()) {
    path = value["asset"].get<std::string>();
  } else {
    return context.Fail("expected a sound file {\"asset\": \"sounds/NAME.wav\"}, found " + JsonKind(value));
  }
  std::string error;
  std::shared_ptr<AudioClip> clip = AudioClip::Load(path, error);
  if (!clip) return context.Fail(error);
  // Assigned after the load has succeeded, so a failed read leaves the field's earlier value in
  // place.
  out = std::move(clip);
  return true;
}

Json FieldCodec<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& value) {
  // A clip made in code has no file to name.
  if (!value || value->path().empty()) return nullptr;
  return Json{{"asset", value->path()}};
}

}  // namespace engine
