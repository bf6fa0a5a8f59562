/*
 * Passes lookups by name to the current asset database, with an error line and null when there is
 * none, and logs class mismatches as Info.
 */
#include "engine/data/Resources.h"

#include "engine/data/AssetDatabase.h"
#include "engine/base/Log.h"

namespace engine {

std::shared_ptr<Asset> Resources::LoadAny(std::string_view name) {
  if (!AssetDatabase::TryCurrent()) {
    Log::Error("Resource '{}' cannot be loaded: no asset database exists.", name);
    return nullptr;
  }
  return AssetDatabase::Current().LoadResource(name);
}

void Resources::ReportMismatch(const Asset& asset, std::string_view wanted) {
  Log::Info("Resource '{}': {}.", asset.name(), AssetDatabase::MismatchMessage(asset, wanted));
}

}  // namespace engine
