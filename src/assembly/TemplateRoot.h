#pragma once
// TemplateRoot: the template's root as its files name it ("NaloTemplate"), with
// the seven module references set in the stored root template. NaloTemplate
// (core) owns the start-up order and the facade; this class, which sees every
// module's class, fills in the steps that create, publish, configure and clear
// them.

#include <string_view>

#include "core/NaloTemplate.h"
#include "engine/data/Describe.h"
#include "engine/scene/Ref.h"

namespace engine {
class Engine;
}

namespace nalo {

class TemplateRoot final : public NaloTemplate {
 public:
  static constexpr std::string_view TypeName = NaloTemplate::TypeName;
  static void Describe(engine::FieldTable& f);

 protected:
  void CreateMissingModules() override;
  [[nodiscard]] Modules PublishModules() override;
  void InitializeAnalytics() override;
  void ConfigureModules() override;
  void ClearModulesForNextLevel() override;

 private:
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
