/*
 * Finds a motor through SDL and wraps it as a HapticDevice. The opener starts the SDL subsystems,
 * tries haptic devices first and game controllers second, and hands the first usable handle to an
 * SdlHapticDevice. That object then owns both the handle and the subsystem reference, and releases
 * them in its destructor.
 */
#include "engine/haptics/backend/SdlHapticDevice.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;

// Exactly one of the two handles is set, and it decides which SDL call Rumble uses.
class SdlHapticDevice final : public HapticDevice {
 public:
  SdlHapticDevice(SDL_Haptic* haptic, SDL_GameController* controller, std::string name)
      : haptic_(haptic), controller_(controller), name_(std::move(name)) {}
  ~SdlHapticDevice() override {
    if (haptic_ != nullptr) SDL_HapticClose(haptic_);
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    // Comes last because the handles belong to these subsystems. SDL counts references, so this
    // gives back only the one taken by the opener.
    SDL_QuitSubSystem(kSubsystems);
  }
  SdlHapticDevice(const SdlHapticDevice&) = delete;
  SdlHapticDevice& operator=(const SdlHapticDevice&) = delete;

  [[nodiscard]] std::string name() const override { return name_; }

  bool Rumble(float strength, int milliseconds) override {
    // NaN needs its own test because std::clamp would pass it through.
    const float s = std::isnan(strength) ? 0.f : std::clamp(strength, 0.f, 1.f);
    // A negative duration would wrap in the unsigned cast: -1 would become 4294967295 ms.
    const auto ms = static_cast<Uint32>(std::max(milliseconds, 0));
    if (haptic_ != nullptr) return SDL_HapticRumblePlay(haptic_, s, ms) == 0;
    // Scales to SDL's 16-bit range, so 0.5 gives 32767.5, rounded to 32768. Both of the
    // controller's motors get the same level.
    const auto level = static_cast<Uint16>(std::lround(s * 0xFFFF));
    return SDL_GameControllerRumble(controller_, level, level, ms) == 0;
  }

  void Stop() override {
    if (haptic_ != nullptr) SDL_HapticRumbleStop(haptic_);
    if (controller_ != nullptr) SDL_GameControllerRumble(controller_, 0, 0, 0);
  }

 private:
  SDL_Haptic* haptic_;
  SDL_GameController* controller_;
  std::string name_;
};

// Constructing a std::string from a null pointer is undefined, and SDL may return null for a name.
std::string NameOr(const char* name, const char* fallback) { return name != nullptr ? name : fallback; }

}  // namespace

std::unique_ptr<HapticDevice> OpenSdlHapticDevice() {
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    Log::Info("Haptics: SDL's haptic and controller support did not start ({}).", SDL_GetError());
    return nullptr;
  }
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic == nullptr) continue;
    // SDL_HapticRumblePlay works only after a successful SDL_HapticRumbleInit, so a device that
    // fails either check is closed and the search goes on.
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      return std::make_unique<SdlHapticDevice>(haptic, nullptr, NameOr(SDL_HapticName(i), "haptic device"));
    }
    SDL_HapticClose(haptic);
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // SDL opens controllers by joystick index, so the loop counts joysticks and skips those it
    // cannot treat as controllers.
    if (SDL_IsGameController(i) != SDL_TRUE) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (controller == nullptr) continue;
    if (SDL_GameControllerHasRumble(controller) == SDL_TRUE) {
      return std::make_unique<SdlHapticDevice>(nullptr, controller,
                                               NameOr(SDL_GameControllerName(controller), "game controller"));
    }
    SDL_GameControllerClose(controller);
  }
  // No device took over the subsystem reference, so it is returned here.
  SDL_QuitSubSystem(kSubsystems);
  return nullptr;
}

}  // namespace engine
