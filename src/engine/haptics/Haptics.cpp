/*
 * Forwards each static call to whichever HapticsSystem is current at that moment. The lookup is
 * repeated on every call and nothing is cached, so the system can be destroyed or replaced between
 * calls.
 */
#include "engine/haptics/Haptics.h"

namespace engine {

void Haptics::Initialize() {
  if (HapticsSystem* system = HapticsSystem::TryCurrent()) system->Initialize();
}

void Haptics::LoadSettings() {
  if (HapticsSystem* system = HapticsSystem::TryCurrent()) system->LoadSettings();
}

bool Haptics::IsEnabled() {
  HapticsSystem* system = HapticsSystem::TryCurrent();
  return system != nullptr && system->enabled();
}

void Haptics::SetEnabled(bool enabled) {
  if (HapticsSystem* system = HapticsSystem::TryCurrent()) system->SetEnabled(enabled);
}

void Haptics::Play(HapticType type) {
  if (HapticsSystem* system = HapticsSystem::TryCurrent()) system->Play(type);
}

std::span<const HapticRecord> Haptics::History() {
  const HapticsSystem* system = HapticsSystem::TryCurrent();
  // The span looks into the system's own buffer, so a later Play or ClearHistory changes what it
  // shows; copy records that must last.
  return system != nullptr ? system->history() : std::span<const HapticRecord>();
}

void Haptics::ClearHistory() {
  if (HapticsSystem* system = HapticsSystem::TryCurrent()) system->ClearHistory();
}

}  // namespace engine
