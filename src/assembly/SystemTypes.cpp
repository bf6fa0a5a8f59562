/*
 * Fills the engine's type registry with the system's classes, which is what lets data files refer
 * to them. Components and assets go in through separate calls, and the shop, game, input, track
 * and runner areas add their own types through a function each. It keeps no state: all it does is
 * change the registry it is given.
 */
#include "assembly/SystemTypes.h"

#include "assembly/TemplateRoot.h"

#include "core/DelayManager.h"
#include "core/EventManager.h"
#include "lifecycle/GameManager.h"
#include "core/ObjectPool.h"
#include "engine/data/TypeRegistry.h"
#include "game/CannonCustomization.h"
#include "game/GameTypes.h"
#include "game/LevelCoins.h"
#include "device/FPSDisplay.h"
#include "device/ParticlesHolder.h"
#include "device/TakeScreenshot.h"
#include "input/InputTypes.h"
#include "track/TrackTypes.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryItem.h"
#include "progression/GalleryModule.h"
#include "progression/LevelData.h"
#include "runner/RunnerTypes.h"
#include "services/AdsConfiguration.h"
#include "services/AdsModule.h"
#include "services/AnalyticsModule.h"
#include "services/BannerBackground.h"
#include "shop/ShopTypes.h"
#include "animation/AnimationModule.h"
#include "audio/AudioModule.h"
#include "ui/CompletedCoinsText.h"
#include "ui/HudShieldValue.h"
#include "ui/NextLevelText.h"
#include "ui/NextUnlockOnComplete.h"
#include "ui/NextUnlockPanel.h"
#include "ui/ShopItem.h"
#include "ui/ShopMenu.h"
#include "ui/ShopSceneStart.h"
#include "ui/IdleUpgradeMonitor.h"
#include "ui/NotchCompensator.h"
#include "ui/ProgressBar.h"
#include "ui/SpawnedCoin.h"
#include "ui/UIModule.h"

namespace nalo {

// A new class needs its header included above and a line here, or a line in its area's own
// function. Classes that live on game objects use AddComponent; configuration data loaded as a
// resource uses AddAsset.
void RegisterSystemTypes(engine::TypeRegistry& registry) {
  // Template core.
  registry.AddComponent<DelayManager>();
  registry.AddComponent<EventManager>();
  registry.AddComponent<GameManager>();
  registry.AddComponent<ObjectPool>();
  registry.AddComponent<TemplateRoot>();
  // Registering the class does not run its Setup; InstallTemplate adds that as a startup hook.
  registry.AddComponent<NaloTemplateSetup>();
  // Level progression.
  registry.AddComponent<GalleryModule>();
  registry.AddComponent<GalleryItem>();
  // An asset rather than a component: TemplateRoot loads it with Resources::Load and hands it to
  // the gallery module.
  registry.AddAsset<GalleryConfiguration>();
  registry.AddAsset<LevelData>();
  // Shop and customization.
  RegisterShopTypes(registry);
  // Cannon game.
  RegisterGameTypes(registry);
  registry.AddComponent<LevelCoins>();
  registry.AddComponent<CannonCustomization>();
  // User interface.
  registry.AddComponent<AnimationModule>();
  registry.AddComponent<AudioModule>();
  registry.AddComponent<UIModule>();
  registry.AddComponent<SpawnedCoin>();
  registry.AddComponent<IdleUpgradeMonitor>();
  registry.AddComponent<NotchCompensator>();
  registry.AddComponent<ProgressBar>();
  registry.AddComponent<HudShieldValue>();
  registry.AddComponent<ShopMenu>();
  registry.AddComponent<ShopSceneStart>();
  registry.AddComponent<ShopItem>();
  // ShopTab has no include of its own above; its declaration comes in through one of the other
  // headers, as does that of CurrencyIconHolder.
  registry.AddComponent<ShopTab>();
  registry.AddComponent<NextUnlockPanel>();
  registry.AddComponent<NextUnlockOnComplete>();
  registry.AddComponent<CompletedCoinsText>();
  registry.AddComponent<NextLevelText>();
  registry.AddComponent<CurrencyIconHolder>();
  // Analytics and ads.
  registry.AddComponent<AnalyticsModule>();
  registry.AddComponent<AdsModule>();
  registry.AddComponent<BannerBackground>();
  // Loaded by resource name in the same way as GalleryConfiguration, for the ads module.
  registry.AddAsset<AdsConfiguration>();
  // Input.
  RegisterInputTypes(registry);
  // Track generation.
  RegisterTrackTypes(registry);
  // Gameplay kit and the runner levels.
  RegisterRunnerTypes(registry);
  registry.AddComponent<FPSDisplay>();
  registry.AddComponent<ParticlesHolder>();
  registry.AddComponent<TakeScreenshot>();
}

}  // namespace nalo
