#include "core/NaloTemplate.h"

#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/haptics/Haptics.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryModule.h"
#include "services/AdsConfiguration.h"
#include "services/AdsModule.h"
#include "services/AnalyticsModule.h"
#include "services/BannerBackground.h"
#include "shop/ShopConfiguration.h"
#include "shop/ShopModule.h"
#include "ui/AnimationModule.h"
#include "ui/AudioModule.h"
#include "ui/UIModule.h"

namespace nalo {
namespace {

// Handles, so that a facade outliving its engine run (tests make several) reads
// empty.
struct Facade {
  engine::Ref<AdsModule> ads;
  engine::Ref<AnalyticsModule> analytics;
  engine::Ref<AnimationModule> animation;
  engine::Ref<AudioModule> audio;
  engine::Ref<GalleryModule> gallery;
  engine::Ref<ShopModule> shop;
  engine::Ref<UIModule> ui;
  NaloTemplate::SessionVersion session;
};

Facade& Published() {
  static Facade facade;
  return facade;
}

template <class Module>
void CreateModule(engine::Ref<Module>& slot, const char* name, engine::Transform* parent) {
  if (slot) return;
  engine::GameObject& object = engine::World::Current().CreateObject(name);
  if (parent != nullptr) object.transform().SetParent(parent, false);
  slot.Reset(object.AddComponent<Module>());
}

template <class Config, class Module>
void Configure(std::string_view resource, Module* module) {
  if (module == nullptr) return;
  if (std::shared_ptr<Config> config = engine::Resources::Load<Config>(resource)) module->SetConfiguration(config);
}

}  // namespace

void NaloTemplate::Describe(engine::FieldTable& f) {
  f.Add("adsModule", &NaloTemplate::adsModule);
  f.Add("analyticsModule", &NaloTemplate::analyticsModule);
  f.Add("animationModule", &NaloTemplate::animationModule);
  f.Add("audioModule", &NaloTemplate::audioModule);
  f.Add("galleryModule", &NaloTemplate::galleryModule);
  f.Add("shopModule", &NaloTemplate::shopModule);
  f.Add("uiModule", &NaloTemplate::uiModule);
}

AdsModule* NaloTemplate::Ads() { return Published().ads.Get(); }
AnalyticsModule* NaloTemplate::Analytics() { return Published().analytics.Get(); }
AnimationModule* NaloTemplate::Animation() { return Published().animation.Get(); }
AudioModule* NaloTemplate::Audio() { return Published().audio.Get(); }
GalleryModule* NaloTemplate::Gallery() { return Published().gallery.Get(); }
ShopModule* NaloTemplate::Shop() { return Published().shop.Get(); }
UIModule* NaloTemplate::UI() { return Published().ui.Get(); }
const NaloTemplate::SessionVersion& NaloTemplate::Session() { return Published().session; }

void NaloTemplate::Initialize() {
  std::shared_ptr<engine::Prefab> rootTemplate = engine::Resources::Load<engine::Prefab>(TypeName);
  if (!rootTemplate) {
    engine::Log::Error(
        "The root template \"NaloTemplate\" is missing from the built-in "
        "resources: the game starts without its modules.");
    return;
  }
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
  if (Instance() != this) return;
  CreateMissingModules();
  PublishModules();
  engine::Application::SetNeverSleep(true);
  engine::Haptics::Initialize();
  engine::Haptics::LoadSettings();
  RecordVersion();
  DetachModules();
  if (AnalyticsModule* analytics = analyticsModule.Get()) analytics->Initialize();
}

void NaloTemplate::CreateMissingModules() {
  engine::Transform* parent = nullptr;
  if (UIModule* ui = uiModule.Get()) {
    parent = ui->gameObject().transform().parent();
  } else {
    engine::Log::Error("The template's root on '{}' has no UI module.", gameObject().name());
  }
  CreateModule(analyticsModule, "Analytics", parent);
  CreateModule(animationModule, "Animation", parent);
  CreateModule(audioModule, "Audio", parent);
}

void NaloTemplate::PublishModules() {
  Facade& facade = Published();
  facade.ads = adsModule;
  facade.analytics = analyticsModule;
  facade.animation = animationModule;
  facade.audio = audioModule;
  facade.gallery = galleryModule;
  facade.shop = shopModule;
  facade.ui = uiModule;
  // The readers that came before the facade still ask these.
  AnimationModule::Publish(animationModule.Get());
  AudioModule::Publish(audioModule.Get());
  BannerBackground::SetAdsModule(adsModule.Get());
}

void NaloTemplate::RecordVersion() {
  std::string previous = engine::Prefs::GetString(PREFS_GAME_VERSION, "0.0");
  const std::string& current = engine::Application::Version();
  if (previous != current) {
    engine::Prefs::SetString(PREFS_GAME_VERSION, current);
    engine::Prefs::Save();
  }
  Published().session = SessionVersion{std::move(previous), current};
}

void NaloTemplate::DetachModules() {
  engine::Transform& root = gameObject().transform();
  engine::World& world = engine::World::Current();
  for (int i = root.childCount() - 1; i >= 0; --i) {
    engine::Transform& child = root.GetChild(i);
    child.SetParent(nullptr, false);
    world.KeepAcrossSceneLoads(child.gameObject());
  }
}

void NaloTemplate::OnStart() {
  Configure<AdsConfiguration>("AdsConfiguration", adsModule.Get());
  Configure<GalleryConfiguration>("GalleryConfiguration", galleryModule.Get());
  Configure<ShopConfiguration>("ShopConfiguration", shopModule.Get());
}

void NaloTemplate::OnLevelClosed() {
  if (UIModule* ui = uiModule.Get()) ui->ClearCelebrationParticles();
  if (AnimationModule* animation = animationModule.Get()) animation->Clear(false);
  engine::Tweens::KillAll(false);
}

void NaloTemplateSetup::Setup() {
  Configure<GalleryConfiguration>("Default Gallery Config", NaloTemplate::Gallery());
  Configure<AdsConfiguration>("Default Ads Config", NaloTemplate::Ads());
  Configure<ShopConfiguration>("Default Shop Config", NaloTemplate::Shop());
}

void InstallTemplate(engine::Engine& engine) {
  engine.AddStartupHook(engine::Engine::StartupPhase::BeforeFirstScene, &NaloTemplate::Initialize);
  engine.AddStartupHook(engine::Engine::StartupPhase::AfterFirstSceneLoaded, &NaloTemplateSetup::Setup);
}

}  // namespace nalo
