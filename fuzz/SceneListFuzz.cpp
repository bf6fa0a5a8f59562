// libFuzzer target for the scene list (assets/scenes/scenes.json), read by the scene manager.
// An accepted list holds only names that the manager can look up again.

#include "engine/runtime/SceneManager.h"
#include "support/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<engine::Engine> headless = fuzzing::MakeHeadlessEngine();
  const std::filesystem::path file = fuzzing::WriteScratchFile("scenes.json", fuzzing::Text(data, size));
  engine::SceneManager& scenes = headless->scenes();
  std::string error;
  if (!scenes.ReadSceneList(file, error)) {
    fuzzing::Require(!error.empty());
    return 0;
  }
  for (const std::string& name : scenes.sceneList()) fuzzing::Require(scenes.BuildIndexOf(name) >= 0);
  return 0;
}
