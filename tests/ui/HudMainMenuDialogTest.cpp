/*
 * Puts the template's UI module into a state by calling it or clicking buttons found by name, then
 * reads back the widgets themselves: label texts, slot sprites, panel scale, image colours and
 * stored preferences. Where a show, hide, lock or stage change takes time, the tests step the
 * clock in between. Clicks gather in `clicks` over a whole test, so an expected list covers
 * everything since the start or the last clear. A second fixture boots a small template of its
 * own, for a progress bar with no slots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "TemplateUI.h"

namespace nalo::testing_ui {
namespace {

using T = UIElementType;

class HudMainMenuDialog : public TemplateUI {
 protected:
  [[nodiscard]] std::string Text(std::string_view object) const {
    return Find(object)->GetComponent<engine::Label>()->text();
  }
  // Which slots show the reached sprite ('A'), the one ahead ('i') or the last one ahead ('b').
  [[nodiscard]] std::string Slots() const {
    std::string shown;
    for (int i = 1; i <= 5; ++i) {
      const std::string path = Find("Slot " + std::to_string(i))->GetComponent<engine::UiImage>()->sprite->source();
      // Only the end of the texture's path decides, and a sprite with any other name reads as 'i'.
      shown += path.ends_with("Check.png") ? 'A' : path.ends_with("Star.png") ? 'b' : 'i';
    }
    return shown;
  }
  [[nodiscard]] std::string Stage(std::string_view circle) const {
    return Find("Number", circle)->GetComponent<engine::Label>()->text();
  }
  [[nodiscard]] float PanelScale() const { return Find("Settings panel")->transform().localScale().x; }
  [[nodiscard]] engine::Color SwitchColor(std::string_view name) const {
    return Find(name)->GetComponent<engine::UiImage>()->color;
  }
};

TEST_F(HudMainMenuDialog, TheStartButtonTakesATapThroughTheMenusAndOverlays) {
  Callback start;
  UI().StartLevelButtonClicked = start.Delegate();
  UI().Show(T::MainMenu);
  // The menu is shown without a duration of 0, so it gets time to come in before the tap.
  t->StepSeconds(0.3);
  t->TapButton("Start button");
  EXPECT_EQ(start.calls, 1);
  EXPECT_EQ(clicks, std::vector<Click>{Click::Positive});
}

TEST_F(HudMainMenuDialog, TheProgressBarShowsReachedSlotsAndAFinishedStageBeforeTheNextOne) {
  UI().SetProgress(3, 2);
  // Two reached, two ahead, and the last slot with its own sprite while it is still ahead.
  EXPECT_EQ(Slots(), "AAiib");
  EXPECT_EQ(Stage("Current stage"), "3");
  EXPECT_EQ(Stage("Next stage"), "4");

  // Moving on to stage 4 first fills the bar of stage 3 and keeps its number; the switch comes
  // between 1.25 and 1.35 seconds later.
  UI().SetProgress(4, 0);
  EXPECT_EQ(Slots(), "AAAAA");
  EXPECT_EQ(Stage("Current stage"), "3");
  t->StepSeconds(1.25);
  EXPECT_EQ(Slots(), "AAAAA");
  t->StepSeconds(0.1);
  EXPECT_EQ(Slots(), "iiiib");
  EXPECT_EQ(Stage("Current stage"), "4");
  EXPECT_EQ(Stage("Next stage"), "5");

  // The third argument leaves out that wait, so slots and number are right with no time passed.
  UI().SetProgress(6, 0, true);
  EXPECT_EQ(Slots(), "iiiib");
  EXPECT_EQ(Stage("Current stage"), "6");
}

TEST_F(HudMainMenuDialog, ACheckpointOutsideTheSlotsIsClampedToThem) {
  // 9 counts as all five slots reached, -3 as none.
  UI().SetProgress(2, 9);
  EXPECT_EQ(Slots(), "AAAAA");
  UI().SetProgress(2, -3, true);
  EXPECT_EQ(Slots(), "iiiib");
}

// A template whose module has a progress bar with no slots at all.
constexpr const char* kNoSlots = R"({"root": {"name": "NaloTemplate",
  "components": [{"type": "NaloTemplate", "fields": {"uiModule": {"ref": "ui"}}}],
  "children": [{"id": "ui", "name": "UI", "components": [{"type": "UIModule", "fields": {
    "currentStageText": {"ref": "stage"}, "progressbarSlots": []}}],
    "children": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"id": "stage", "name": "Stage", "components": [{"type": "RectTransform"}, {"type": "Label"}]}]}]}]}})";

class EmptyProgressBar : public TemplateUI {
 protected:
  // Replaces the base's SetUp rather than extending it, so the slotless template is the only one
  // booted.
  void SetUp() override { Boot(kNoSlots); }
};

TEST_F(EmptyProgressBar, AProgressBarWithoutSlotsStillWritesTheStages) {
  // Values below, at and above the empty range, since clamping to the slots must not reach into an
  // empty list. The template also names no label for the next stage.
  for (int checkpoint : {-1, 0, 1, 4}) {
    UI().SetProgress(7, checkpoint, true);
    EXPECT_EQ(Find("Stage")->GetComponent<engine::Label>()->text(), "7");
  }
}

TEST_F(HudMainMenuDialog, TheTopSkipLocksBothTopButtonsForTwoSeconds) {
  Callback skip;
  UI().SkipLevelButtonClicked = skip.Delegate();
  UI().Show(T::TopRestartButton, 0);
  UI().Show(T::TopSkipLevelButton, 0);
  ButtonOf("Top skip button").Click();
  EXPECT_FALSE(ButtonOf("Top restart button").interactable);
  // 1.9 seconds is just inside the lock and 2.1 just past it.
  t->StepSeconds(1.9);
  EXPECT_FALSE(ButtonOf("Top skip button").interactable);
  t->StepSeconds(0.2);
  EXPECT_TRUE(ButtonOf("Top skip button").interactable);
  EXPECT_TRUE(ButtonOf("Top restart button").interactable);
  EXPECT_EQ(skip.calls, 1);
}

TEST_F(HudMainMenuDialog, TheSettingsPanelOpensAndTurnsBackFromWhereItStands) {
  UI().Show(T::MainMenu, 0);
  EXPECT_FLOAT_EQ(PanelScale(), 0.f);
  ButtonOf("Settings button").Click();
  t->StepSeconds(0.3);
  EXPECT_TRUE(UI().SettingsPanelVisible());
  EXPECT_FLOAT_EQ(PanelScale(), 1.f);
  ButtonOf("Settings button").Click();
  t->StepSeconds(0.1);
  ButtonOf("Settings button").Click();
  // Read with no step since the click: 0.1 seconds of closing left the panel part-way, and
  // reopening must start from there instead of jumping to 0 or 1.
  const float turnedAt = PanelScale();
  EXPECT_GT(turnedAt, 0.f);
  EXPECT_LT(turnedAt, 1.f);
  t->StepSeconds(0.3);
  EXPECT_FLOAT_EQ(PanelScale(), 1.f);
  // Showing the main menu closes the panel at once.
  UI().Show(T::MainMenu, 0);
  EXPECT_FALSE(UI().SettingsPanelVisible());
  EXPECT_FLOAT_EQ(PanelScale(), 0.f);
  EXPECT_EQ(clicks, std::vector<Click>(3, Click::Neutral));
}

TEST_F(HudMainMenuDialog, TheSwitchesFlipTheStoredSettingsAndDimTheirButtons) {
  UI().Show(T::MainMenu, 0);
  ButtonOf("Settings button").Click();
  // Drops the click of the settings button, so the list at the end holds the switches' clicks
  // alone.
  clicks.clear();
  const engine::Color on{1, 1, 1, 1};
  const engine::Color off{0.785f, 0.785f, 0.785f, 0.785f};
  ASSERT_TRUE(engine::Haptics::IsEnabled());
  EXPECT_EQ(SwitchColor("Vibration switch"), on);

  ButtonOf("Vibration switch").Click();
  EXPECT_FALSE(engine::Haptics::IsEnabled());
  // The default of 1 makes a key that was never written fail this check.
  EXPECT_EQ(engine::Prefs::GetInt("HapticsEnabled", 1), 0);
  EXPECT_EQ(SwitchColor("Vibration switch"), off);
  ButtonOf("Vibration switch").Click();
  EXPECT_TRUE(engine::Haptics::IsEnabled());
  EXPECT_EQ(SwitchColor("Vibration switch"), on);

  ButtonOf("Sound switch").Click();
  EXPECT_FALSE(NaloTemplate::Audio()->AudioEnabled());
  EXPECT_EQ(engine::Prefs::GetInt("AudioEnabled", 1), 0);
  EXPECT_EQ(SwitchColor("Sound switch"), off);
  EXPECT_EQ(clicks, (std::vector<Click>{Click::Negative, Click::Positive, Click::Positive}));
}

TEST_F(HudMainMenuDialog, TheGalleryButtonOpensTheGalleryInPlaceOfTheMainMenu) {
  UI().Show(T::MainMenu, 0);
  ButtonOf("Gallery button").Click();
  EXPECT_EQ(clicks, std::vector<Click>{Click::Neutral});
  t->StepSeconds(0.6);
  EXPECT_FALSE(UI().IsVisible(T::MainMenu));
  EXPECT_TRUE(UI().IsVisible(T::GalleryMenu));
}

TEST_F(HudMainMenuDialog, ADialogRunsTheChosenActionOnceAfterItBeginsToHide) {
  std::vector<std::string> ran;
  bool hiddenWhenRun = false;
  UI().ShowDialog("Quit the level?",
                  [&] {
                    ran.push_back("yes");
                    // Recorded inside the action, since afterwards the dialog is hidden in any
                    // case and the order could not be told.
                    hiddenWhenRun = !UI().IsVisible(T::Dialog);
                  },
                  [&] { ran.push_back("no"); });
  EXPECT_EQ(Text("Question"), "Quit the level?");
  t->StepSeconds(0.3);
  ButtonOf("Yes button").Click();
  EXPECT_EQ(ran, std::vector<std::string>{"yes"});
  EXPECT_TRUE(hiddenWhenRun);
  // The choice is already made: neither action runs again and no further click is recorded.
  ButtonOf("Yes button").Click();
  ButtonOf("No button").Click();
  EXPECT_EQ(ran, std::vector<std::string>{"yes"});
  EXPECT_EQ(clicks, std::vector<Click>{Click::Neutral});
}

TEST_F(HudMainMenuDialog, ADialogForgetsItsActionsOnlyWhenItHides) {
  int noes = 0;
  // This action adds 1 and its replacement 10, so the total shows which one ran.
  UI().ShowDialog("First?", nullptr, [&] { ++noes; });
  // Relabelled while open: the new actions replace the old.
  UI().ShowDialog("Second?", nullptr, [&] { noes += 10; });
  EXPECT_EQ(Text("Question"), "Second?");
  // Hiding drops both actions, so the answer that follows runs nothing and noes stays 0.
  UI().Hide(T::Dialog, 0);
  UI().OnDialogButtonClicked(false);
  EXPECT_EQ(noes, 0);
  UI().ShowDialog("Third?", nullptr, [&] { ++noes; });
  UI().OnDialogButtonClicked(false);
  EXPECT_EQ(noes, 1);
}

TEST_F(HudMainMenuDialog, TheLabelsAndTutorialPositionsReadAndWriteTheirWidgets) {
  UI().SetCalloutLabel("GREAT!");
  UI().SetSwipeTutorialLabel("SWIPE");
  UI().SetTapToDoStuffTutorialLabel("TAP");
  EXPECT_EQ(Text("Callout text"), "GREAT!");
  EXPECT_EQ(UI().SwipeTutorialLabel(), "SWIPE");
  EXPECT_EQ(Text("Hint text"), "SWIPE");
  EXPECT_EQ(UI().TapToDoStuffTutorialLabel(), "TAP");
  auto* swipe = Find("Swipe tutorial")->GetComponent<engine::RectTransform>();
  // Kept to show that setting the height leaves the sideways position alone.
  const float x = swipe->anchoredPosition.x;
  UI().SetSwipeTutorialYPosition(640);
  EXPECT_FLOAT_EQ(UI().SwipeTutorialYPosition(), 640);
  EXPECT_FLOAT_EQ(swipe->anchoredPosition.x, x);
}

}  // namespace
}  // namespace nalo::testing_ui
