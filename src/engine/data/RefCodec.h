#pragma once
// Field codecs for references: Ref<T> to objects and components of the same file
// ({"ref": "<object id>"}) or to a prefab's root ({"prefab": "prefabs/Ball.prefab.json"}), and
// std::shared_ptr<T> to assets ({"asset": "resources/Config.asset.json"}). null is empty.
// A component reference takes the object's first component of the field's class; one that
// names a class ({"ref": "menu", "component": "CanvasGroup"}) takes the object's first
// component of that registered name, which must be of the field's class.
// Include this (through Describe.h) wherever a Describe lists reference fields.

#include "engine/data/Asset.h"
#include "engine/data/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

template <class T>
std::string RefTypeName() {
  if constexpr (requires { T::TypeName; }) {
    return std::string(T::TypeName);
  } else {
    return "the referenced component";
  }
}

template <class T>
T* RefTarget(GameObject& object) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return &object;
  } else if constexpr (std::is_same_v<T, Transform>) {
    return &object.transform();
  } else {
    return object.GetComponent<T>();
  }
}

GameObject* ReadReferencedObject(const Json& v, ReadContext& c, bool& isNull);
// The class name a reference gives under "component"; empty when it names none. Fails (and
// sets `failed`) on a name that is not a string.
std::string ReadNamedComponent(const Json& v, ReadContext& c, bool& failed);
// The object's first component whose class is registered under `name`; null when none.
Component* FindComponentNamed(const GameObject& object, std::string_view name);

template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const Json& v, Ref<T>& out, ReadContext& c) {
    bool isNull = false;
    GameObject* object = ReadReferencedObject(v, c, isNull);
    if (isNull) {
      out.Reset();
      return true;
    }
    if (object == nullptr) return false;
    bool failed = false;
    const std::string named = ReadNamedComponent(v, c, failed);
    if (failed) return false;
    if (!named.empty()) return ReadNamed(*object, named, out, c);
    T* target = RefTarget<T>(*object);
    if (target == nullptr) return c.Fail("object '" + object->name() + "' has no " + RefTypeName<T>());
    out.Reset(target);
    return true;
  }
  static Json Write(const Ref<T>& v) {
    T* target = v.Get();
    if (target == nullptr) return nullptr;
    const auto* object = dynamic_cast<const Object*>(target);
    if (const auto* g = dynamic_cast<const GameObject*>(object)) return Json{{"ref", g->name()}};
    const auto* k = dynamic_cast<const Component*>(object);
    if (k == nullptr) return nullptr;
    Json ref{{"ref", k->gameObject().name()}};
    if (RefTarget<T>(k->gameObject()) != target) ref["component"] = k->type().name;
    return ref;
  }
  static bool ReadNamed(GameObject& object, const std::string& name, Ref<T>& out, ReadContext& c) {
    if constexpr (std::is_base_of_v<Component, T>) {
      Component* component = FindComponentNamed(object, name);
      if (component == nullptr) return c.Fail("object '" + object.name() + "' has no " + name);
      T* target = dynamic_cast<T*>(component);
      if (target == nullptr) return c.Fail("the " + name + " of object '" + object.name() + "' is not a " + RefTypeName<T>());
      out.Reset(target);
      return true;
    } else {
      return c.Fail("\"component\" names a component, and this field references an object");
    }
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, const RefRemap& remap) {
    T* target = s.Get();
    if (target == nullptr) {
      d.Reset();
      return;
    }
    auto it = remap.find(dynamic_cast<const Object*>(target));
    d.Reset(it == remap.end() ? target : dynamic_cast<T*>(it->second));
  }
};

template <class T>
  requires std::is_base_of_v<Asset, T>
struct FieldCodec<std::shared_ptr<T>> {
  static bool Read(const Json& v, std::shared_ptr<T>& out, ReadContext& c) {
    if (v.is_null()) {
      out.reset();
      return true;
    }
    std::string path;
    if (v.is_string()) {
      path = v.get<std::string>();
    } else if (v.is_object() && v.contains("asset") && v["asset"].is_string()) {
      path = v["asset"].get<std::string>();
    } else {
      return c.Fail("expected an asset reference {\"asset\": \"path\"}, found " + JsonKind(v));
    }
    std::string error;
    std::shared_ptr<Asset> asset = c.LoadAsset(path, error);
    if (!asset) return c.Fail(error);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) return c.Fail("'" + path + "' is a " + asset->type().name + ", not a " + std::string(T::TypeName));
    out = std::move(typed);
    return true;
  }
  static Json Write(const std::shared_ptr<T>& v) { return v ? Json{{"asset", v->path()}} : Json(nullptr); }
  static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const RefRemap&) { d = s; }
};

}  // namespace engine
