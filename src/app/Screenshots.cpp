// `nalo screenshots`: a scripted player for the pictures of the documentation. It runs the
// real game (the template, the catalogue's first level, the level lifecycle) on a hand-driven
// clock at 60 frames a second, presses the menus' buttons with the pointer where the player
// would, and writes the frame at the moments worth showing. Level outcomes come from the level
// itself when it reaches one, else from the lifecycle's own CompleteLevel and FailLevel, so
// the command shows any catalogue, test levels and real ones alike.

#include "app/Screenshots.h"

#include "app/LevelIcons.h"
#include "app/OffscreenGame.h"
#include "app/StopSignal.h"

#include "core/NaloTemplate.h"
#include "game/ScoreBehaviour.h"
#include "lifecycle/GameManager.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/base/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "shop/ShopModule.h"
#include "ui/NextUnlockPanel.h"
#include "ui/ShopMenu.h"
#include "progression/GalleryModule.h"
#include "ui/NotchCompensator.h"
#include "ui/UIModule.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace nalo {
namespace {

constexpr double kShotFrameSeconds = 1.0 / 60.0;
constexpr uint64_t kSeed = 7;  // the same coins and confetti on every run

// Thrown at the end of a frame after a stop signal: the scripted play unwinds to the command,
// which leaves as a finished run does, through the engine's shutdown.
struct Stopped {};

class Player {
 public:
  Player(engine::Engine& engine, engine::ManualClock& clock, engine::ScriptedInput& input, engine::RenderSystem& render,
         std::filesystem::path out)
      : engine_(engine), clock_(clock), input_(input), render_(render), out_(std::move(out)) {}

  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kShotFrameSeconds) {
      clock_.Advance(kShotFrameSeconds);
      engine_.RunFrame();
      if (StopSignal() != 0) throw Stopped{};
    }
  }

  // Presses and lifts the pointer on the middle of the named button, as a player's tap.
  bool Tap(std::string_view buttonName) {
    engine::Button* button = FindButton(buttonName);
    if (button == nullptr || !button->gameObject().activeInHierarchy()) {
      return Fail("the button '" + std::string(buttonName) + "' is not on the screen");
    }
    const glm::vec2 middle = button->GetComponent<engine::RectTransform>()->screenRect().center();
    input_.PointerDown(middle);
    Run(2 * kShotFrameSeconds);
    input_.PointerUp(middle);
    Run(kShotFrameSeconds);
    return true;
  }

  bool Expect(bool condition, std::string_view what) { return condition || Fail(std::string(what)); }

  bool Shoot(std::string_view name) {
    const std::filesystem::path file = out_ / name;
    std::string error;
    if (!render_.SaveScreenshot(file, error)) {
      std::cerr << "nalo screenshots: " << file.string() << " cannot be written: " << error << ".\n";
      status_ = 1;
      return false;
    }
    std::cout << nlohmann::json{{"event", "screenshot"}, {"file", file.string()}}.dump() << "\n" << std::flush;
    return true;
  }

  [[nodiscard]] int status() const { return status_; }

 private:
  engine::Button* FindButton(std::string_view name) const {
    std::vector<engine::Button*> buttons;
    engine::World::Current().FindAll(buttons, true);
    for (engine::Button* b : buttons) {
      if (b->gameObject().name() == name) return b;
    }
    return nullptr;
  }

  bool Fail(const std::string& what) {
    std::cerr << "nalo screenshots: " << what << ".\n";
    if (status_ == 0) status_ = 2;
    return false;
  }

  engine::Engine& engine_;
  engine::ManualClock& clock_;
  engine::ScriptedInput& input_;
  engine::RenderSystem& render_;
  std::filesystem::path out_;
  int status_ = 0;
};

UIModule* UI() { return NaloTemplate::UI(); }

// Plays on until the level has an outcome of its own or `seconds` have passed; then ends it
// through the lifecycle if it still runs.
void FinishLevel(Player& player, bool success, double seconds) {
  for (double t = 0; t < seconds; t += 0.1) {
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr || !manager->IsGamePlaying()) return;
    player.Run(0.1);
  }
  if (GameManager* manager = GameManager::Instance(); manager != nullptr && manager->IsGamePlaying()) {
    if (success) {
      manager->CompleteLevel(0);
    } else {
      manager->FailLevel(0);
    }
  }
}

// The shop over the main menu (a tab with owned, equipped, locked and affordable items), its
// rank bar filling after a purchase, the next-unlock panel filling, and the cannon wearing a
// skin and a hat at a level's start.
void ShowShop(Player& player) {
  UIModule& ui = *UI();
  ShopModule* shop = NaloTemplate::Shop();
  if (!player.Expect(shop != nullptr && shop->Configuration() && !shop->Configuration()->Tabs().empty(),
                     "the shop has no catalogue")) return;
  const auto& skins = shop->Configuration()->Tabs()[0].Items;
  for (size_t i = 0; i < 2 && i < skins.size(); ++i) shop->UnlockCustomizationItem(*skins[i], false);
  shop->IncrementCoins(700 - shop->Coins(), true);
  ui.HideAllUIElements(0);
  ui.Show(UIElementType::MainMenu, 0);
  player.Run(0.5);
  if (!player.Tap("Shop button")) return;
  player.Run(1.0);
  if (!player.Expect(ui.IsVisible(UIElementType::ShopMenu), "the shop did not open")) return;
  ShopMenu* menu = ShopMenu::TryCurrent();
  if (!player.Expect(menu != nullptr && menu->ShopItemCount() > 3, "the shop shows no cards")) return;
  // The first locked skin, affordable: selected, it is previewed on the cannon and offered.
  menu->OnShopItemClicked(menu->ItemCells()[3]);
  player.Run(0.3);
  player.Shoot("shop.png");
  if (!player.Tap("Buy button")) return;
  player.Run(0.3);
  player.Shoot("shop-rank.png");
  player.Run(1.6);
  if (!player.Tap("Close button")) return;
  player.Run(0.8);
  // The completed menu with its buttons, so that it stays while the bar fills.
  ui.HideAllUIElements(0);
  const UIModule::LevelCompleteMenu menuType = ui.LevelCompleteMenuType();
  ui.SetLevelCompleteMenuType(UIModule::LevelCompleteMenu::ShowButtons);
  ui.Show(UIElementType::LevelCompletedMenu, 0);
  NextUnlockPanel* panel = NextUnlockPanel::TryCurrent();
  if (!player.Expect(panel != nullptr, "the template has no next-unlock panel")) return;
  panel->PlayNextUnlockAnimation(1, 4);
  player.Run(2.2);
  if (!player.Expect(ui.IsVisible(UIElementType::NextUnlockPanel), "the next-unlock panel did not show")) return;
  player.Shoot("next-unlock.png");
  player.Run(1.0);
  ui.HideAllUIElements(0);
  ui.SetLevelCompleteMenuType(menuType);

  // A hat on top of the skin bought above, then the level again from its start.
  const auto& hats = shop->Configuration()->Tabs().size() > 1 ? shop->Configuration()->Tabs()[1].Items : skins;
  if (!hats.empty()) shop->EquipCustomizationItem(hats.back(), true);
  ui.FadeToScene(engine::World::Current().activeScene().buildIndex(), 0.25f);
  player.Run(1.5);
  if (!player.Expect(ui.IsVisible(UIElementType::MainMenu), "the level did not start again")) return;
  player.Shoot("cannon-equipped.png");
}

// Darkens the unsafe strips at the top and bottom of the screen (pixels), as a phone's notch and
// home indicator would cover them, over everything but the fade.
void ShadeUnsafeEdges(float top, float bottom) {
  engine::GameObject& canvasObject = engine::World::Current().CreateObject("Unsafe edges");
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>()->sortingOrder = 90;
  for (const auto& [y, height] : {std::pair{1.f, top}, std::pair{0.f, bottom}}) {
    engine::GameObject& strip = engine::World::Current().CreateObject("Unsafe strip");
    strip.transform().SetParent(&canvasObject.transform(), false);
    auto* rect = strip.AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.f, y};
    rect->anchorMax = {1.f, y};
    rect->pivot = {0.5f, y};
    rect->sizeDelta = {0.f, height};
    strip.AddComponent<engine::UiImage>()->SetColor({0.f, 0.f, 0.f, 0.8f});
  }
}

// The gallery after three passed levels (the fourth open, the rest locked), the upgrade cards
// after a purchase with the coins of the run, and the main menu on a phone with a notch of 110
// pixels and a home indicator of 60 (the screen's safe area narrowed, the template's panels
// moved in).
void ShowGalleryUpgradesAndSafeArea(Player& player) {
  UIModule& ui = *UI();
  GalleryModule* gallery = NaloTemplate::Gallery();
  if (!player.Expect(gallery != nullptr && gallery->NumberOfLevels() >= 4, "the catalogue has fewer than 4 levels")) return;
  for (int i = 0; i < 3; ++i) gallery->SubmitScore((*gallery)[i]->ID, 100 + 20 * i);
  ui.Show(UIElementType::MainMenu, 0);
  player.Run(0.5);
  if (!player.Tap("Gallery button")) return;
  player.Run(1.0);
  if (!player.Expect(ui.IsVisible(UIElementType::GalleryMenu), "the gallery did not open")) return;
  player.Shoot("gallery.png");
  if (!player.Tap("Back button")) return;
  player.Run(1.0);
  if (!player.Tap("Upgrade button")) return;
  player.Run(0.7);
  player.Shoot("upgrades.png");

  const int width = engine::Screen::width(), height = engine::Screen::height();
  engine::Screen::SetSafeArea({.x = 0, .y = 60, .width = static_cast<float>(width), .height = height - 170.f});
  std::vector<NotchCompensator*> compensators;
  engine::World::Current().FindAll(compensators, true);
  for (NotchCompensator* compensator : compensators) compensator->Refresh();
  ShadeUnsafeEdges(110, 60);
  player.Run(2.5);
  player.Shoot("safe-area.png");
  engine::Screen::ClearSafeArea();
}

void Play(Player& player) {
  // Coins come up from where the cannon stands, low in the middle of the screen.
  const glm::vec2 coinsFrom{engine::Screen::width() / 2.f, engine::Screen::height() * 0.3f};

  player.Run(1.0);
  if (!player.Expect(UI() != nullptr && UI()->IsVisible(UIElementType::MainMenu), "the main menu did not show")) return;
  player.Shoot("main-menu.png");

  if (!player.Tap("Settings button")) return;
  player.Run(0.5);
  player.Shoot("settings.png");
  if (!player.Tap("Settings button")) return;
  player.Run(0.4);

  if (!player.Tap("Start button")) return;
  player.Run(0.6);
  if (GameManager* manager = GameManager::Instance()) manager->IncrementCoin({coinsFrom, 0.f});
  player.Run(0.5);
  player.Shoot("hud.png");

  FinishLevel(player, false, 0.5);
  player.Run(0.8);
  if (!player.Expect(UI()->IsVisible(UIElementType::LevelFailedMenu), "the level-failed menu did not show")) return;
  player.Shoot("level-failed.png");

  // A restart brings the same level back with its main menu.
  if (!player.Tap("Restart button")) return;
  player.Run(1.5);
  if (!player.Expect(UI()->IsVisible(UIElementType::MainMenu), "the restart did not bring the main menu back")) return;
  if (!player.Tap("Start button")) return;
  player.Run(0.5);

  // A won level as the score stack leaves it: twelve caught balls on the counter, which the
  // completed screen banks and shows as "+240".
  UI()->SetTotalCoins(std::max<int64_t>(UI()->DisplayedTotalCoins(), 0) + 12 * ScoreBehaviour::kCoinsPerBall, false);
  FinishLevel(player, true, 0.5);
  player.Run(0.15);
  if (GameManager* manager = GameManager::Instance()) manager->IncrementCoin({coinsFrom, 0.f});
  player.Run(0.55);
  if (!player.Expect(UI()->IsVisible(UIElementType::LevelCompletedMenu), "the level-completed menu did not show")) return;
  player.Shoot("level-completed.png");

  // The screens this game does not show by itself, for the record: every HUD piece, the failed
  // menu's countdown variant, the bonus reward and the dialog, over the next level's scene.
  player.Run(1.5);
  UIModule& ui = *UI();
  ui.HideAllUIElements(0);
  ui.SetTopCurrentLevelLabel("LEVEL 2");
  ui.SetProgress(2, 3, true);
  for (UIElementType piece : {UIElementType::TopRestartButton, UIElementType::TopSkipLevelButton,
                              UIElementType::TopCurrentLevelText, UIElementType::TotalCoinsText, UIElementType::Progressbar,
                              UIElementType::CalloutText, UIElementType::SwipeTutorial}) {
    ui.Show(piece, 0);
  }
  player.Run(0.2);
  player.Shoot("hud-pieces.png");

  ui.HideAllUIElements(0);
  ui.SetLevelFailedMenuType(UIModule::LevelFailedMenu::AllowSkip);
  ui.Show(UIElementType::LevelFailedMenu);
  player.Run(3.0);
  player.Shoot("level-failed-countdown.png");
  ui.HideAllUIElements(0);
  ui.SetLevelFailedMenuType(UIModule::LevelFailedMenu::RestartOnly);

  ui.Show(UIElementType::BonusLevelRewardMenu);
  player.Run(0.9);
  player.Shoot("bonus-reward.png");
  ui.HideAllUIElements(0);

  ui.ShowDialog("Leave this level? Its progress will be lost.", nullptr, nullptr);
  player.Run(0.5);
  player.Shoot("dialog.png");
  ShowShop(player);
  ui.HideAllUIElements(0);
  ShowGalleryUpgradesAndSafeArea(player);
}

}  // namespace

int RunScreenshots(const ScreenshotsOptions& options) {
  engine::Random::Seed(kSeed);
  OffscreenGame game("nalo screenshots");
  if (const int status = game.Open(options.out, options.assets, options.width, options.height); status != 0) {
    return status;
  }
  engine::Engine& engine = game.engine();
  engine::RenderSystem& render = game.AddRenderer(OffscreenGame::Drawing::EveryFrame);
  auto input = std::make_unique<engine::ScriptedInput>();
  engine::ScriptedInput& pointer = *input;
  engine.input().SetSource(std::move(input));

  std::string error;
  if (!engine.Boot(error)) {
    std::cerr << "nalo screenshots: " << error << "\n";
    return 2;
  }
  if (options.levelIcons) return DrawLevelIcons(engine, game.clock(), render);
  Player player(engine, game.clock(), pointer, render, options.out);
  try {
    Play(player);
  } catch (const Stopped&) {
    // The pictures written so far stay; main gives the run the signal's status.
  }
  return player.status();
}

}  // namespace nalo
