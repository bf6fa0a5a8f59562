#include "engine/audio/backend/MixerOutput.h"

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <span>

namespace engine {
namespace {

// Set while an output is open: SDL_mixer has one device per process.
bool g_outputOpen = false;

// The device's audio thread: SDL_mixer hands the whole block to this hook before mixing its
// own channels, of which we use none.
void SDLCALL PullFromMixer(void* mixer, Uint8* stream, int bytes) {
  auto* floats = reinterpret_cast<float*>(stream);
  const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
  static_cast<AudioMixer*>(mixer)->Render(std::span<float>(floats, count - count % AudioMixer::kChannels));
}

constexpr int kChunkFrames = 1024;  // about 21 ms at 48 kHz: short enough for a click to feel direct

}  // namespace

MixerOutput::~MixerOutput() { Close(); }

bool MixerOutput::Open(const std::string& driver, AudioMixer* mixer, int sampleRate, std::string& error) {
  Close();
  if (g_outputOpen) {
    error = "another audio output is open";
    return false;
  }
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (initialised != 0) {
    error = SDL_GetError();
    return false;
  }
  // allowed_changes 0: SDL converts to the hardware, so the mixer always sees float stereo at its rate.
  if (Mix_OpenAudioDevice(sampleRate, AUDIO_F32SYS, AudioMixer::kChannels, kChunkFrames, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  oggDecoder_ = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
  if (!oggDecoder_) Log::Warning("Audio: OGG sounds cannot be decoded ({}); WAV sounds still play.", Mix_GetError());
  Mix_AllocateChannels(0);
  if (mixer != nullptr) Mix_HookMusic(PullFromMixer, mixer);
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name != nullptr ? name : "";
  open_ = true;
  g_outputOpen = true;
  return true;
}

void MixerOutput::Close() {
  if (!open_) return;
  // After this returns the audio thread no longer calls the hook.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  g_outputOpen = false;
  driver_.clear();
}

bool MixerOutput::Decode(std::span<const uint8_t> file, DecodedSound& out, std::string& error) const {
  if (!open_) {
    error = "no audio output is open to decode it";
    return false;
  }
  // The caller bounds the file far below an int, the size the stream takes.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  if (chunk == nullptr) {
    error = std::string("not a sound that can be decoded: ") + Mix_GetError();
    return false;
  }
  // The chunk is in the device format asked for at Open: float stereo at the mixer's rate.
  const std::size_t count = chunk->alen / sizeof(float);
  out.samples.resize(count - count % AudioMixer::kChannels);
  // A file without a frame decodes to no samples, and memcpy must not see the empty vector's null.
  if (!out.samples.empty()) std::memcpy(out.samples.data(), chunk->abuf, out.samples.size() * sizeof(float));
  Mix_FreeChunk(chunk);
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  out.channels = AudioMixer::kChannels;
  out.frequency = frequency;
  return true;
}

}  // namespace engine
