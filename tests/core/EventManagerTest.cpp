/*
 * Exercises named events, which come in two kinds: plain ones, and ones that carry a std::any.
 * AddListener picks the kind from the callback's signature and returns a handle for
 * RemoveListener, while NotifyListeners picks it by whether data is passed. The registry sits on
 * an object in the active scene, so each test needs a running engine first and loses its listeners
 * on a scene load.
 */
#include "core/EventManager.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using nalo::EventManager;
using testing_support::TestEngine;

constexpr std::string_view kMissingA = "Couldn't find the requested event: \"a\"";

TEST(EventManager, TheTwoKindsAreSeparateNameSpaces) {
  TestEngine t;
  std::vector<int> received;
  EventManager::AddListener("a", [&](const std::any& data) { received.push_back(std::any_cast<int>(data)); });

  // Without data this looks among the plain events, where "a" is unknown, so it warns although a
  // listener with data exists under that name.
  EventManager::NotifyListeners("a");
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, kMissingA));
  EXPECT_TRUE(received.empty());

  EventManager::NotifyListeners("a", 42);
  EXPECT_EQ(received, std::vector<int>{42});
}

TEST(EventManager, ListenersRunInTheOrderAddedAndARemovedOneIsNotCalled) {
  TestEngine t;
  std::string order;
  auto first = EventManager::AddListener("go", [&] { order += "1"; });
  EventManager::AddListener("go", [&] { order += "2"; });
  EventManager::AddListener("go", [&] { order += "3"; });
  EventManager::NotifyListeners("go");
  EventManager::RemoveListener("go", first);
  EventManager::RemoveListener("unknown", first);  // nothing happens
  EventManager::NotifyListeners("go");
  // The first round adds "123"; with the first listener removed, the second adds "23".
  EXPECT_EQ(order, "12323");
}

TEST(EventManager, AnEventWhoseLastListenerWasRemovedCallsNothingAndWarnsOfNothing) {
  TestEngine t;
  int calls = 0;
  auto plain = EventManager::AddListener("a", [&] { ++calls; });
  auto typed = EventManager::AddListener("a", [&](const std::any&) { ++calls; });
  EventManager::RemoveListener("a", plain);
  EventManager::RemoveListener("a", typed);
  EventManager::NotifyListeners("a");
  EventManager::NotifyListeners("a", std::string("x"));
  EXPECT_EQ(calls, 0);
  // An emptied event is still a known one; the warning is for names that never had a listener in
  // this registry.
  EXPECT_EQ(t.Log().Count(LogLevel::Warning), 0);
}

TEST(EventManager, TheRegistryGoesWithItsSceneSoTheNextSceneStartsEmpty) {
  TestEngine t;
  t.LoadSceneJson(R"({"objects": []})", "First");
  int calls = 0;
  EventManager::AddListener("a", [&] { ++calls; });
  // The registry object belongs to the active scene, which is why the next load takes it away.
  ASSERT_NE(t.World().activeScene().FindObject("EventManager"), nullptr);

  t.LoadSceneJson(R"({"objects": []})", "Second");
  EventManager::NotifyListeners("a");
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(t.Log().Contains(LogLevel::Warning, kMissingA));
}

}  // namespace
