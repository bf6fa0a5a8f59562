#include "engine/haptics/Haptics.h"

namespace engine {

void Haptics::Initialize() {
  if (HapticsSystem* system = HapticsSystem::Find()) system->Initialize();
}

void Haptics::LoadSettings() {
  if (HapticsSystem* system = HapticsSystem::Find()) system->LoadSettings();
}

bool Haptics::IsEnabled() {
  HapticsSystem* system = HapticsSystem::Find();
  return system != nullptr && system->enabled();
}

void Haptics::SetEnabled(bool enabled) {
  if (HapticsSystem* system = HapticsSystem::Find()) system->SetEnabled(enabled);
}

void Haptics::Play(HapticType type) {
  if (HapticsSystem* system = HapticsSystem::Find()) system->Play(type);
}

std::span<const HapticRecord> Haptics::History() {
  const HapticsSystem* system = HapticsSystem::Find();
  return system != nullptr ? system->history() : std::span<const HapticRecord>();
}

void Haptics::ClearHistory() {
  if (HapticsSystem* system = HapticsSystem::Find()) system->ClearHistory();
}

}  // namespace engine
