/*
 * Resolves the JSON form of a reference for the Ref codec. ReadReferencedObject finds an object by
 * id through the context or loads a prefab's root; a null result with `isNull` set is an empty
 * reference, and without it a failure already reported. ReadNamedComponent and FindComponentNamed
 * then narrow the object down to one component.
 */
#include "engine/data/RefCodec.h"

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

GameObject* ReadReferencedObject(const Json& v, ReadContext& c, bool& isNull) {
  isNull = v.is_null();
  if (isNull) return nullptr;
  // A string under "ref" wins when both keys are present.
  if (v.is_object() && v.contains("ref") && v["ref"].is_string()) {
    const std::string id = v["ref"].get<std::string>();
    GameObject* object = c.FindObject(id);
    if (object == nullptr) c.Fail("no object with id '" + id + "' in this file");
    return object;
  }
  if (v.is_object() && v.contains("prefab") && v["prefab"].is_string()) {
    std::string error;
    GameObject* root = c.LoadPrefab(v["prefab"].get<std::string>(), error);
    if (root == nullptr) c.Fail(error);
    return root;
  }
  for (const char* key : {"ref", "prefab"}) {
    if (v.is_object() && v.contains(key)) {
      c.Fail(std::string("\"") + key + "\" takes a string, found " + JsonKind(v[key]));
      return nullptr;
    }
  }
  c.Fail("expected a reference {\"ref\": \"id\"} or {\"prefab\": \"path\"}, found " + JsonKind(v));
  return nullptr;
}

std::string ReadNamedComponent(const Json& v, ReadContext& c, bool& failed) {
  // An empty result alone means that no component is named; `failed` tells that apart from a bad
  // name.
  failed = false;
  if (!v.is_object() || !v.contains("component")) return {};
  const Json& name = v["component"];
  if (!name.is_string() || name.get<std::string>().empty()) {
    failed = true;
    c.Fail("\"component\" takes the name of a component class, found " + JsonKind(name));
    return {};
  }
  return name.get<std::string>();
}

Component* FindComponentNamed(const GameObject& object, std::string_view name) {
  for (const auto& component : object.components()) {
    if (component->type().name == name) return component.get();
  }
  return nullptr;
}

}  // namespace engine
