#pragma once
// NaloBehaviour: the base of every component that hears the level lifecycle. Each live instance
// stands in one static list, in the order it registered (when it came alive in a live scene on
// an active object); the four static broadcasts call one hook on every entry in that order.
//
//   class Spinner : public NaloBehaviour {
//    protected:
//     void OnLevelStarted() override { spinning = true; }
//     void OnCreate() override { NaloBehaviour::OnCreate(); ... }   // the base first
//   };
//   NaloBehaviour::TriggerLevelStarted();
//
// Who broadcasts: GameManager::StartLevel (started), the kit's level-ending components
// (finished), the UI module's scene fade once the screen is covered (closed). Nothing in the
// template broadcasts "initialized"; it is offered to level code.
//
// A broadcast walks the list by index and reads its length again at every step, so a behaviour
// registered during a broadcast hears it too. A behaviour destroyed with World::Destroy stays
// registered, and keeps hearing broadcasts, until the frame's end frees it. One freed during a
// broadcast (World::DestroyImmediate) leaves the list at once and the entries after it move up
// one place: when it stood before the entry being called, the next entry misses that broadcast.

#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace nalo {

class NaloBehaviour : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "NaloBehaviour";

  static void TriggerLevelInitialized();
  static void TriggerLevelStarted();
  static void TriggerLevelFinished(bool success);
  static void TriggerLevelClosed();

 protected:
  // Each is called by its broadcast, on the main thread, in the middle of whatever step
  // broadcast it; it may create and destroy objects, and broadcast again.
  virtual void OnLevelInitialized() {}
  virtual void OnLevelStarted() {}
  virtual void OnLevelFinished(bool /*success*/) {}
  virtual void OnLevelClosed() {}

  // Appends this instance to `behaviours`. Subclasses that override it call the base first.
  void OnCreate() override;
  // Removes this instance from `behaviours` (nothing when it is not there). Subclasses that
  // override it call the base first.
  void OnDestroy() override;

  // Every registered live instance, in registration order. An entry leaves the list in its
  // OnDestroy, before the engine frees it, so the list never holds a freed instance.
  static std::vector<NaloBehaviour*> behaviours;

 private:
  template <class Hook>
  static void Broadcast(Hook&& hook);
};

}  // namespace nalo
