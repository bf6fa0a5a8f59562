#include "core/NaloBehaviour.h"

#include "engine/scene/HookGuard.h"

#include <algorithm>

namespace nalo {

std::vector<NaloBehaviour*> NaloBehaviour::behaviours = [] {
  std::vector<NaloBehaviour*> list;
  list.reserve(8);
  return list;
}();

template <class Hook>
void NaloBehaviour::Broadcast(Hook&& hook) {
  // By index, re-reading the size: hooks may register and free behaviours meanwhile.
  for (size_t i = 0; i < behaviours.size(); ++i) {
    NaloBehaviour* behaviour = behaviours[i];
    // A hook that throws is logged as the engine's own hooks are, and the others still hear.
    engine::GuardHook(*behaviour, [&] { hook(*behaviour); });
  }
}

void NaloBehaviour::TriggerLevelInitialized() {
  Broadcast([](NaloBehaviour& b) { b.OnLevelInitialized(); });
}

void NaloBehaviour::TriggerLevelStarted() {
  Broadcast([](NaloBehaviour& b) { b.OnLevelStarted(); });
}

void NaloBehaviour::TriggerLevelFinished(bool success) {
  Broadcast([success](NaloBehaviour& b) { b.OnLevelFinished(success); });
}

void NaloBehaviour::TriggerLevelClosed() {
  Broadcast([](NaloBehaviour& b) { b.OnLevelClosed(); });
}

void NaloBehaviour::OnCreate() { behaviours.push_back(this); }

void NaloBehaviour::OnDestroy() {
  if (auto it = std::find(behaviours.begin(), behaviours.end(), this); it != behaviours.end()) behaviours.erase(it);
}

}  // namespace nalo
