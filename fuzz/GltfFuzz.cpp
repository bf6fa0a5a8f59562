// libFuzzer target for glTF meshes (.gltf text or .glb), imported as a mesh renderer's file
// would be. The file sits in a copy of the assets folder, so external buffers may name files
// there; nothing outside it may be opened.

#include "engine/render/GltfImport.h"
#include "support/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = fuzzing::WriteScratchFile("assets/meshes/Fuzz.gltf", fuzzing::Text(data, size));
  std::string error;
  std::shared_ptr<engine::Mesh> mesh = engine::ImportGltfMesh(file, fuzzing::AssetsCopy(), "", error);
  fuzzing::Require(mesh != nullptr || !error.empty());
  return 0;
}
