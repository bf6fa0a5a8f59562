/*
 * Maps operation names to handlers and delivers an event to the components of one object. Add
 * fills the table; Dispatch walks the components and, for each live and enabled one, runs the
 * first entry that accepts it.
 */
#include "engine/animation/AnimationEvents.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

#include <exception>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// One registration under a name; key is compared by address alone to find the entry to replace.
struct Entry {
  const void* key;
  AnimationEvents::Accepts accepts;
  AnimationEvents::Handler handler;
};

// The is_transparent mark lets the table be searched with a string_view, without building a
// string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using Table = std::unordered_map<std::string, std::vector<Entry>, NameHash, std::equal_to<>>;

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

void AnimationEvents::Add(std::string_view function, const void* key, Accepts accepts, Handler handler) {
  Table& table = TheTable();
  auto it = table.find(function);
  if (it == table.end()) it = table.emplace(std::string(function), std::vector<Entry>{}).first;
  for (Entry& entry : it->second) {
    if (entry.key == key) {
      entry.accepts = accepts;
      entry.handler = std::move(handler);
      return;
    }
  }
  it->second.push_back({key, accepts, std::move(handler)});
}

int AnimationEvents::Dispatch(GameObject& object, const AnimationEvent& event) {
  const Table& table = TheTable();
  auto it = table.find(event.function);
  if (it == table.end()) return 0;
  const std::vector<Entry>& entries = it->second;
  int called = 0;
  // By index: a handler may add components (they get the call too) or destroy some.
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    // Checked just before each call, because an earlier handler may have disabled or destroyed
    // this component.
    if (c->isRetired() || !c->isActiveAndEnabled()) continue;
    for (const Entry& entry : entries) {
      if (!entry.accepts(*c)) continue;
      // Counted before the call, so a handler that throws is included in the result.
      ++called;
      try {
        entry.handler(*c, event);
      } catch (const std::exception& e) {
        Log::Exception(fmt::format("Animation event '{}' on '{}': {}", event.function, object.name(), e.what()));
      } catch (...) {
        Log::Exception(fmt::format("Animation event '{}' on '{}': unknown exception", event.function, object.name()));
      }
      break;  // one call per component, even when it matches through two classes
    }
    // A handler may have destroyed the object itself; its remaining components then get no call.
    if (object.isRetired()) break;
  }
  return called;
}

}  // namespace engine
