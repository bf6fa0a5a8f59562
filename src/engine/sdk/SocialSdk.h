#pragma once
// The social-network SDK stand-in. Its one use here is the app-activation report. Init
// completes at once, before it returns: it calls the completion callback, and IsInitialized
// then tells whether it worked. A setting makes it fail, or throw, to exercise the callers'
// failure paths.

#include <functional>

namespace engine {

struct SocialSdkSettings {
  bool failInitialization = false;  // Init completes, but IsInitialized stays false
  bool throwOnInitialize = false;   // Init throws std::runtime_error before anything else
};

class SocialSdk {
 public:
  using InitCallback = std::function<void()>;
  // Called with false when the SDK's own screens cover the game, true when they leave it.
  using GameShownCallback = std::function<void(bool isGameShown)>;

  [[nodiscard]] static bool IsInitialized();
  static void Init(InitCallback onInitComplete, GameShownCallback onGameShown);
  static void ActivateApp();

  // App activations reported since the last Reset.
  [[nodiscard]] static int ActivationCount();

  // The SDK covering the game (a login screen) or leaving it: calls the stored callback.
  static void SetGameCovered(bool covered);

  static void SetSettings(const SocialSdkSettings& settings);
  [[nodiscard]] static const SocialSdkSettings& Settings();
  // Back to a fresh, uninitialised SDK with default settings: a new engine run in the same
  // process, as tests make.
  static void Reset();
};

}  // namespace engine
