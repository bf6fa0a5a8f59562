#pragma once
// The game's own template (assets/resources/NaloTemplate.prefab.json) on a headless engine with
// an empty level scene: the menus, HUD and dialog as the player gets them, without a level
// lifecycle, so that each test sets the module's callbacks itself. Buttons are found by their
// objects' names in the template, the click kinds the module asks the audio module for are
// recorded.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "assembly/TemplateRoot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "support/TemplateAssets.h"
#include "support/TestEngine.h"
#include "audio/AudioModule.h"
#include "ui/UIModule.h"

namespace nalo::testing_ui {

using Click = AudioModule::ButtonState;

class TemplateUI : public ::testing::Test {
 protected:
  void SetUp() override { Boot(); }

  // `prefab`: another template in place of the game's (empty: the game's).
  void Boot(std::string_view prefab = {}) {
    if (!prefab.empty()) assets.Write("resources/NaloTemplate.prefab.json", prefab);
    assets.WriteScenes({{"Level", R"({"objects": []})"}, {"Next", R"({"objects": []})"}});
    t = std::make_unique<testing_support::TestEngine>(assets.Path());
    InstallTemplate(t->Engine());
    std::string error;
    ASSERT_TRUE(t->Engine().Boot(error)) << error;
    t->Step();
    if (AudioModule* audio = NaloTemplate::Audio()) {
      audio->ButtonClickRequested.Add([this](Click click) { clicks.push_back(click); });
    }
  }

  static UIModule& UI() { return *NaloTemplate::UI(); }

  [[nodiscard]] engine::GameObject* Find(std::string_view name, std::string_view under = {}) const {
    std::vector<engine::Transform*> all;
    t->World().FindAll(all, true);
    for (engine::Transform* tr : all) {
      if (tr->gameObject().name() != name) continue;
      if (under.empty()) return &tr->gameObject();
      for (engine::Transform* p = tr->parent(); p != nullptr; p = p->parent()) {
        if (p->gameObject().name() == under) return &tr->gameObject();
      }
    }
    ADD_FAILURE() << "the template has no object '" << name << "'" << (under.empty() ? "" : " under ") << under;
    return nullptr;
  }
  [[nodiscard]] engine::Button& ButtonOf(std::string_view name, std::string_view under = {}) const {
    engine::GameObject* object = Find(name, under);
    engine::Button* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) throw std::runtime_error("no button " + std::string(name));
    return *button;
  }

  testing_support::TemplateAssets assets;
  std::unique_ptr<testing_support::TestEngine> t;
  std::vector<Click> clicks;
};

// Counts the calls of a level callback and answers them as told.
struct Callback {
  int calls = 0;
  bool accept = true;
  UIModule::ButtonClickDelegate Delegate() {
    return [this] {
      ++calls;
      return accept;
    };
  }
};

}  // namespace nalo::testing_ui
