// libFuzzer target for sprites and textures: the image loader on any bytes. An accepted image
// holds exactly its width times its height in pixels.

#include "engine/render/Image.h"
#include "support/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Image image;
  std::string error;
  if (!engine::Image::LoadFromMemory({data, size}, image, error)) {
    fuzzing::Require(!error.empty());
    return 0;
  }
  fuzzing::Require(image.width() > 0 && image.height() > 0);
  fuzzing::Require(image.pixels().size() == static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
  return 0;
}
