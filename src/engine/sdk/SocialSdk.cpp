/*
 * Keeps the whole SDK as one process-wide state object, created on first use, which the static
 * methods read and change. Init fills it according to the settings in force at that moment, so
 * SetSettings has to come before the Init it should affect. SetGameCovered later reaches the
 * callback that Init stored.
 */
#include "engine/sdk/SocialSdk.h"

#include <stdexcept>
#include <utility>

namespace engine {
namespace {

struct SocialSdkState {
  SocialSdkSettings settings;
  bool initialized = false;
  int activations = 0;
  SocialSdk::GameShownCallback onGameShown;
};

SocialSdkState& SharedSocialState() {
  static SocialSdkState state;
  return state;
}

}  // namespace

bool SocialSdk::IsInitialized() { return SharedSocialState().initialized; }

void SocialSdk::Init(InitCallback onInitComplete, GameShownCallback onGameShown) {
  SocialSdkState& s = SharedSocialState();
  if (s.settings.throwOnInitialize) throw std::runtime_error("The social SDK failed to start.");
  s.onGameShown = std::move(onGameShown);
  // Set before the completion callback runs, so that callback can already ask IsInitialized.
  s.initialized = !s.settings.failInitialization;
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { ++SharedSocialState().activations; }

int SocialSdk::ActivationCount() { return SharedSocialState().activations; }

void SocialSdk::SetGameCovered(bool covered) {
  // A copy: the callback may call Init again, replacing the stored one.
  if (GameShownCallback callback = SharedSocialState().onGameShown) callback(!covered);
}

void SocialSdk::SetSettings(const SocialSdkSettings& settings) { SharedSocialState().settings = settings; }

const SocialSdkSettings& SocialSdk::Settings() { return SharedSocialState().settings; }

// Settings and the stored callback are wiped too, so SetSettings belongs after Reset.
void SocialSdk::Reset() { SharedSocialState() = SocialSdkState{}; }

}  // namespace engine
