#include "engine/sdk/SocialSdk.h"

#include <stdexcept>
#include <utility>

namespace engine {
namespace {

struct SdkState {
  SocialSdkSettings settings;
  bool initialized = false;
  int activations = 0;
  SocialSdk::GameShownCallback onGameShown;
};

SdkState& State() {
  static SdkState state;
  return state;
}

}  // namespace

bool SocialSdk::IsInitialized() { return State().initialized; }

void SocialSdk::Init(InitCallback onInitComplete, GameShownCallback onGameShown) {
  SdkState& s = State();
  if (s.settings.throwOnInitialize) throw std::runtime_error("The social SDK failed to start.");
  s.onGameShown = std::move(onGameShown);
  s.initialized = !s.settings.failInitialization;
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { ++State().activations; }

int SocialSdk::ActivationCount() { return State().activations; }

void SocialSdk::SetGameCovered(bool covered) {
  // A copy: the callback may call Init again, replacing the stored one.
  if (GameShownCallback callback = State().onGameShown) callback(!covered);
}

void SocialSdk::SetSettings(const SocialSdkSettings& settings) { State().settings = settings; }

const SocialSdkSettings& SocialSdk::Settings() { return State().settings; }

void SocialSdk::Reset() { State() = SdkState{}; }

}  // namespace engine
