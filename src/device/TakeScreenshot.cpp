/*
 * Builds the screenshot folder's path on each call without creating the folder.
 */
#include "device/TakeScreenshot.h"

#include "engine/base/Application.h"

namespace nalo {

std::filesystem::path TakeScreenshot::storageFolderPath() const {
  return engine::Application::PersistentDataPath() / storageFolderName;
}

}  // namespace nalo
