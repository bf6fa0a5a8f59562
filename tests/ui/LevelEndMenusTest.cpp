/*
 * Drives the completed, failed and bonus menus of the UI module in a running template and checks
 * what their buttons, countdowns and ads lead to. The tests install counting callbacks in the
 * module's delegates, show a menu, press its buttons or step the engine, and then read the call
 * counts, the requested clicks and the state of the menu's objects. A menu's variant is chosen
 * before that menu is shown. Most timings are checked just before and just after the expected
 * moment, so a change to an animation or delay means adjusting those steps too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "services/AdsModule.h"
#include "services/AnalyticsModule.h"
#include "shop/ShopModule.h"
#include "support/RecordingAdsNetwork.h"
#include "TemplateUI.h"

namespace nalo::testing_ui {
namespace {

using T = UIElementType;
using Complete = UIModule::LevelCompleteMenu;

class LevelEndMenus : public TemplateUI {
 protected:
  // The countdown variant of the failed menu, shown with the top buttons on screen.
  void ShowCountdownMenu() {
    // The variant has to be chosen before the menu is shown below. The top buttons come first so
    // that the menu finds them on screen and has something to switch off.
    UI().SetLevelFailedMenuType(UIModule::LevelFailedMenu::AllowSkip);
    UI().Show(T::TopRestartButton, 0);
    UI().Show(T::TopSkipLevelButton, 0);
    UI().Show(T::LevelFailedMenu);
  }
  // The share of the countdown that is left: 1 until the appear animation is over, then 0.5 after
  // half of the countdown's seconds.
  [[nodiscard]] float RingFill() const {
    return Find("Ring", "Countdown")->GetComponent<engine::UiImage>()->fillAmount;
  }
  static constexpr double kAppearSeconds = 1.6;  // the countdown variant's appear animation
};

// Every button that calls a level callback acts only on acceptance: then it locks its screen's
// buttons and asks for its click; a refusal (or no callback) locks nothing, plays nothing and
// gives the button no feedback.
TEST_F(LevelEndMenus, AButtonLocksItsScreenAndClicksOnlyWhenItsCallbackAccepts) {
  struct Case {
    const char* button;
    // The object to search below, needed because names repeat: there is a "Continue button" under
    // both "Allow skip" and "Rotating stick". An empty string sets no such limit.
    const char* under;
    T screen;
    // A pointer to the module's delegate member lets one loop clear, install and replace the
    // callback of whichever button the case names.
    UIModule::ButtonClickDelegate UIModule::*callback;
    Click click;
    // The buttons an accepted press must lock: the pressed one and its neighbours, even those of
    // another element, as when the failed menu's restart also locks both top buttons.
    std::vector<const char*> locked;
  };
  const std::vector<Case> cases = {
      {"Start button", "", T::MainMenu, &UIModule::StartLevelButtonClicked, Click::Positive,
       {"Start button", "Gallery button", "Shop button"}},
      {"Next level button", "", T::LevelCompletedMenu, &UIModule::NextLevelButtonClicked, Click::Positive,
       {"Next level button", "Replay button"}},
      {"Replay button", "", T::LevelCompletedMenu, &UIModule::RestartLevelButtonClicked, Click::Neutral,
       {"Replay button", "Next level button"}},
      {"Restart button", "Restart only", T::LevelFailedMenu, &UIModule::RestartLevelButtonClicked, Click::Neutral,
       {"Restart button", "Top restart button", "Top skip button"}},
      {"Top restart button", "", T::TopRestartButton, &UIModule::RestartLevelButtonClicked, Click::Neutral,
       {"Top restart button", "Top skip button"}},
      {"Top skip button", "", T::TopSkipLevelButton, &UIModule::SkipLevelButtonClicked, Click::Positive,
       {"Top skip button", "Top restart button"}},
  };
  // The other two variants hide the next and replay buttons, which this table has to press.
  UI().SetLevelCompleteMenuType(Complete::ShowButtons);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Earlier rounds leave buttons locked, so showing the elements again must unlock them. The top
    // restart round depends on it: the failed menu's restart has just locked both top buttons, yet
    // the first check expects none locked.
    UI().HideAllUIElements(0);
    UI().Show(T::TopRestartButton, 0);
    UI().Show(T::TopSkipLevelButton, 0);
    UI().Show(c.screen, 0);
    clicks.clear();
    auto locked = [&] {
      std::vector<bool> states;
      for (const char* name : c.locked) states.push_back(!ButtonOf(name).interactable);
      return states;
    };
    const std::vector<bool> none(c.locked.size(), false);

    // First the press without any callback, which must count as a refusal and not call an empty
    // delegate.
    UI().*c.callback = nullptr;
    ButtonOf(c.button, c.under).Click();
    EXPECT_EQ(locked(), none);

    Callback callback{.accept = false};
    UI().*c.callback = callback.Delegate();
    ButtonOf(c.button, c.under).Click();
    EXPECT_EQ(callback.calls, 1);
    EXPECT_EQ(locked(), none);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(engine::Tweens::IsTweening(ButtonOf(c.button, c.under))) << "a refused click flashes the button";

    // The installed delegate refers to this callback object, so changing the flag changes the
    // answer of the next press without installing it again.
    callback.accept = true;
    ButtonOf(c.button, c.under).Click();
    EXPECT_EQ(callback.calls, 2);
    EXPECT_EQ(locked(), std::vector<bool>(c.locked.size(), true));
    // The list was cleared at the start of the round, so a single entry shows that neither of the
    // two earlier presses asked for a click.
    EXPECT_EQ(clicks, std::vector<Click>{c.click});
    // The callback object ends with this round while the UI module lives on, so its delegate must
    // not stay installed.
    UI().*c.callback = nullptr;
  }
}

TEST_F(LevelEndMenus, AMenuButtonDoesNothingWhileItsMenuIsHidden) {
  Callback next;
  UI().NextLevelButtonClicked = next.Delegate();
  UI().SetLevelCompleteMenuType(Complete::ShowButtons);
  UI().Show(T::LevelCompletedMenu, 0);
  // No frame passes between hiding and clicking, so even with a negative duration the menu has to
  // refuse presses as soon as Hide returns.
  UI().Hide(T::LevelCompletedMenu, -0.25f);
  ButtonOf("Next level button").Click();
  // The counter also counts refused calls, so 0 means that the press never reached the callback.
  EXPECT_EQ(next.calls, 0);
}

TEST_F(LevelEndMenus, EachCompletedVariantMovesOnAtItsOwnTime) {
  struct Case {
    Complete type;
    // The direct variant calls the next-level callback inside Show, before any frame has run. The
    // text variant calls it one second later, and the variant with buttons waits for the player.
    int callsAtShow;
    int callsAfterOneSecond;
    bool titleOn;
    bool buttonsOn;
  };
  for (const Case& c : {Case{Complete::ShowTextThenFadeOut, 0, 1, true, false}, Case{Complete::DirectFadeOut, 1, 1, false, false},
                        Case{Complete::ShowButtons, 0, 0, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    UI().HideAllUIElements(0);
    Callback next;
    UI().NextLevelButtonClicked = next.Delegate();
    UI().SetLevelCompleteMenuType(c.type);
    // Real time: the menu moves on also while the game is paused.
    engine::Time::SetTimeScale(0);
    UI().Show(T::LevelCompletedMenu);
    EXPECT_EQ(next.calls, c.callsAtShow);
    t->StepSeconds(0.95);
    EXPECT_EQ(next.calls, c.callsAtShow);
    // The two steps bracket the one-second mark, at 0.95 and 1.05 seconds. The two further seconds
    // show that the call is not repeated.
    t->StepSeconds(0.1);
    EXPECT_EQ(next.calls, c.callsAfterOneSecond);
    t->StepSeconds(2);
    EXPECT_EQ(next.calls, c.callsAfterOneSecond);
    EXPECT_EQ(Find("Completed title")->GetComponent<engine::Label>()->enabled(), c.titleOn);
    EXPECT_EQ(Find("Next level button")->activeSelf(), c.buttonsOn);
    EXPECT_EQ(Find("Replay button")->activeSelf(), c.buttonsOn);
  }
}

TEST_F(LevelEndMenus, TheCompletedMenuLocksAndHidesTheTopButtons) {
  UI().Show(T::TopRestartButton, 0);
  UI().Show(T::TopSkipLevelButton, 0);
  UI().SetLevelCompleteMenuType(Complete::ShowButtons);
  // Nothing is stepped before the checks, so hiding and locking must both take effect within Show,
  // although the menu itself still has its appear animation to play.
  UI().Show(T::LevelCompletedMenu);
  EXPECT_FALSE(UI().IsVisible(T::TopRestartButton));
  EXPECT_FALSE(UI().IsVisible(T::TopSkipLevelButton));
  EXPECT_FALSE(ButtonOf("Top restart button").interactable);
  EXPECT_FALSE(ButtonOf("Top skip button").interactable);
}

TEST_F(LevelEndMenus, TheCountdownEmptiesInRealTimeAfterTheAppearAnimationThenPressesContinue) {
  Callback next;
  UI().NextLevelButtonClicked = next.Delegate();
  engine::Time::SetTimeScale(0);
  ShowCountdownMenu();
  EXPECT_TRUE(UI().LevelFailedCountdownRunning());
  // The top buttons' objects go off directly, while their elements stay shown.
  EXPECT_FALSE(Find("Top restart button")->activeSelf());
  EXPECT_TRUE(UI().IsVisible(T::TopRestartButton));
  // The ring is still full at 1.55 seconds. At 4.1 seconds, 2.5 of the countdown's 5 seconds are
  // gone and it is half empty, and at 6.7 seconds the end at 6.6 has just passed. The tolerance of
  // 0.02 stands for a tenth of a second.
  t->StepSeconds(kAppearSeconds - 0.05);
  EXPECT_FLOAT_EQ(RingFill(), 1.f);
  t->StepSeconds(2.55);
  EXPECT_NEAR(RingFill(), 0.5f, 0.02f);
  EXPECT_EQ(next.calls, 0);
  t->StepSeconds(2.6);
  EXPECT_EQ(next.calls, 1);
  EXPECT_FALSE(UI().LevelFailedCountdownRunning());
  // Running out counts as a press of continue, so it asks for that button's click as well, and
  // only once.
  EXPECT_EQ(clicks, std::vector<Click>{Click::Neutral});
}

TEST_F(LevelEndMenus, TheCountdownStandsStillWhileContinueIsLocked) {
  ShowCountdownMenu();
  // One second of the five is used up, so the six seconds stepped below would end the countdown if
  // the lock did not hold it.
  t->StepSeconds(kAppearSeconds + 1);
  const float fill = RingFill();
  ButtonOf("Continue button", "Allow skip").SetInteractable(false);
  t->StepSeconds(6);
  EXPECT_FLOAT_EQ(RingFill(), fill);
  // A held countdown is still running, and unlocking is not the only way out of it: hiding the
  // menu ends it at once, without waiting for the fade.
  EXPECT_TRUE(UI().LevelFailedCountdownRunning());
  UI().Hide(T::LevelFailedMenu);
  EXPECT_FALSE(UI().LevelFailedCountdownRunning());
}

// A restart fades the scene out over a quarter second and more: meanwhile the countdown must not
// press continue (a second scene load) and no other button of the menu may act.
TEST_F(LevelEndMenus, AnAcceptedRestartStopsTheCountdownAndLocksTheMenu) {
  Callback next;
  Callback restart;
  UI().NextLevelButtonClicked = next.Delegate();
  UI().RestartLevelButtonClicked = restart.Delegate();
  ShowCountdownMenu();
  // A layout that shows the plain restart beside the countdown (this template keeps it with the
  // restart-only variant): the player presses it just before the countdown runs out.
  Find("Restart only")->SetActive(true);
  // Only 0.1 seconds are left at the press, so the ten seconds stepped afterwards would run the
  // countdown out if the restart had not stopped it.
  t->StepSeconds(kAppearSeconds + 4.9);
  ButtonOf("Restart button", "Restart only").Click();
  EXPECT_EQ(restart.calls, 1);
  EXPECT_FALSE(UI().LevelFailedCountdownRunning());
  EXPECT_FALSE(ButtonOf("Continue button", "Allow skip").interactable);
  EXPECT_FALSE(ButtonOf("Retry button").interactable);
  t->StepSeconds(10);
  EXPECT_EQ(next.calls, 0);
}

TEST_F(LevelEndMenus, AMissingOrUnusableCountdownTimerFallsBackToFiveSeconds) {
  AnalyticsModule& analytics = *NaloTemplate::Analytics();
  // No remote value has been set yet, so this is the missing case; the loop below covers the
  // unusable ones.
  EXPECT_FLOAT_EQ(UIModule::LevelFailedCountdownSeconds(), 5.f);
  // Infinity would never run out, and NaN compares false with everything, so a plain test for zero
  // or less would let both through.
  for (double timer : {0.0, -2.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(timer);
    analytics.SetRemoteValue("fail_v2_timer", timer);
    EXPECT_FLOAT_EQ(UIModule::LevelFailedCountdownSeconds(), 5.f);
  }
  analytics.SetRemoteValue("fail_v2_timer", 2.0);
  EXPECT_FLOAT_EQ(UIModule::LevelFailedCountdownSeconds(), 2.f);

  // A timer of 0 neither ends the countdown at once nor leaves it running for ever.
  analytics.SetRemoteValue("fail_v2_timer", 0.0);
  Callback next;
  UI().NextLevelButtonClicked = next.Delegate();
  ShowCountdownMenu();
  // The fallback of 5 seconds is bracketed: 0.2 seconds remain after this step, and the next one
  // goes 0.2 seconds past the end.
  t->StepSeconds(kAppearSeconds + 4.8);
  EXPECT_EQ(next.calls, 0);
  t->StepSeconds(0.4);
  EXPECT_EQ(next.calls, 1);
}

TEST_F(LevelEndMenus, TheRewardedRetryNeverActsWhileAdsAreOff) {
  Callback restart;
  UI().RestartLevelButtonClicked = restart.Delegate();
  ShowCountdownMenu();
  t->StepSeconds(kAppearSeconds);
  // Without an ad the whole press is refused, so the countdown goes on towards continue and no
  // click is requested. The bonus menu's claim buttons differ: they ask for their click even when
  // no ad comes.
  ButtonOf("Retry button").Click();
  EXPECT_FALSE(engine::Tweens::IsTweening(ButtonOf("Retry button")));
  t->StepSeconds(0.5);
  EXPECT_EQ(restart.calls, 0);
  EXPECT_TRUE(UI().LevelFailedCountdownRunning());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(LevelEndMenus, TheStickPaysByTheZoneItStopsIn) {
  // Each threshold is the inclusive upper edge of a zone, paying 5, 4 and 3 from the centre
  // outwards; beyond the last one the stick pays 2.
  const std::vector<float> thresholds{15, 40, 70};
  struct Case {
    float angle;
    int multiplier;
  };
  // Only the distance from the centre counts, after whole turns are taken off: 345 is 15 degrees
  // to the other side and pays 5, -320 is 40 and pays 4, and 540 is 180 and pays 2.
  for (const Case& c : {Case{0, 5}, Case{10, 5}, Case{15, 5}, Case{15.5f, 4}, Case{-35, 4}, Case{40, 4}, Case{60, 3},
                        Case{70, 3}, Case{70.5f, 2}, Case{80, 2}, Case{175, 2}, Case{345, 5}, Case{-320, 4}, Case{540, 2}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(UIModule::BonusStickMultiplier(c.angle, thresholds), c.multiplier);
  }
  // With no thresholds there are no inner zones, so even the centre pays the lowest multiplier.
  EXPECT_EQ(UIModule::BonusStickMultiplier(0, {}), 2);
}

TEST_F(LevelEndMenus, TheBonusMenuOffersItsWayOutAfterOneAndAHalfSecondsAndResolvesOnce) {
  UI().SetBonusLevelRewardAmount(100);
  UI().SetBonusLevelRewardV2Multiplier(3);
  UI().Show(T::BonusLevelRewardMenu);
  EXPECT_EQ(Find("Amount text", "Rotating stick")->GetComponent<engine::Label>()->text(), "100");
  EXPECT_EQ(Find("Caption", "Multiplier")->GetComponent<engine::Label>()->text(), "x3 CLAIM");
  engine::Button& next = ButtonOf("Continue button", "Rotating stick");
  // At 1.4 seconds the way out is not offered yet and the press is ignored; at 1.6 seconds the
  // same button works.
  t->StepSeconds(1.4);
  next.Click();
  EXPECT_TRUE(UI().IsVisible(T::BonusLevelRewardMenu));
  t->StepSeconds(0.2);
  // This chooses the variant of the menu that opens after the bonus menu, so it only has to be set
  // before the accepted press. With buttons, that menu stays on screen for the check.
  UI().SetLevelCompleteMenuType(Complete::ShowButtons);
  next.Click();
  EXPECT_TRUE(UI().BonusLevelRewardGiven());
  EXPECT_FALSE(UI().IsVisible(T::BonusLevelRewardMenu));
  EXPECT_TRUE(UI().IsVisible(T::LevelCompletedMenu));
  EXPECT_EQ(clicks, std::vector<Click>{Click::Positive});
}

TEST_F(LevelEndMenus, TheStickKeepsSwingingWhenNoRewardedAdCanBeShown) {
  UI().Show(T::BonusLevelRewardMenu);
  t->StepSeconds(0.3);
  engine::Button& claim = ButtonOf("Claim button", "Rotating stick");
  // The stick's claim acts when the pointer goes down, not on a completed click, so the test sends
  // that event directly.
  claim.OnPointerDown({});
  EXPECT_TRUE(claim.interactable);
  EXPECT_FALSE(UI().BonusLevelRewardGiven());
  EXPECT_FALSE(engine::Tweens::IsTweening(claim)) << "no ad, no feedback";
  // The stick's position is compared over 0.2 seconds: a refused claim must leave it moving, so
  // that the player can try again.
  const float before = Find("Stick")->GetComponent<engine::RectTransform>()->anchoredPosition.x;
  t->StepSeconds(0.2);
  EXPECT_NE(Find("Stick")->GetComponent<engine::RectTransform>()->anchoredPosition.x, before);
  EXPECT_EQ(clicks, std::vector<Click>{Click::Positive});
}

TEST_F(LevelEndMenus, TheMultiplierClaimDoesNothingMoreThanItsClickWithoutAnAd) {
  UI().SetBonusLevelRewardMenuType(UIModule::BonusLevelRewardMenu::PredefinedMultiplier);
  UI().Show(T::BonusLevelRewardMenu);
  t->StepSeconds(0.3);
  engine::Button& claim = ButtonOf("Claim button", "Multiplier");
  claim.Click();
  EXPECT_TRUE(UI().IsVisible(T::BonusLevelRewardMenu));
  EXPECT_FALSE(UI().BonusLevelRewardGiven());
  EXPECT_FALSE(engine::Tweens::IsTweening(claim)) << "no ad, no feedback";
  EXPECT_EQ(clicks, std::vector<Click>{Click::Positive});
}

// With a network whose ads are ready, the ad buttons ask for their placement and the granted
// reward pays out: the multiplier's coins stored at once and the completed menu after it, or a
// retry of the failed level.
TEST_F(LevelEndMenus, AGrantedRewardPaysTheBonusOrRetriesTheLevel) {
  // The test keeps its own share of the network to read which placements were asked for.
  auto ads = std::make_shared<testing_support::RecordingAdsNetwork>();
  NaloTemplate::Ads()->SetNetwork(ads);
  UI().SetLevelCompleteMenuType(Complete::ShowButtons);
  UI().SetBonusLevelRewardMenuType(UIModule::BonusLevelRewardMenu::PredefinedMultiplier);
  UI().SetBonusLevelRewardAmount(100);
  UI().SetBonusLevelRewardV2Multiplier(3);
  UI().Show(T::BonusLevelRewardMenu);
  t->StepSeconds(0.3);
  ButtonOf("Claim button", "Multiplier").Click();
  EXPECT_EQ(ads->rewarded, std::vector<std::string>{"rewarded_bonus2"});
  // Asking for the ad pays nothing yet. The payout follows only when the reward is granted, which
  // the test does itself in the network's place.
  EXPECT_FALSE(UI().BonusLevelRewardGiven());
  NaloTemplate::Ads()->RewardedAdRewarded({"coin", 1});
  t->Step();
  EXPECT_TRUE(UI().BonusLevelRewardGiven());
  // The bonus of 100 times the multiplier of 3 is paid; the amount of 1 in the granted reward
  // plays no part.
  EXPECT_EQ(NaloTemplate::Shop()->Coins(), 300);
  t->StepSeconds(2.0);
  EXPECT_FALSE(UI().IsVisible(T::BonusLevelRewardMenu));
  EXPECT_TRUE(UI().IsVisible(T::LevelCompletedMenu));

  Callback restart;
  UI().RestartLevelButtonClicked = restart.Delegate();
  UI().HideAllUIElements(0);
  ShowCountdownMenu();
  t->StepSeconds(kAppearSeconds);
  ButtonOf("Retry button").Click();
  // The list still holds the bonus placement from the first half, so only its last entry belongs
  // to this press.
  EXPECT_EQ(ads->rewarded.back(), "level_fail_v2_retry");
  // The countdown stops when the ad is requested, not when it is rewarded; otherwise it could
  // press continue while the video plays.
  EXPECT_FALSE(UI().LevelFailedCountdownRunning());
  NaloTemplate::Ads()->RewardedAdRewarded({"coin", 1});
  t->Step();
  EXPECT_EQ(restart.calls, 1);
  EXPECT_TRUE(NaloTemplate::Ads()->InterstitialAdSkipPending());
}

}  // namespace
}  // namespace nalo::testing_ui
