// libFuzzer target for asset files (configuration assets, materials, animator controllers, the
// root template's assets), read through the asset database with every class of the system
// registered, beside a copy of the project's assets that it may refer to.

#include "engine/data/AssetDatabase.h"
#include "support/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::WriteScratchFile("assets/resources/Fuzz.asset.json", fuzzing::Text(data, size));
  std::unique_ptr<engine::Engine> headless = fuzzing::MakeHeadlessEngine();
  std::string error;
  std::shared_ptr<engine::Asset> asset = headless->assets().Load("resources/Fuzz.asset.json", error);
  fuzzing::Require(asset != nullptr || !error.empty());
  return 0;
}
