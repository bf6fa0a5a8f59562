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
// This class owns that order and the facade; it lies below the modules' own
// folders and knows them by name only. The steps that name a module's class
// (creating one, configuring it, clearing it) are the pure virtual hooks below,
// given by the assembled root (assembly/TemplateRoot.h), which is the component
// that the root template's files name "NaloTemplate".
//
// The root's creation hook runs before its modules' (same execution order, the
// root first in the tree), so modules may read the facade in their own creation
// hooks.

#include <string>
#include <string_view>

#include "core/SingletonBehaviour.h"
#include "engine/scene/Ref.h"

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

  struct SessionVersion {
    std::string previousVersion;
    std::string currentVersion;
  };

  // The seven modules as the facade publishes them; an empty handle for one the
  // root does not have.
  struct Modules {
    engine::Ref<AdsModule> ads;
    engine::Ref<AnalyticsModule> analytics;
    engine::Ref<AnimationModule> animation;
    engine::Ref<AudioModule> audio;
    engine::Ref<GalleryModule> gallery;
    engine::Ref<ShopModule> shop;
    engine::Ref<UIModule> ui;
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

  // Creation, once this root is the instance: makes the analytics, animation and
  // audio modules it lacks, in that order, beside the UI module's object.
  virtual void CreateMissingModules() = 0;
  // Creation, after the modules exist: publishes them to the readers of their
  // own folders and returns what the facade publishes.
  [[nodiscard]] virtual Modules PublishModules() = 0;
  // Creation, last step: the analytics module's start, when there is one.
  virtual void InitializeAnalytics() = 0;
  // First frame: hands each module its configuration asset.
  virtual void ConfigureModules() = 0;
  // Level closed: clears the celebration particles and every animation job.
  virtual void ClearModulesForNextLevel() = 0;

 private:
  static constexpr std::string_view PREFS_GAME_VERSION = "Nalo_GameVersion";

  void RecordVersion();
  void DetachModules();
};

}  // namespace nalo
