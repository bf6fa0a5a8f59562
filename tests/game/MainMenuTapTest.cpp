// The shipped first level behind the main menu: only the start button sets the cannon off.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/NaloTemplate.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/StateManager.h"
#include "support/TestEngine.h"

namespace {

using nalo::States;

void Tap(testing_support::TestEngine& t, std::string_view buttonName) {
  std::vector<engine::Button*> buttons;
  t.World().FindAll(buttons);
  for (engine::Button* button : buttons) {
    if (button->gameObject().name() != buttonName) continue;
    const engine::Rect r = button->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    const glm::vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    t.Press(centre);
    t.Step();
    t.Release(centre);
    t.Step();
    return;
  }
  ADD_FAILURE() << "no button named " << buttonName;
}

TEST(MainMenuTaps, OnlyTheStartButtonSetsTheCannonOff) {
  testing_support::TestEngine t;
  nalo::InstallTemplate(t.Engine());
  std::string error;
  ASSERT_TRUE(t.Engine().Boot(error)) << error;
  t.Step(2);
  for (const char* other : {"Settings button", "Gallery button", "Shop button"}) {
    Tap(t, other);
    EXPECT_EQ(nalo::StateManager::Instance()->_state, States::Idle) << other;
  }
  Tap(t, "Settings button");  // closes the settings panel again
  Tap(t, "Start button");
  EXPECT_EQ(nalo::StateManager::Instance()->_state, States::Play);
}

}  // namespace
