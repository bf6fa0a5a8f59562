/*
 * Plays the next-unlock panel over the completed menu and checks its bar, its percentage, and the
 * buttons that depend on it. The animation starts at current/total, waits a second and glides one
 * step further, so 1 of 4 goes from 25% to 50%. The next level button is locked until the bar
 * arrives, and a step that reaches the total also unlocks the item and offers the equip button.
 */
#include <gtest/gtest.h>

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "shop/ShopModule.h"
#include "TemplateUI.h"
#include "ui/NextUnlockPanel.h"

namespace nalo::testing_ui {
namespace {

// The panel of the game's template over its completed menu (with buttons, so that it stays).
class NextUnlockPanelTest : public TemplateUI {
 protected:
  NextUnlockPanel& ShowPanel(int current, int total) {
    UI().SetLevelCompleteMenuType(UIModule::LevelCompleteMenu::ShowButtons);
    UI().Show(UIElementType::LevelCompletedMenu, 0);
    NextUnlockPanel* panel = NextUnlockPanel::TryCurrent();
    EXPECT_NE(panel, nullptr);
    panel->PlayNextUnlockAnimation(current, total);
    t->Step();
    return *panel;
  }
  engine::Button& NextLevelButton() { return ButtonOf("Next level button"); }
};

TEST_F(NextUnlockPanelTest, OneStepOfFourFillsTheBarFromAQuarterToAHalfWhileTheNextButtonWaits) {
  NextUnlockPanel& panel = ShowPanel(1, 4);
  EXPECT_TRUE(UI().IsVisible(UIElementType::NextUnlockPanel));
  EXPECT_FLOAT_EQ(panel.Fill(), 0.25f);
  EXPECT_EQ(panel.PercentageShown(), "25%");
  EXPECT_FALSE(NextLevelButton().interactable);
  t->StepSeconds(1.0 + 1.0);  // the first second it waits, then about 1.65 s a step
  EXPECT_GT(panel.Fill(), 0.25f);
  EXPECT_LT(panel.Fill(), 0.5f);
  EXPECT_TRUE(panel.IsBarRunning());
  t->StepSeconds(1.0);
  EXPECT_FLOAT_EQ(panel.Fill(), 0.5f);
  EXPECT_EQ(panel.PercentageShown(), "50%");
  EXPECT_FALSE(panel.IsBarRunning());
  EXPECT_TRUE(NextLevelButton().interactable);
  EXPECT_FALSE(panel.EquipButton()->gameObject().activeSelf());
  EXPECT_EQ(ShopModule::LoadSettingsInternal().nextFreeUnlockProgress, 1);
}

TEST_F(NextUnlockPanelTest, TheLastStepUnlocksTheItemAndTheEquipButtonWorksOnce) {
  // The step from 3 to 4 of 4 ends at a full bar, which is what triggers the unlock; three seconds
  // cover the wait and the glide.
  NextUnlockPanel& panel = ShowPanel(3, 4);
  t->StepSeconds(3.0);
  EXPECT_FLOAT_EQ(panel.Fill(), 1.f);
  ASSERT_NE(panel.NextUnlock(), nullptr);
  ShopModule& shop = *NaloTemplate::Shop();
  EXPECT_TRUE(shop.IsCustomizationUnlocked(*panel.NextUnlock()));
  EXPECT_TRUE(panel.EquipButton()->gameObject().activeSelf());
  EXPECT_FALSE(Find("Lock", "Next unlock panel")->activeSelf());

  clicks.clear();
  panel.EquipButton()->Click();
  // The second press must do nothing: the item stays equipped and the click list still holds one
  // entry.
  panel.EquipButton()->Click();
  EXPECT_EQ(shop.GetActiveCustomization(panel.NextUnlock()->Category()), panel.NextUnlock());
  EXPECT_EQ(clicks, std::vector<Click>{Click::Positive});
}

TEST_F(NextUnlockPanelTest, WithTheGamePausedTheBarWaitsItsSecondAndThenStandsStill) {
  engine::Time::SetTimeScale(0);
  NextUnlockPanel& panel = ShowPanel(1, 4);
  // At normal speed three seconds would finish the step. Here the bar stays at its starting
  // quarter and still counts as running, because the glide follows game time while the first
  // second does not.
  t->StepSeconds(3.0);
  EXPECT_FLOAT_EQ(panel.Fill(), 0.25f);
  EXPECT_TRUE(panel.IsBarRunning());
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace nalo::testing_ui
