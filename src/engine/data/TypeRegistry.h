#pragma once
// TypeRegistry: the component and asset classes that data files may name, by their TypeName.
// One registry serves an engine run; every subsystem adds its classes before the first scene
// loads, and loaders only read it.
//
//   registry.AddComponent<FireSystem>();
//   registry.AddAsset<GalleryConfiguration>();

#include "engine/data/Asset.h"
#include "engine/scene/ComponentType.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TypeRegistry {
 public:
  // Two classes under one name are a programmer's mistake: asserted and logged, and the first
  // one stays. Adding the same class again does nothing.
  template <ComponentClass T>
  void AddComponent() {
    AddComponent(TypeOf<T>());
  }
  template <AssetClass T>
  void AddAsset() {
    AddAsset(AssetTypeOf<T>());
  }
  void AddComponent(const ComponentType& type);
  void AddAsset(const AssetType& type);

  // Null when no class of that name is registered.
  [[nodiscard]] const ComponentType* FindComponent(std::string_view name) const;
  [[nodiscard]] const AssetType* FindAsset(std::string_view name) const;

  // Registered names in alphabetical order (for tools and for suggestions in error messages).
  [[nodiscard]] std::vector<std::string_view> ComponentNames() const;
  [[nodiscard]] std::vector<std::string_view> AssetNames() const;

 private:
  std::map<std::string, const ComponentType*, std::less<>> components_;
  std::map<std::string, const AssetType*, std::less<>> assets_;
};

}  // namespace engine
