/*
 * Maps class names to the descriptions of component and asset types, with the same three templates
 * serving both tables. The tables store pointers and copy no description, so every registered type
 * must outlive the registry.
 */
#include "engine/data/TypeRegistry.h"

#include "engine/base/Log.h"

#include <cassert>

namespace engine {
namespace {

template <class Type>
void Register(std::map<std::string, const Type*, std::less<>>& table, const Type& type, std::string_view kind) {
  // emplace leaves an existing entry alone, which is how the first class keeps the name. Comparing
  // addresses then tells a harmless repeat from a second class.
  auto [it, added] = table.emplace(type.name, &type);
  if (added || it->second == &type) return;
  Log::Error("Two {} classes are registered under the name '{}'; the first one stays.", kind, type.name);
  assert(false && "two classes registered under one name");
}

template <class Type>
const Type* Find(const std::map<std::string, const Type*, std::less<>>& table, std::string_view name) {
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

template <class Type>
std::vector<std::string_view> Names(const std::map<std::string, const Type*, std::less<>>& table) {
  // The views point at the map's own keys: later registrations leave them valid, destroying the
  // registry does not.
  std::vector<std::string_view> names;
  names.reserve(table.size());
  for (const auto& entry : table) names.push_back(entry.first);
  return names;
}

}  // namespace

void TypeRegistry::AddComponent(const ComponentType& type) { Register(components_, type, "component"); }
void TypeRegistry::AddAsset(const AssetType& type) { Register(assets_, type, "asset"); }

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const { return Find(components_, name); }
const AssetType* TypeRegistry::FindAsset(std::string_view name) const { return Find(assets_, name); }

std::vector<std::string_view> TypeRegistry::ComponentNames() const { return Names(components_); }
std::vector<std::string_view> TypeRegistry::AssetNames() const { return Names(assets_); }

}  // namespace engine
