// libFuzzer target for sound files (WAV or OGG; SDL_mixer tells them by their bytes), loaded as
// an AudioSource's clip is: by the audio system of a headless engine, on SDL's dummy driver.

#include "engine/audio/AudioClip.h"
#include "support/FuzzSupport.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::WriteScratchFile("assets/sounds/Fuzz.wav", fuzzing::Text(data, size));
  // The audio system keeps every clip it decoded for the run: a fresh engine per input.
  std::unique_ptr<engine::Engine> headless = fuzzing::MakeHeadlessEngine();
  std::string error;
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load("sounds/Fuzz.wav", error);
  if (!clip) {
    fuzzing::Require(!error.empty());
    return 0;
  }
  fuzzing::Require(clip->samples().size() % static_cast<size_t>(clip->channels()) == 0);
  return 0;
}
