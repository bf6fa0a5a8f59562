#pragma once
// Resources: built-in resources by file name, from assets/resources of the running engine.
//
//   auto config = Resources::Load<GalleryConfiguration>("GalleryConfiguration");
//   if (config) ...   // null: no such resource, or it is of another class
//
// A name is a file name without folders or extensions: resources/<name>.asset.json is tried
// first, then resources/<name>.prefab.json (Load<Prefab>). Loading another class than the
// file holds is the normal way to ask "is it one of these?": it returns null with an Info line.

#include "engine/data/Asset.h"

#include <memory>
#include <string_view>
#include <type_traits>

namespace engine {

class Resources {
 public:
  template <class T = Asset>
    requires std::is_base_of_v<Asset, T>
  [[nodiscard]] static std::shared_ptr<T> Load(std::string_view name) {
    std::shared_ptr<Asset> asset = LoadAny(name);
    if constexpr (std::is_same_v<T, Asset>) {
      return asset;
    } else {
      auto typed = std::dynamic_pointer_cast<T>(asset);
      if (asset && !typed) ReportMismatch(*asset, T::TypeName);
      return typed;
    }
  }

 private:
  static std::shared_ptr<Asset> LoadAny(std::string_view name);
  static void ReportMismatch(const Asset& asset, std::string_view wanted);
};

}  // namespace engine
