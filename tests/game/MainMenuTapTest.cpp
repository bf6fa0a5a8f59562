// The shipped first level behind the main menu: only the start button sets the cannon off.

#include <gtest/gtest.h>

#include <string>

#include "assembly/TemplateRoot.h"
#include "engine/scene/World.h"
#include "game/StateManager.h"
#include "support/TestEngine.h"

namespace {

using nalo::States;

TEST(MainMenuTaps, OnlyTheStartButtonSetsTheCannonOff) {
  testing_support::TestEngine t;
  nalo::InstallTemplate(t.Engine());
  std::string error;
  ASSERT_TRUE(t.Engine().Boot(error)) << error;
  t.Step(2);
  t.TapButton("Settings button");
  EXPECT_EQ(nalo::StateManager::Instance()->_state, States::Idle) << "the settings button";
  t.TapButton("Settings button");  // closes the settings panel again
  // The gallery and the shop open over the main menu; their own buttons lead back to it.
  for (const auto& [opens, closes] : {std::pair{"Gallery button", "Back button"}, std::pair{"Shop button", "Close button"}}) {
    t.TapButton(opens);
    t.StepSeconds(0.6);
    EXPECT_EQ(nalo::StateManager::Instance()->_state, States::Idle) << opens;
    t.TapButton(closes);
    t.StepSeconds(0.6);
  }
  t.TapButton("Start button");
  EXPECT_EQ(nalo::StateManager::Instance()->_state, States::Play);
}

}  // namespace
