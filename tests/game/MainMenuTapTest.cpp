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
  for (const char* other : {"Settings button", "Gallery button", "Shop button"}) {
    t.TapButton(other);
    EXPECT_EQ(nalo::StateManager::Instance()->_state, States::Idle) << other;
  }
  t.TapButton("Settings button");  // closes the settings panel again
  t.TapButton("Start button");
  EXPECT_EQ(nalo::StateManager::Instance()->_state, States::Play);
}

}  // namespace
