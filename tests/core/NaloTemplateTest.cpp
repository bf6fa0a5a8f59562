/*
 * Boots the whole template against a temporary assets folder and checks the state a game finds
 * afterwards. InstallTemplate hooks the template into the engine, Boot runs the start-up, and the
 * first step finishes it by handing the modules their configurations. From then on the static
 * accessors of NaloTemplate give out the modules, which live as top-level objects in the
 * persistent scene. The tests also cover the stored game version, a root template with modules
 * left out or missing altogether, and what closing a level does to tweens.
 */
#include <gtest/gtest.h>

#include <memory>

#include "assembly/TemplateRoot.h"
#include "engine/base/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "progression/GalleryModule.h"
#include "services/AdsModule.h"
#include "services/AnalyticsModule.h"
#include "services/BannerBackground.h"
#include "support/TemplateAssets.h"
#include "support/TestEngine.h"
#include "animation/AnimationModule.h"
#include "audio/AudioModule.h"
#include "ui/UIModule.h"

namespace nalo {
namespace {

namespace fs = std::filesystem;
using testing_support::TemplateAssets;
using testing_support::TestEngine;

// An assets folder with the game's resources, sounds and sprites and a one-scene list of
// empty levels.
class TemplateStartUp : public ::testing::Test {
 protected:
  void SetUp() override { assets.WriteScenes({{"Level", R"({"objects": [{"name": "Ground"}]})"}}); }

  // The engine is made by each test and not by the fixture, so that a test can change the assets
  // folder or the preferences before booting.
  std::unique_ptr<TestEngine> MakeEngine() { return std::make_unique<TestEngine>(assets.Path()); }

  // Installing comes before booting because the start-up has to find the template in place. A
  // failed assertion here leaves only this helper; the calling test carries on.
  static void Boot(TestEngine& t) {
    InstallTemplate(t.Engine());
    std::string error;
    ASSERT_TRUE(t.Engine().Boot(error)) << error;
  }

  TemplateAssets assets;
};

TEST_F(TemplateStartUp, TheFirstRunRecordsTheVersionAndSavesItAtOnce) {
  auto t = MakeEngine();
  Boot(*t);
  const std::string& version = engine::Application::Version();
  // With nothing stored, the previous version reads as "0.0".
  EXPECT_EQ(NaloTemplate::Session().previousVersion, "0.0");
  EXPECT_EQ(NaloTemplate::Session().currentVersion, version);
  EXPECT_EQ(engine::Prefs::GetString("Nalo_GameVersion"), version);
  // Preferences that are no longer dirty, together with a file on disk, show that the version was
  // saved during the boot and not left for a later save.
  EXPECT_FALSE(t->Engine().prefs().isDirty());
  EXPECT_TRUE(fs::exists(t->DataFolder() / "prefs.json"));
}

TEST_F(TemplateStartUp, AStoredVersionBecomesThePreviousOne) {
  const std::string& version = engine::Application::Version();
  struct Case {
    std::string stored;
    bool written;
  };
  // An equal version must cause no write. Both "99.0" and "0.0.1" must cause one, so being
  // different is what counts, not being newer.
  for (const Case& c : {Case{version, false}, Case{"99.0", true}, Case{"0.0.1", true}}) {
    SCOPED_TRACE(c.stored);
    auto t = MakeEngine();
    // Kept in memory only: a run that writes nothing leaves no preferences file
    // behind.
    t->Engine().prefs().SetString("Nalo_GameVersion", c.stored);
    Boot(*t);
    EXPECT_EQ(NaloTemplate::Session().previousVersion, c.stored);
    EXPECT_EQ(NaloTemplate::Session().currentVersion, version);
    EXPECT_EQ(engine::Prefs::GetString("Nalo_GameVersion"), version);
    // With "99.0" stored, the new version replaces it and a file appears; with the current version
    // stored, nothing is saved and the folder stays without one.
    EXPECT_EQ(fs::exists(t->DataFolder() / "prefs.json"), c.written);
  }
}

TEST_F(TemplateStartUp, TheModulesArePublishedAndOutliveSceneLoads) {
  auto t = MakeEngine();
  Boot(*t);
  t->Step();
  NaloTemplate* root = NaloTemplate::Instance();
  ASSERT_NE(root, nullptr);
  // The modules start as children in the root template and are moved out, so the root ends up with
  // none.
  EXPECT_EQ(root->gameObject().transform().childCount(), 0);
  ASSERT_NE(NaloTemplate::Ads(), nullptr);
  ASSERT_NE(NaloTemplate::Analytics(), nullptr);
  ASSERT_NE(NaloTemplate::Animation(), nullptr);
  ASSERT_NE(NaloTemplate::Audio(), nullptr);
  ASSERT_NE(NaloTemplate::Gallery(), nullptr);
  ASSERT_NE(NaloTemplate::UI(), nullptr);
  // The UI module's creation hook already found the audio module.
  EXPECT_EQ(NaloTemplate::UI()->Audio(), NaloTemplate::Audio());
  EXPECT_EQ(AnimationModule::Published(), NaloTemplate::Animation());
  EXPECT_EQ(AudioModule::Published(), NaloTemplate::Audio());
  EXPECT_EQ(BannerBackground::Ads(), NaloTemplate::Ads());
  // The first frame handed over the configurations.
  EXPECT_NE(NaloTemplate::Gallery()->Configuration(), nullptr);
  EXPECT_NE(NaloTemplate::Ads()->Configuration(), nullptr);

  engine::Scene& persistent = t->World().persistentScene();
  // A module must have no parent and belong to the persistent scene, otherwise a scene load could
  // take it along.
  for (engine::Component* module : std::initializer_list<engine::Component*>{
           NaloTemplate::Ads(), NaloTemplate::Analytics(), NaloTemplate::Animation(), NaloTemplate::Audio(),
           NaloTemplate::Gallery(), NaloTemplate::UI()}) {
    EXPECT_EQ(module->transform().parent(), nullptr) << module->gameObject().name();
    EXPECT_EQ(&module->gameObject().scene(), &persistent) << module->gameObject().name();
  }

  t->LoadSceneJson(R"({"objects": [{"name": "Other level"}]})", "Other");
  t->Step(2);
  // The same root pointer after the load shows that it was kept and not built again.
  EXPECT_EQ(NaloTemplate::Instance(), root);
  EXPECT_NE(NaloTemplate::Ads(), nullptr);
  EXPECT_NE(NaloTemplate::Analytics(), nullptr);
  EXPECT_NE(NaloTemplate::Animation(), nullptr);
  EXPECT_NE(NaloTemplate::Audio(), nullptr);
  EXPECT_NE(NaloTemplate::Gallery(), nullptr);
  EXPECT_NE(NaloTemplate::UI(), nullptr);
}

TEST_F(TemplateStartUp, ATemplateWithoutServiceModulesStillGetsThemAsTopLevelObjects) {
  // This replaces the root template on disk, so it has to come before the engine is made. It holds
  // just the UI module: analytics, animation and audio are then created at start-up, while ads and
  // gallery stay null.
  assets.Write("resources/NaloTemplate.prefab.json", R"({"root": {
    "name": "NaloTemplate",
    "components": [{"type": "NaloTemplate", "fields": {"uiModule": {"ref": "ui"}}}],
    "children": [{"id": "ui", "name": "UI", "components": [{"type": "UIModule"}]}]}})");
  auto t = MakeEngine();
  Boot(*t);
  t->Step();
  EXPECT_EQ(NaloTemplate::Instance()->gameObject().transform().childCount(), 0);
  EXPECT_EQ(NaloTemplate::Ads(), nullptr);
  EXPECT_EQ(NaloTemplate::Gallery(), nullptr);
  ASSERT_NE(NaloTemplate::UI(), nullptr);
  struct Expected {
    engine::Component* module;
    const char* name;
  };
  for (const Expected& e :
       {Expected{NaloTemplate::Analytics(), "Analytics"}, Expected{NaloTemplate::Animation(), "Animation"},
        Expected{NaloTemplate::Audio(), "Audio"}}) {
    SCOPED_TRACE(e.name);
    ASSERT_NE(e.module, nullptr);
    EXPECT_EQ(e.module->gameObject().name(), e.name);
    EXPECT_EQ(e.module->transform().parent(), nullptr);
    EXPECT_EQ(&e.module->gameObject().scene(), &t->World().persistentScene());
  }
  // The UI module must find the audio module even though that one was created in code and not read
  // from the template.
  EXPECT_EQ(NaloTemplate::UI()->Audio(), NaloTemplate::Audio());
}

TEST_F(TemplateStartUp, ClosingALevelEndsTweensWhereTheyStand) {
  auto t = MakeEngine();
  Boot(*t);
  t->Step();
  engine::GameObject& box = t->World().CreateObject("Box");
  engine::Tweens::LocalMoveX(box.transform(), 10.f, 1.f);
  // Six frames are only part of the one-second move, so the box is stopped somewhere between 0 and
  // 10.
  t->Step(6);
  const float reached = box.transform().localPosition().x;
  ASSERT_GT(reached, 0.f);
  NaloBehaviour::TriggerLevelClosed();
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
  t->Step(6);
  // Had the tween been completed, x would be 10; had it gone on, x would have grown during the
  // last six frames.
  EXPECT_FLOAT_EQ(box.transform().localPosition().x, reached);
}

TEST_F(TemplateStartUp, AMissingRootTemplateIsLoggedAndTheGameStillStarts) {
  // Boot must still succeed without the template: the helper asserts it, and the missing root
  // shows up only in the log and as null modules.
  fs::remove(assets.Path() / "resources" / "NaloTemplate.prefab.json");
  auto t = MakeEngine();
  Boot(*t);
  t->Step();
  EXPECT_TRUE(t->Log().Contains("The root template \"NaloTemplate\" is missing"));
  EXPECT_EQ(NaloTemplate::UI(), nullptr);
}

}  // namespace
}  // namespace nalo
