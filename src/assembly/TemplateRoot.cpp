/*
 * Connects the template's modules to the code that uses them. A root component holds references to
 * the modules, creates some of those that are absent, publishes them to their readers and loads
 * configurations for three of them. CreateMissingModules has to run before PublishModules, because
 * publishing passes on the references as they stand at that moment. InstallTemplate ties the
 * template to the engine's startup, with one hook before the first scene and one after it has
 * loaded.
 */
#include "assembly/TemplateRoot.h"

#include "animation/AnimationModule.h"
#include "audio/AudioModule.h"
#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "lifecycle/GameManager.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryModule.h"
#include "services/AdsConfiguration.h"
#include "services/AdsModule.h"
#include "services/AnalyticsModule.h"
#include "services/BannerBackground.h"
#include "shop/ShopConfiguration.h"
#include "shop/ShopModule.h"
#include "ui/UIModule.h"

namespace nalo {
namespace {

// A slot that is already filled is left alone, so a module placed in the scene wins and a second
// call creates nothing.
template <class Module>
void CreateModule(engine::Ref<Module>& slot, const char* name, engine::Transform* parent) {
  if (slot) return;
  engine::GameObject& object = engine::World::Current().CreateObject(name);
  if (parent != nullptr) object.transform().SetParent(parent, false);
  slot.Reset(object.AddComponent<Module>());
}

// Does nothing for a null module. When the resource does not load, SetConfiguration is not called
// and the module stays as it was.
template <class Config, class Module>
void Configure(std::string_view resource, Module* module) {
  if (module == nullptr) return;
  if (std::shared_ptr<Config> config = engine::Resources::Load<Config>(resource)) module->SetConfiguration(config);
}

// The gallery's play button: the chosen level becomes the active one and the level lifecycle
// fades to it, as to any next level; its scene opens on the main menu.
bool PlayLevelFromGallery(const GalleryConfiguration::LevelHolder& level) {
  GameManager* manager = GameManager::Instance();
  GalleryModule* gallery = NaloTemplate::Gallery();
  // Refuses during a running game or without the two modules, before anything has changed.
  if (manager == nullptr || gallery == nullptr || manager->IsGamePlaying()) return false;
  // Must come before LoadActiveLevel, which takes no level of its own and loads whichever one is
  // active.
  gallery->SetActiveLevel(level.ID);
  if (UIModule* ui = NaloTemplate::UI()) ui->Hide(UIElementType::GalleryMenu);
  manager->LoadActiveLevel(false);
  return true;
}

}  // namespace

// Lists the same seven modules that PublishModules hands on; a new module needs an entry in both.
void TemplateRoot::Describe(engine::FieldTable& f) {
  f.Add("adsModule", &TemplateRoot::adsModule);
  f.Add("analyticsModule", &TemplateRoot::analyticsModule);
  f.Add("animationModule", &TemplateRoot::animationModule);
  f.Add("audioModule", &TemplateRoot::audioModule);
  f.Add("galleryModule", &TemplateRoot::galleryModule);
  f.Add("shopModule", &TemplateRoot::shopModule);
  f.Add("uiModule", &TemplateRoot::uiModule);
}

// New modules become siblings of the UI module. Without a UI module the error is logged, and the
// three are still created, but with no parent. Ads, gallery and shop are not created here, so
// their slots can stay empty.
void TemplateRoot::CreateMissingModules() {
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

NaloTemplate::Modules TemplateRoot::PublishModules() {
  // The readers inside the modules' own folders, which lie below the facade's users.
  AnimationModule::Publish(animationModule.Get());
  AudioModule::Publish(audioModule.Get());
  BannerBackground::SetAdsModule(adsModule.Get());
  // Connects the gallery's play button to the level lifecycle; without a gallery there is nothing
  // to connect.
  if (GalleryModule* gallery = galleryModule.Get()) gallery->OnGalleryPlayButtonClicked = PlayLevelFromGallery;
  return Modules{adsModule, analyticsModule, animationModule, audioModule, galleryModule, shopModule, uiModule};
}

void TemplateRoot::InitializeAnalytics() {
  if (AnalyticsModule* analytics = analyticsModule.Get()) analytics->Initialize();
}

void TemplateRoot::ConfigureModules() {
  Configure<AdsConfiguration>("AdsConfiguration", adsModule.Get());
  Configure<GalleryConfiguration>("GalleryConfiguration", galleryModule.Get());
  Configure<ShopConfiguration>("ShopConfiguration", shopModule.Get());
}

void TemplateRoot::ClearModulesForNextLevel() {
  if (UIModule* ui = uiModule.Get()) ui->ClearCelebrationParticles();
  if (AnimationModule* animation = animationModule.Get()) animation->Clear(false);
}

// Covers the same three modules as ConfigureModules, but finds them through the facade and loads
// other resources.
void NaloTemplateSetup::Setup() {
  Configure<GalleryConfiguration>("Default Gallery Config", NaloTemplate::Gallery());
  Configure<AdsConfiguration>("Default Ads Config", NaloTemplate::Ads());
  Configure<ShopConfiguration>("Default Shop Config", NaloTemplate::Shop());
}

// Setup asks NaloTemplate for its modules, so it is hooked to the later phase, after Initialize.
void InstallTemplate(engine::Engine& engine) {
  engine.AddStartupHook(engine::Engine::StartupPhase::BeforeFirstScene, &NaloTemplate::Initialize);
  engine.AddStartupHook(engine::Engine::StartupPhase::AfterFirstSceneLoaded, &NaloTemplateSetup::Setup);
}

}  // namespace nalo
