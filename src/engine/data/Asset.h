#pragma once
// Asset: a designer-made data object (configuration assets, prefabs, materials) loaded from a
// file under the assets folder and shared by everything that refers to it.
//
// An asset class declares, like a component, `static constexpr std::string_view TypeName`
// and `static void Describe(FieldTable&)`, and may override OnLoaded, which runs once after all
// of its fields are read.

#include "engine/scene/FieldTable.h"
#include "engine/scene/Object.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AssetType;

class Asset : public Object {
 public:
  static constexpr std::string_view TypeName = "Asset";
  static void Describe(FieldTable&) {}

  // The file name without folder and extensions ("GalleryConfiguration").
  [[nodiscard]] const std::string& name() const { return name_; }
  // Relative to the assets folder ("resources/GalleryConfiguration.asset.json").
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] const AssetType& type() const { return *type_; }

  virtual void OnLoaded() {}

 private:
  friend class AssetLoader;
  std::string name_;
  std::string path_;
  const AssetType* type_ = nullptr;
};

struct AssetType {
  std::string name;
  std::shared_ptr<Asset> (*create)() = nullptr;
  FieldTable fields;
};

template <class T>
concept AssetClass = std::derived_from<T, Asset> && std::default_initializable<T>;

template <AssetClass T>
const AssetType& AssetTypeOf() {
  static const AssetType type = [] {
    AssetType t;
    t.name = std::string(T::TypeName);
    t.create = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
    T::Describe(t.fields);
    return t;
  }();
  return type;
}

}  // namespace engine
