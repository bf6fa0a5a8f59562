/*
 * Joins the folder name to the persistent data path, without creating the folder.
 */
#include "kit/TakeScreenshot.h"

#include "engine/runtime/Application.h"

namespace nalo {

std::filesystem::path TakeScreenshot::storageFolderPath() const {
  return engine::Application::PersistentDataPath() / storageFolderName;
}

}  // namespace nalo
