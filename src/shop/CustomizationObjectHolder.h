#pragma once
// CustomizationObjectHolder<T>: how an item names the engine object it applies (an object
// template, a material, a texture): directly, or by its name in the built-in resources, so
// that an item need not keep the object loaded.
//
//   {"engineObject": "shop/materials/Gold.asset.json"}      an asset, directly
//   {"engineObject": {"prefab": "shop/hats/Crown.prefab.json"}}  an object template
//   {"resourcesPath": "Crown"}                               resources/Crown.*.json, loaded on use
//
// For assets (T a Material or Texture) the reference is the asset; for scene objects and their
// components it is an object (a prefab's root), and GetObject yields that object's T. Nothing
// is cached: each call resolves again.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/data/Describe.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/scene/GameObject.h"

namespace nalo {

template <class T>
struct CustomizationObjectHolder {
  static constexpr bool kIsAsset = std::is_base_of_v<engine::Asset, T>;
  using Reference = std::conditional_t<kIsAsset, std::shared_ptr<T>, engine::Ref<engine::GameObject>>;

  Reference engineObject;
  std::string resourcesPath;

  static void Describe(engine::FieldTable& f) {
    f.Add("engineObject", &CustomizationObjectHolder::engineObject)
        .Add("resourcesPath", &CustomizationObjectHolder::resourcesPath);
  }

  // The object, or null when neither the reference nor the resource yields a T (a shared
  // asset for asset types, the object's T for scene objects and components).
  [[nodiscard]] auto GetObject() const {
    if constexpr (kIsAsset) {
      if (engineObject || resourcesPath.empty()) return engineObject;
      return engine::Resources::Load<T>(resourcesPath);
    } else {
      engine::GameObject* object = engineObject.Get();
      if (object == nullptr && !resourcesPath.empty()) {
        if (auto prefab = engine::Resources::Load<engine::Prefab>(resourcesPath)) object = &prefab->root();
      }
      return object != nullptr ? engine::RefTarget<T>(*object) : static_cast<T*>(nullptr);
    }
  }
};

}  // namespace nalo
