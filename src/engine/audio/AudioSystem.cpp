/*
 * Opens the output on demand, loads and caches clips, and moves the registered sources on each
 * frame. LoadClip turns a path into a key, answers from the cache when it can, and otherwise
 * checks the file's bytes before the output's device decodes them. Sources and listeners are held
 * as raw pointers, and the system_ pointer in each says whether it is in a list. Sources advance
 * whether or not a device is open, but they get the mixer only while one is.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundFileCheck.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonFile.h"
#include "engine/base/FileRead.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Clips are decoded whole into memory (about 10 times the size of an OGG file): longer music
// would need streaming, which the game does not use.
constexpr std::uintmax_t kMaxSoundFileBytes = 16u << 20;

// The extension is compared in lower case, so "Coin.WAV" passes. The lambda takes unsigned char
// because std::tolower is undefined for negative values.
bool IsSoundFile(const std::string& key) {
  std::string extension = fs::path(key).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".wav" || extension == ".ogg";
}

// The span points into read.bytes, so it is valid only while `read` lives unchanged.
std::span<const uint8_t> BytesOf(const FileRead& read) {
  return {reinterpret_cast<const uint8_t*>(read.bytes.data()), read.bytes.size()};
}

std::string ReadProblem(FileProblem problem) {
  switch (problem) {
    case FileProblem::Missing:
      return "no such file";
    case FileProblem::Directory:
    case FileProblem::NotRegular:
      return "not a file";
    case FileProblem::TooLarge:
      // The shift turns bytes into MB: 16777216 >> 20 is 16.
      return "larger than " + std::to_string(kMaxSoundFileBytes >> 20) + " MB, too long for a clip";
    case FileProblem::CannotOpen:
    case FileProblem::CannotRead:
    case FileProblem::None:
      break;
  }
  return "cannot be read";
}

}  // namespace

AudioSystem* AudioSystem::current_ = nullptr;

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  assert(device_ && "an AudioSystem plays on a device");
  assert(current_ == nullptr && "only one AudioSystem exists at a time");
  current_ = this;
}

AudioSystem::~AudioSystem() {
  // Sources outliving the system (freed later by their owner) must not call back into it.
  for (AudioSource* source : sources_) source->system_ = nullptr;
  for (AudioListener* listener : listeners_) listener->system_ = nullptr;
  // Closed while mixer_ still exists, because the device's thread may be pulling blocks from it
  // until then.
  device_->Close();
  if (current_ == this) current_ = nullptr;
}

// Needs a live system; TryCurrent is the form for callers that may run without one.
AudioSystem& AudioSystem::Current() {
  assert(current_ != nullptr && "no AudioSystem exists");
  return *current_;
}

// Tries the requested output, then the dummy driver if silentFallback allows it. When both fail,
// output_ becomes Unavailable rather than Closed, so EnsureOutput does not try again by itself; it
// takes another OpenOutput call, or a CloseOutput first.
bool AudioSystem::OpenOutput(const AudioOutputSettings& settings) {
  CloseOutput();
  std::string error;
  if (settings.offline) {
    // With a null mixer the device installs no pull hook, so it serves for decoding and leaves
    // Render to the caller.
    if (device_->Open("dummy", nullptr, mixer_.sampleRate(), error)) {
      output_ = AudioOutput::Offline;
      return true;
    }
  } else if (device_->Open(settings.driver, &mixer_, mixer_.sampleRate(), error)) {
    // The driver that actually opened decides: "dummy" counts as Silent even when it was asked for
    // by name.
    output_ = device_->driver() == "dummy" ? AudioOutput::Silent : AudioOutput::Device;
    return true;
  }
  const std::string wanted = settings.offline        ? "the offline output"
                             : settings.driver.empty() ? "the default driver"
                                                       : "driver '" + settings.driver + "'";
  // Offline has just tried the dummy driver itself, so there is nothing left to fall back to.
  if (settings.silentFallback && !settings.offline) {
    std::string fallbackError;
    if (device_->Open("dummy", &mixer_, mixer_.sampleRate(), fallbackError)) {
      Log::Warning("Audio: no device opened on {} ({}); sound runs silently.", wanted, error);
      output_ = AudioOutput::Silent;
      return true;
    }
    error += "; the silent output failed too: " + fallbackError;
  }
  Log::Warning("Audio: no output opened on {} ({}); sound files cannot be loaded and nothing is heard.", wanted,
               error);
  output_ = AudioOutput::Unavailable;
  return false;
}

void AudioSystem::CloseOutput() {
  // The device goes first, so that its thread has stopped pulling by the time the voices are
  // cleared.
  device_->Close();
  // Voices die with the output; sources go on playing on the engine's clock, unheard.
  mixer_.Clear();
  output_ = AudioOutput::Closed;
}

const std::string& AudioSystem::outputDriver() const { return device_->driver(); }

// Opens with the default settings, and only from Closed. After a failed opening this returns false
// at once, so a machine without sound does not retry the device at every play.
bool AudioSystem::EnsureOutput() {
  if (output_ == AudioOutput::Closed) OpenOutput();
  return device_->isOpen();
}

// Also non-null offline, where the dummy device is open, so voices still receive their gains and
// pitch there.
AudioMixer* AudioSystem::RenderingMixer() { return device_->isOpen() ? &mixer_ : nullptr; }

void AudioSystem::SetMasterVolume(float volume) {
  // std::clamp lets NaN through, since every comparison with it is false, and it would reach the
  // mixer's gain. Infinities are clamped to 0 or 1.
  if (std::isnan(volume)) return;
  masterVolume_ = std::clamp(volume, 0.f, 1.f);
  mixer_.SetMasterGain(masterVolume_);
}

// Once the key is known, each outcome is stored in clips_ except a missing output. Failures are
// stored too, so a file that failed is not read again by this system even if it changes on disk.
std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view path, std::string& error) {
  if (!AssetDatabase::TryCurrent()) {
    error = "'" + std::string(path) + "': no assets folder to load sounds from";
    return nullptr;
  }
  std::string key;
  const std::optional<fs::path> file = AssetDatabase::Current().Resolve(path, error, &key);
  if (!file) return nullptr;
  // A remembered failure gives back null with its stored error; a success gives the same shared
  // clip to every caller.
  if (auto it = clips_.find(key); it != clips_.end()) {
    error = it->second.error;
    return it->second.clip;
  }
  const std::string shownAs = DisplayPath(*file);
  // Read once: the check and the decoder see the same bytes.
  FileRead read;
  // The steps run from cheap to costly, and the output is opened only for a file that has passed
  // the checks, so a wrong name or a broken header never touches a device. Each branch that sets
  // an error without returning ends at the store below.
  if (!IsSoundFile(key)) {
    error = "'" + key + "' is not a sound file (.wav or .ogg)";
  } else if (read = ReadBoundedFile(*file, kMaxSoundFileBytes); !read) {
    error = shownAs + ": " + ReadProblem(read.problem);
  } else if (!CheckSoundFile(BytesOf(read), error)) {
    error = shownAs + ": " + error;
  } else if (!EnsureOutput()) {
    // Not remembered: a later output may decode it.
    error = shownAs + ": no audio output is open to decode it";
    return nullptr;
  } else {
    DecodedSound sound;
    if (device_->Decode(BytesOf(read), sound, error)) {
      // The clip is named after the file without folder or extension: "sfx/coin.ogg" gives "coin".
      std::shared_ptr<AudioClip> clip = AudioClip::Create(fs::path(key).stem().string(), std::move(sound.samples),
                                                          sound.channels, sound.frequency);
      if (clip) {
        clip->path_ = key;
        clips_[key] = ClipEntry{clip, ""};
        error.clear();
        return clip;
      }
      error = shownAs + ": decoded into an unusable layout";
    } else {
      error = shownAs + ": " + error;
    }
  }
  clips_[key] = ClipEntry{nullptr, error};
  return nullptr;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view path) {
  std::string error;
  std::shared_ptr<AudioClip> clip = LoadClip(path, error);
  // The set holds whole messages, and insert reports true only for a new one. A path that fails
  // again for another reason is therefore logged again.
  if (!clip && reported_.insert(error).second) Log::Error("Audio clip not loaded: {}", error);
  return clip;
}

AudioMixer::VoiceId AudioSystem::StartVoice(const std::shared_ptr<AudioClip>& clip,
                                            const AudioMixer::VoiceSettings& settings) {
  // The output may have been closed since the clip was loaded; a play then reopens it with default
  // settings, not the ones used before.
  if (!EnsureOutput()) return 0;
  return mixer_.Start(clip, settings);
}

// A second call does nothing, so a source is listed once and advances once a frame.
void AudioSystem::Register(AudioSource& source) {
  if (source.system_ == this) return;
  source.system_ = this;
  sources_.push_back(&source);
}

// Does nothing for a source whose system has been destroyed, as the destructor has already cleared
// its system_.
void AudioSystem::Unregister(AudioSource& source) {
  if (source.system_ != this) return;
  source.system_ = nullptr;
  std::erase(sources_, &source);
}

// Order matters here: listener() returns the front of the list, so the earliest one still
// registered is heard from.
void AudioSystem::Register(AudioListener& listener) {
  if (listener.system_ == this) return;
  listener.system_ = this;
  listeners_.push_back(&listener);
}

void AudioSystem::Unregister(AudioListener& listener) {
  if (listener.system_ != this) return;
  listener.system_ = nullptr;
  // Erasing keeps the order of the rest, so the next oldest listener takes over if the front one
  // leaves.
  std::erase(listeners_, &listener);
}

// The ears and the mixer are fetched once, so all sources of a frame are placed against the same
// listener. Advance must not register or unregister a source, as that would change sources_ under
// the loop. Collect follows once every source has handed over its settings.
void AudioSystem::Animate(float /*deltaTime*/, float unscaledDeltaTime) {
  const AudioSource::Ears ears = AudioSource::EarsOf(listener());
  AudioMixer* mixer = RenderingMixer();
  for (AudioSource* source : sources_) source->Advance(unscaledDeltaTime, ears, mixer);
  mixer_.Collect();
}

}  // namespace engine
