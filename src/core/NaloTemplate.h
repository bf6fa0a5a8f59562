#pragma once
// NaloTemplate: the template's root object and the static facade through which
// level code and the modules reach each other. One copy of the built-in
// resource "NaloTemplate" is made before the first scene loads (Initialize) and
// lives for the whole run:
//
//   if (AnalyticsModule* analytics = NaloTemplate::Analytics()) analytics->...;
//   if (NaloTemplate::Session().previousVersion !=
//   NaloTemplate::Session().currentVersion) ...
//
// Its creation hook creates the analytics, animation and audio modules the
// template lacks, publishes the modules, records the application version and
// moves every module object out to the top level, kept across scene loads, so
// the root itself ends up without children. Its first frame hands the modules
// their configuration assets.
//
// The root's creation hook runs before its modules' (same execution order, the
// root first in the tree), so modules may read the facade in their own creation
// hooks.

#include <string>
#include <string_view>

#include "core/SingletonBehaviour.h"
#include "engine/data/Describe.h"
#include "engine/scene/Ref.h"

namespace engine {
class Engine;
}

namespace nalo {

class AdsModule;
class AnalyticsModule;
class AnimationModule;
class AudioModule;
class GalleryModule;
class ShopModule;
class UIModule;

class NaloTemplate : public SingletonBehaviour<NaloTemplate> {
 public:
  static constexpr std::string_view TypeName = "NaloTemplate";
  static void Describe(engine::FieldTable& f);

  struct SessionVersion {
    std::string previousVersion;
    std::string currentVersion;
  };

  // The before-first-scene hook: copies the root template and keeps it across
  // scene loads. Logs and does nothing when the resource is missing or has no
  // NaloTemplate on its root.
  static void Initialize();

  // The published modules; null for one the root does not have (or before
  // start-up).
  [[nodiscard]] static AdsModule* Ads();
  [[nodiscard]] static AnalyticsModule* Analytics();
  [[nodiscard]] static AnimationModule* Animation();
  [[nodiscard]] static AudioModule* Audio();
  [[nodiscard]] static GalleryModule* Gallery();
  [[nodiscard]] static ShopModule* Shop();
  [[nodiscard]] static UIModule* UI();
  [[nodiscard]] static const SessionVersion& Session();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnLevelClosed() override;

 private:
  static constexpr std::string_view PREFS_GAME_VERSION = "Nalo_GameVersion";

  void CreateMissingModules();
  void PublishModules();
  void RecordVersion();
  void DetachModules();

  engine::Ref<AdsModule> adsModule;
  engine::Ref<AnalyticsModule> analyticsModule;
  engine::Ref<AnimationModule> animationModule;
  engine::Ref<AudioModule> audioModule;
  engine::Ref<GalleryModule> galleryModule;
  engine::Ref<ShopModule> shopModule;
  engine::Ref<UIModule> uiModule;
};

// The after-first-scene hook: hands the default configurations to the modules.
class NaloTemplateSetup : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "NaloTemplateSetup";
  static void Setup();
};

// Registers NaloTemplate::Initialize before the first scene and
// NaloTemplateSetup::Setup after it with the engine's start-up; call once per
// engine, before Boot.
void InstallTemplate(engine::Engine& engine);

}  // namespace nalo
