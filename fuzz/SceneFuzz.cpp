// libFuzzer target for scene files, read by the engine's scene loader with every class of the
// system registered, so that a fuzzed scene can name any component, prefab or asset. A file is
// refused with a message or it loads; a loaded scene must also go away cleanly.

#include "engine/data/SceneLoader.h"
#include "support/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A fresh engine per input: its asset database caches every prefab and asset a scene names.
  std::unique_ptr<engine::Engine> headless = fuzzing::MakeHeadlessEngine();
  std::string error;
  std::unique_ptr<engine::Scene> scene =
      engine::LoadSceneJson(fuzzing::Text(data, size), "fuzz.scene.json", "Fuzz", -1, error);
  fuzzing::Require(scene != nullptr || !error.empty());
  return 0;
}
