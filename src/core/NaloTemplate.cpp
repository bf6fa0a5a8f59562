/*
 * Start-up runs from Initialize, which instantiates the root template, to OnCreate, which fills
 * the static facade that the accessors read. OnStart and OnLevelClosed then pass control to the
 * hooks of the derived root. The order in OnCreate matters: modules are created before they are
 * published, and both the facade and the session versions are in place before analytics starts.
 */
#include "core/NaloTemplate.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"

namespace nalo {
namespace {

// Handles, so that a facade outliving its engine run (tests make several) reads
// empty.
struct Facade {
  NaloTemplate::Modules modules;
  NaloTemplate::SessionVersion session;
};

Facade& Published() {
  static Facade facade;
  return facade;
}

}  // namespace

AdsModule* NaloTemplate::Ads() { return Published().modules.ads.Get(); }
AnalyticsModule* NaloTemplate::Analytics() { return Published().modules.analytics.Get(); }
AnimationModule* NaloTemplate::Animation() { return Published().modules.animation.Get(); }
AudioModule* NaloTemplate::Audio() { return Published().modules.audio.Get(); }
GalleryModule* NaloTemplate::Gallery() { return Published().modules.gallery.Get(); }
ShopModule* NaloTemplate::Shop() { return Published().modules.shop.Get(); }
UIModule* NaloTemplate::UI() { return Published().modules.ui.Get(); }
const NaloTemplate::SessionVersion& NaloTemplate::Session() { return Published().session; }

void NaloTemplate::Initialize() {
  std::shared_ptr<engine::Prefab> rootTemplate = engine::Resources::Load<engine::Prefab>(TypeName);
  if (!rootTemplate) {
    engine::Log::Error(
        "The root template \"NaloTemplate\" is missing from the built-in "
        "resources: the game starts without its modules.");
    return;
  }
  // Checked on the template itself, before anything is instantiated, so a bad resource leaves no
  // object in the world.
  if (rootTemplate->root().GetComponent<NaloTemplate>() == nullptr) {
    engine::Log::Error(
        "The root template \"NaloTemplate\" has no NaloTemplate "
        "on its root: the game starts without its modules.");
    return;
  }
  engine::World& world = engine::World::Current();
  world.KeepAcrossSceneLoads(world.Instantiate(rootTemplate->root()));
}

void NaloTemplate::OnCreate() {
  SingletonBehaviour<NaloTemplate>::OnCreate();
  // A root that is not the instance stops here; otherwise it would replace the published modules
  // with its own.
  if (Instance() != this) return;
  CreateMissingModules();
  Published().modules = PublishModules();
  engine::Application::SetNeverSleep(true);
  engine::Haptics::Initialize();
  engine::Haptics::LoadSettings();
  RecordVersion();
  DetachModules();
  InitializeAnalytics();
}

void NaloTemplate::RecordVersion() {
  std::string previous = engine::Prefs::GetString(PREFS_GAME_VERSION, "0.0");
  const std::string& current = engine::Application::Version();
  // Going from 1.0 to 1.1, this run's session holds 1.0 and 1.1 and stores 1.1; the next run then
  // holds 1.1 twice and writes nothing. A first run reports "0.0" as the previous version.
  if (previous != current) {
    engine::Prefs::SetString(PREFS_GAME_VERSION, current);
    engine::Prefs::Save();
  }
  Published().session = SessionVersion{std::move(previous), current};
}

void NaloTemplate::DetachModules() {
  engine::Transform& root = gameObject().transform();
  engine::World& world = engine::World::Current();
  // Counts down because detaching a child shortens the list. Counting up over A, B, C would detach
  // A, then find C at index 1 and leave B behind.
  for (int i = root.childCount() - 1; i >= 0; --i) {
    engine::Transform& child = root.GetChild(i);
    child.SetParent(nullptr, false);
    // Once detached, the child no longer belongs to the kept root, so it is marked as kept itself.
    world.KeepAcrossSceneLoads(child.gameObject());
  }
}

void NaloTemplate::OnStart() { ConfigureModules(); }

void NaloTemplate::OnLevelClosed() {
  ClearModulesForNextLevel();
  engine::Tweens::KillAll(false);
}

}  // namespace nalo
