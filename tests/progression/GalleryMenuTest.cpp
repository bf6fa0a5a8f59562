// The gallery menu of the game's template: its items after progress, selection and play, the
// way back to the main menu, and a chosen level started through the level lifecycle.

#include "engine/haptics/Haptics.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiImage.h"
#include "progression/GalleryModule.h"
#include "ui/TemplateUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using nalo::GalleryConfiguration;
using nalo::GalleryItem;
using nalo::GalleryModule;
using nalo::NaloTemplate;
using nalo::UIElementType;
using nalo::testing_ui::Click;

constexpr std::string_view kManagedScene = R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})";

// The tests clear the inherited click list just before the press they check, so that it holds the
// result of that press alone.
class GalleryMenuTest : public nalo::testing_ui::TemplateUI {
 protected:
  static GalleryModule& Gallery() { return *NaloTemplate::Gallery(); }

  // A catalogue of `levels` levels named L0, L1, ...; with `firstIcon` the first level's picture.
  static void UseCatalogue(int levels, std::shared_ptr<engine::Texture> firstIcon = nullptr) {
    std::vector<std::string> ids;
    for (int i = 0; i < levels; ++i) ids.push_back("L" + std::to_string(i));
    // Icons are matched to levels by position. The list holds one entry at most and is shorter
    // than the list of names, so later levels go without a picture.
    std::vector<std::shared_ptr<engine::Texture>> icons;
    if (firstIcon) icons.push_back(std::move(firstIcon));
    Gallery().SetConfiguration(GalleryConfiguration::CreateFrom(ids, icons));
  }

  void OpenGallery() {
    UI().Show(UIElementType::GalleryMenu, 0);
    t->Step();
  }

  // Follows the item's fixed layout: child 0 is the picture, and the first child of child 1
  // carries the score label. The menu must have been opened, or there is no item to read.
  static std::string ScoreOf(int index) {
    const GalleryItem* item = Gallery().Item(index);
    const auto* text = item->gameObject().transform().GetChild(1).GetChild(0).gameObject().GetComponent<engine::Label>();
    return text->text();
  }

  // Goes through the item's own button, as a touch would, so a locked item can be selected too.
  void Select(int index) { Gallery().Item(index)->GetComponent<engine::Button>()->Click(); }
  void PressPlay() { ButtonOf("Play button", "Gallery menu").Click(); }
};

TEST_F(GalleryMenuTest, TheFirstOpeningBuildsTheItemsOnceWithTheFirstLevelOpen) {
  UseCatalogue(5);
  EXPECT_EQ(Gallery().Item(0), nullptr) << "nothing is built before the menu opens";
  OpenGallery();
  ASSERT_NE(Gallery().Item(4), nullptr);
  EXPECT_TRUE(Gallery().Item(0)->IsUnlocked());
  // An open level without a score reads 0%, while a locked one shows a dash.
  EXPECT_EQ(ScoreOf(0), "Score: 0%");
  for (int i = 1; i < 5; ++i) {
    EXPECT_FALSE(Gallery().Item(i)->IsUnlocked()) << i;
    EXPECT_EQ(ScoreOf(i), "Score: -") << i;
  }
  const auto* lockedPicture = Gallery().Item(1)->gameObject().transform().GetChild(0).gameObject().GetComponent<engine::UiImage>();
  EXPECT_EQ(lockedPicture->color, Gallery().LockedItemColor());
  EXPECT_EQ(Gallery().SelectedItem(), Gallery().Item(0)) << "the active level is selected";

  // The same address after hiding and reopening shows that the item was kept and not built anew.
  GalleryItem* first = Gallery().Item(0);
  UI().Hide(UIElementType::GalleryMenu, 0);
  OpenGallery();
  EXPECT_EQ(Gallery().Item(0), first) << "a second opening builds nothing";
}

TEST_F(GalleryMenuTest, PassedLevelsShowTheirScoresTheNextIsOpenAndAScoreOnTheOpenMenuUnlocksOneMore) {
  UseCatalogue(6);
  // Gives L0, L1 and L2 the scores 40, 41 and 42. L3 follows the last passed level and is open
  // without a score; L4 and L5 stay locked.
  for (int i = 0; i < 3; ++i) Gallery().SubmitScore("L" + std::to_string(i), 40 + i);
  // Set before opening, so that the selection has to follow the active level and not simply the
  // first item or the newest open one.
  Gallery().SetActiveLevel("L2");
  OpenGallery();
  EXPECT_EQ(ScoreOf(0), "Score: 40%");
  EXPECT_EQ(ScoreOf(2), "Score: 42%");
  EXPECT_EQ(ScoreOf(3), "Score: 0%");
  EXPECT_TRUE(Gallery().Item(3)->IsUnlocked());
  EXPECT_FALSE(Gallery().Item(4)->IsUnlocked());
  EXPECT_EQ(Gallery().SelectedItem(), Gallery().Item(2));
  EXPECT_NE(Gallery().Item(2)->Background()->color, engine::Color::White()) << "the active level is marked";
  EXPECT_EQ(Gallery().Item(1)->Background()->color, engine::Color::White());

  // No frame is stepped before the checks, so the call itself has to refresh the open menu: L3
  // takes its score, L4 opens, and L5 stays locked.
  Gallery().SubmitScore("L3", 77);
  EXPECT_EQ(ScoreOf(3), "Score: 77%");
  EXPECT_TRUE(Gallery().Item(4)->IsUnlocked());
  EXPECT_EQ(ScoreOf(4), "Score: 0%");
  EXPECT_FALSE(Gallery().Item(5)->IsUnlocked());
}

TEST_F(GalleryMenuTest, PlayHandsTheSelectedOpenLevelToTheListenerAndRefusesOtherwise) {
  UseCatalogue(4);
  Gallery().SubmitScore("L0", 10);
  OpenGallery();
  std::vector<std::string> offered;
  bool accept = false;
  // Captures the answer by reference, so the same listener can refuse the first offer and accept
  // the second.
  Gallery().OnGalleryPlayButtonClicked = [&](const GalleryModule::LevelHolder& level) {
    offered.push_back(level.ID);
    return accept;
  };
  // The haptics history is shared by the whole process and may still hold entries from earlier
  // actions.
  engine::Haptics::ClearHistory();

  Select(3);  // locked
  // Selecting may record a click of its own, so the list is emptied between the selection and
  // Play.
  clicks.clear();
  PressPlay();
  EXPECT_TRUE(offered.empty()) << "a locked level is never offered";
  EXPECT_EQ(clicks, std::vector<Click>{Click::Negative});
  ASSERT_EQ(engine::Haptics::History().size(), 1u);
  EXPECT_EQ(engine::Haptics::History()[0].type, engine::HapticType::Warning);

  Select(1);  // open
  clicks.clear();
  PressPlay();
  // One entry in total also confirms that the earlier press on the locked level offered nothing.
  EXPECT_EQ(offered, std::vector<std::string>{"L1"});
  EXPECT_EQ(clicks, std::vector<Click>{Click::Negative}) << "a listener that says no is a refusal";
  // After a refusal the menu stays up and usable, so the player can try again.
  EXPECT_TRUE(ButtonOf("Play button", "Gallery menu").isInteractable());
  EXPECT_TRUE(UI().IsVisible(UIElementType::GalleryMenu));

  accept = true;
  clicks.clear();
  PressPlay();
  EXPECT_EQ(offered.back(), "L1");
  EXPECT_EQ(clicks, std::vector<Click>{Click::Positive});
  // Once a level is accepted both buttons are switched off, so neither a second Play nor Back can
  // cut in while the level starts.
  EXPECT_FALSE(ButtonOf("Play button", "Gallery menu").isInteractable());
  EXPECT_FALSE(ButtonOf("Back button", "Gallery menu").isInteractable());
}

TEST_F(GalleryMenuTest, WithoutAListenerPlayDoesNothingAtAll) {
  UseCatalogue(3);
  OpenGallery();
  // The first level is open and selected, so the missing listener is the only thing that stops
  // Play. Unlike a refusal, this gives no negative click and no warning haptic.
  Gallery().OnGalleryPlayButtonClicked = nullptr;
  engine::Haptics::ClearHistory();
  clicks.clear();
  PressPlay();
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(engine::Haptics::History().empty());
}

TEST_F(GalleryMenuTest, TheFirstLevelsPictureSetsTheCellsAndBackReturnsToTheMainMenu) {
  UseCatalogue(2, engine::Texture::Create(engine::Image(10, 20)));
  OpenGallery();
  const auto* grid = Gallery().Item(0)->transform().parent()->gameObject().GetComponent<engine::GridLayoutGroup>();
  // The cell keeps the 1:2 shape of the first picture: 10 x 20 becomes 100 x 200.
  EXPECT_EQ(grid->cellSize, glm::vec2(100.f, 200.f));

  clicks.clear();
  ButtonOf("Back button", "Gallery menu").Click();
  EXPECT_EQ(clicks, std::vector<Click>{Click::Neutral});
  // Gives the change of menus time to finish before both are checked.
  t->StepSeconds(0.6);
  EXPECT_FALSE(UI().IsVisible(UIElementType::GalleryMenu));
  EXPECT_TRUE(UI().IsVisible(UIElementType::MainMenu));
}

TEST(GalleryMenuWithoutCatalogue, OpeningLogsAnErrorAndGoesBackToTheMainMenuAtOnce) {
  testing_support::TestEngine t;
  auto& gallery = *t.World().CreateObject("Gallery").AddComponent<GalleryModule>();
  std::vector<std::pair<float, float>> backs;
  gallery.SetMenuNavigation({.isGalleryMenuVisible = [] { return true; },
                             .backToMainMenu = [&](float duration, float delay) { backs.emplace_back(duration, delay); }});
  gallery.OnGalleryOpening();
  EXPECT_TRUE(t.Log().Contains(LogLevel::Error, "Call SetConfiguration before displaying the Gallery!"));
  // Exactly one request, with zero duration and zero delay, so the empty menu is left without a
  // fade.
  EXPECT_EQ(backs, (std::vector<std::pair<float, float>>{{0.f, 0.f}}));
}

// The whole road: the main menu's gallery button, a passed level's successor chosen, and the
// level lifecycle fading to it, where its main menu shows.
class GalleryLevelFlowTest : public nalo::testing_ui::TemplateUI {
 protected:
  // Does not call the inherited set-up but builds its own engine. The order matters: the assets
  // are written before the engine is made on their path, and the template is installed before
  // Boot() so that the first scene starts with it.
  void SetUp() override {
    // Both names receive the same catalogue, so either one leads to the same two levels.
    for (const char* resource : {"resources/Default Gallery Config.asset.json", "resources/GalleryConfiguration.asset.json"}) {
      assets.Write(resource, R"({"type": "GalleryConfiguration", "fields": {"CheckpointsPerLevel": 3,
                                 "m_levels": [{"ID": "Level"}, {"ID": "Next"}]}})");
    }
    // Scene names equal the level IDs, which lets a chosen level be recognised later by the name
    // of the active scene.
    assets.WriteScenes({{"Level", std::string(kManagedScene)}, {"Next", std::string(kManagedScene)}});
    t = std::make_unique<testing_support::TestEngine>(assets.Path());
    nalo::InstallTemplate(t->Engine());
    std::string error;
    ASSERT_TRUE(t->Engine().Boot(error)) << error;
    t->StepSeconds(0.5);
  }
};

TEST_F(GalleryLevelFlowTest, TheGalleryButtonOpensTheGalleryAndPlayStartsTheChosenLevel) {
  // A score for the first level is what unlocks the second; without it Play would refuse the
  // choice below.
  NaloTemplate::Gallery()->SubmitScore("Level", 30);
  ASSERT_TRUE(UI().IsVisible(UIElementType::MainMenu));
  ButtonOf("Gallery button").Click();
  t->StepSeconds(0.6);
  ASSERT_TRUE(UI().IsVisible(UIElementType::GalleryMenu));
  EXPECT_FALSE(UI().IsVisible(UIElementType::MainMenu));

  NaloTemplate::Gallery()->Item(1)->GetComponent<engine::Button>()->Click();
  ButtonOf("Play button", "Gallery menu").Click();
  // Long enough for the whole change of level, the fades included, so that the checks see the new
  // scene at rest.
  t->StepSeconds(2.0);
  EXPECT_EQ(t->Engine().scenes().activeScene().name(), "Next");
  EXPECT_EQ(NaloTemplate::Gallery()->ActiveLevel()->ID, "Next");
  EXPECT_FALSE(UI().IsVisible(UIElementType::GalleryMenu));
  EXPECT_TRUE(UI().IsVisible(UIElementType::MainMenu)) << "the chosen level opens on its main menu";
}

}  // namespace
