// libFuzzer target for prefab files, read through the asset database as a Ref field or
// Instantiate would, with every class of the system registered; the file lies among a copy of
// the project's assets, so it can name real prefabs and assets, and itself.

#include "engine/data/AssetDatabase.h"
#include "support/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::WriteScratchFile("assets/prefabs/Fuzz.prefab.json", fuzzing::Text(data, size));
  std::unique_ptr<engine::Engine> headless = fuzzing::MakeHeadlessEngine();
  std::string error;
  std::shared_ptr<engine::Prefab> prefab = headless->assets().LoadPrefab("prefabs/Fuzz.prefab.json", error);
  fuzzing::Require(prefab != nullptr || !error.empty());
  if (prefab) (void)prefab->root().name();
  return 0;
}
