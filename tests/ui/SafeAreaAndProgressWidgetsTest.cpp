// NotchCompensator and ProgressBar on small scenes of their own, and the compensator following
// the banner of the template's ads module.

#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "services/AdsModule.h"
#include "support/TestEngine.h"
#include "ui/NotchCompensator.h"
#include "ui/ProgressBar.h"
#include "ui/TemplateUI.h"

#include <gtest/gtest.h>

namespace {

using nalo::NotchCompensator;
using nalo::ProgressBar;

// A 2400-pixel-high screen; the test narrows its safe area.
struct Phone {
  // Both edges are measured from the bottom of the screen, so a safe top of 2310 leaves a strip of
  // 90 pixels above it.
  Phone(float safeBottom, float safeTop) {
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea({.x = 0, .y = safeBottom, .width = 1080, .height = safeTop - safeBottom});
  }
  // The screen settings are static and outlive the test, so the destructor puts them back;
  // otherwise later tests would lay out around this phone's notch.
  ~Phone() {
    engine::Screen::ClearSafeArea();
    engine::Screen::SetSize(720, 1280);
  }
};

engine::RectTransform& Panel(engine::World& world, float y) {
  auto& rect = *world.CreateObject("Panel").AddComponent<engine::RectTransform>();
  rect.anchoredPosition = {25.f, y};
  return rect;
}

TEST(NotchCompensator, ItMovesPanelsInwardByTheUnsafeStripsAndTheBanner) {
  struct Case {
    const char* what;
    float safeBottom, safeTop, topBanner, bottomBanner;
    float top, bottom;  // where panels at 0 end up
  };
  // The expected values come to 0.45 units per pixel, with strip and banner added together: the
  // 90-pixel strip gives 40.5, with the 150-pixel banner 240 pixels give 108, and at the bottom 60
  // + 150 = 210 pixels give 94.5.
  const Case cases[] = {
      {"no banner", 0, 2310, 0, 0, -40.5f, 0},
      {"a 150-pixel banner at the top", 0, 2310, 150, 0, -108.f, 0},
      {"a 150-pixel banner at the bottom", 60, 2400, 0, 150, 0, 94.5f},
  };
  for (const Case& c : cases) {
    testing_support::TestEngine t;
    Phone phone(c.safeBottom, c.safeTop);
    engine::RectTransform& top = Panel(t.World(), 0);
    engine::RectTransform& lowTop = Panel(t.World(), -200);
    engine::RectTransform& bottom = Panel(t.World(), 0);
    engine::RectTransform& highBottom = Panel(t.World(), 300);
    auto& compensator = *t.World().CreateObject("Compensator").AddComponent<NotchCompensator>();
    compensator.topPanels = {&top, &lowTop};
    compensator.bottomPanels = {&bottom, &highBottom};
    compensator.RefreshTop(c.topBanner);
    compensator.RefreshBottom(c.bottomBanner);
    EXPECT_FLOAT_EQ(top.anchoredPosition.y, c.top) << c.what;
    EXPECT_FLOAT_EQ(bottom.anchoredPosition.y, c.bottom) << c.what;
    EXPECT_FLOAT_EQ(lowTop.anchoredPosition.y, -200.f) << c.what << ": a panel already lower stays";
    EXPECT_FLOAT_EQ(highBottom.anchoredPosition.y, 300.f) << c.what << ": a panel already higher stays";
    EXPECT_FLOAT_EQ(top.anchoredPosition.x, 25.f) << c.what;
  }
}

TEST(NotchCompensator, MissingPanelsAreDroppedAndTheFirstFrameAppliesTheSafeArea) {
  testing_support::TestEngine t;
  Phone phone(60, 2310);
  engine::RectTransform& top = Panel(t.World(), 0);
  engine::GameObject& gone = t.World().CreateObject("Gone");
  const engine::Ref<engine::RectTransform> goneRect(gone.AddComponent<engine::RectTransform>());
  t.World().Destroy(gone);
  // The destruction gets a frame to complete, so that the reference points to a missing object by
  // the time the compensator sees it.
  t.Step();
  engine::GameObject& object = t.World().CreateObject("Compensator");
  // The object stays inactive until its panel list is filled, because missing panels are dropped
  // on activation, before any frame has run.
  object.SetActive(false);
  auto& compensator = *object.AddComponent<NotchCompensator>();
  compensator.topPanels = {goneRect, &top};
  object.SetActive(true);
  EXPECT_EQ(compensator.topPanels.size(), 1u);
  t.Step();
  EXPECT_FLOAT_EQ(top.anchoredPosition.y, -40.5f);
}

using CompensatorWithAds = nalo::testing_ui::TemplateUI;

TEST_F(CompensatorWithAds, ItFollowsTheBannerUntilItIsDisabled) {
  Phone phone(0, 2310);
  nalo::AdsModule& ads = *nalo::NaloTemplate::Ads();
  engine::RectTransform& top = Panel(t->World(), 0);
  auto& compensator = *t->World().CreateObject("Compensator").AddComponent<NotchCompensator>();
  compensator.topPanels = {&top};
  // Counted after the component is added but before its first frame, which is when it subscribes.
  // The ads module may have other listeners, so only the difference matters.
  const size_t listeners = ads.OnBannerAdVisibilityChanged.Count();
  t->Step();
  EXPECT_EQ(ads.OnBannerAdVisibilityChanged.Count(), listeners + 1);
  EXPECT_FLOAT_EQ(top.anchoredPosition.y, -40.5f);

  // The event carries only the visibility, so height and side have to be set before it is raised.
  ads.SetBannerAdHeightInPixels(150);
  ads.SetBannerAdAtBottom(false);
  ads.OnBannerAdVisibilityChanged.Invoke(true);
  EXPECT_FLOAT_EQ(top.anchoredPosition.y, -108.f);
  ads.OnBannerAdVisibilityChanged.Invoke(false);
  EXPECT_FLOAT_EQ(top.anchoredPosition.y, -108.f) << "panels only ever move inward";

  compensator.SetEnabled(false);
  t->Step();
  // Disabling must take the listener away again, or banner changes would go on moving panels for a
  // disabled compensator.
  EXPECT_EQ(ads.OnBannerAdVisibilityChanged.Count(), listeners);
}

class ProgressBarTest : public ::testing::Test {
 protected:
  ProgressBarTest() {
    engine::GameObject& object = t.World().CreateObject("Bar");
    fill = object.AddComponent<engine::UiImage>();
    bar = object.AddComponent<ProgressBar>();
    bar->fillImage = fill;
    bar->valueRange = {.min = 0, .max = 200};
    bar->colorRange = {.startColor = {1, 0, 0, 1}, .endColor = {0, 1, 0, 1}};
    // The ranges and the image are set before this first frame, in which the bar starts from them.
    t.Step();
  }
  testing_support::TestEngine t;
  engine::UiImage* fill = nullptr;
  ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, TheFillAndItsColourGlideTowardTheValueInGameTime) {
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.f) << "it starts empty";
  bar->UpdateProgress(50);
  EXPECT_FLOAT_EQ(bar->actualProgressValue(), 0.25f);
  t.Step();
  const float afterOneFrame = fill->fillAmount;
  EXPECT_NEAR(afterOneFrame, 0.25f * 5.f / 60.f, 1e-4) << "a speed of 5 closes 5/60 of the gap in a frame";
  // Each frame leaves 55/60 of the gap, so the fill nears its target without a fixed end time;
  // after 180 frames less than a millionth of the gap is left.
  t.StepSeconds(3);
  EXPECT_NEAR(fill->fillAmount, 0.25f, 1e-3);
  const engine::Color expected = bar->colorRange.GetValueAtPercent(0.25f);
  EXPECT_NEAR(fill->color.r, expected.r, 1e-3);
  EXPECT_NEAR(fill->color.g, expected.g, 1e-3);

  // The target jumps to full while the game stands still, so a glide in real time would show up in
  // the fill.
  bar->UpdateProgress(200);
  engine::Time::SetTimeScale(0);
  t.StepSeconds(1);
  EXPECT_NEAR(fill->fillAmount, 0.25f, 1e-3) << "a paused game holds the bar";
  engine::Time::SetTimeScale(1);
}

TEST_F(ProgressBarTest, ARangeWithoutSpanShowsEmptyOrFullInsteadOfDividingByZero) {
  struct Case {
    float min, max, value, target;
  };
  // Without a positive span the bar is full once the value reaches the maximum and empty below it:
  // in 5..2 the value 3 is full and 1 is empty.
  for (const Case c : {Case{5, 5, 4, 0}, Case{5, 5, 5, 1}, Case{5, 2, 1, 0}, Case{5, 2, 3, 1}}) {
    bar->valueRange = {.min = c.min, .max = c.max};
    bar->UpdateProgress(c.value);
    EXPECT_EQ(bar->actualProgressValue(), c.target) << c.min << ".." << c.max << " at " << c.value;
  }
  // A reversed range has a span of 0, not -3. The extra parentheses keep the macro from splitting
  // its argument at the comma inside the braces.
  EXPECT_EQ((nalo::FloatRange{.min = 5, .max = 2}).Diff(), 0.f);
  // A percentage above 1 is held at the end colour instead of running past it.
  EXPECT_EQ(bar->colorRange.GetValueAtPercent(1.5f), bar->colorRange.endColor);
}

}  // namespace
