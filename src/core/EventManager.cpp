/*
 * Each name maps to a signal, in one map for plain events and another for those with data. Adding
 * a listener is what creates an entry, and removal and notification only look names up, so a
 * mistyped name is never registered by them.
 */
#include "core/EventManager.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace nalo {
namespace {

void WarnUnknown(std::string_view eventName) {
  engine::Log::Warning("Couldn't find the requested event: \"{}\"", eventName);
}

}  // namespace

engine::Ref<EventManager> EventManager::instance;

EventManager& EventManager::Instance() {
  // The handle reads empty once the carrier has gone with its scene, so the next call builds a
  // new, empty registry.
  if (!instance) {
    engine::GameObject& carrier = engine::World::Current().CreateObject("EventManager");
    instance.Reset(carrier.AddComponent<EventManager>());
  }
  return *instance;
}

EventManager::ListenerToken EventManager::AddListener(const std::string& eventName, std::function<void()> listener) {
  // The index operator creates the signal for a new name, and entries are never erased afterwards.
  return {Instance().eventDictionary[eventName].Add(std::move(listener))};
}

EventManager::TypedListenerToken EventManager::AddListener(const std::string& eventName,
                                                           std::function<void(const std::any&)> listener) {
  return {Instance().typedEventDictionary[eventName].Add(std::move(listener))};
}

void EventManager::RemoveListener(const std::string& eventName, ListenerToken listener) {
  auto& events = Instance().eventDictionary;
  // Looked up with find, since indexing would register an unknown name and so suppress its warning
  // in NotifyListeners.
  if (auto it = events.find(eventName); it != events.end()) it->second.Remove(listener.value);
}

void EventManager::RemoveListener(const std::string& eventName, TypedListenerToken listener) {
  auto& events = Instance().typedEventDictionary;
  if (auto it = events.find(eventName); it != events.end()) it->second.Remove(listener.value);
}

void EventManager::NotifyListeners(const std::string& eventName) {
  auto& events = Instance().eventDictionary;
  auto it = events.find(eventName);
  if (it == events.end()) return WarnUnknown(eventName);
  it->second();
}

void EventManager::NotifyListeners(const std::string& eventName, const std::any& data) {
  auto& events = Instance().typedEventDictionary;
  auto it = events.find(eventName);
  if (it == events.end()) return WarnUnknown(eventName);
  it->second(data);
}

}  // namespace nalo
