#include "game/bot/AutoplayBot.h"

#include "lifecycle/GameManager.h"
#include "core/NaloTemplate.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/BallLimiter.h"
#include "game/CannonController.h"
#include "game/ColorSelection.h"
#include "game/StateManager.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryModule.h"
#include "ui/UIElement.h"
#include "ui/UIElementType.h"
#include "ui/UIModule.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace nalo::bot {

namespace {

// Where the thumb rests while steering, as parts of the screen: in the lower half, above the
// main menu's buttons, so that a steering press never lands on one of them.
constexpr float kGripHeight = 0.4f;
// A new grip starts this far from the side it moves away from; a grip ends this close to a side.
constexpr float kGripStart = 0.1f;
constexpr float kGripEdge = 0.03f;
constexpr double kFinishSeconds = 10.0;  // real seconds the flow has to move on after the last outcome
constexpr double kRetapSeconds = 3.0;    // real seconds a restart tap has to take effect

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
  return lowered;
}

std::string ActiveLevelID() {
  const GalleryModule* gallery = NaloTemplate::Gallery();
  const GalleryConfiguration::LevelHolder* level = gallery != nullptr ? gallery->ActiveLevel() : nullptr;
  return level != nullptr ? level->ID : std::string();
}

}  // namespace

AutoplayBot::AutoplayBot(engine::ScriptedInput& input, AutoplaySettings settings)
    : finger_(input), settings_(settings), pilot_(settings.player), aim_(settings.player, settings.seed) {}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::Emit(BotEvent event) {
  event.frame = engine::Time::frameCount();
  if (event.level.empty()) event.level = level_;
  if (onEvent) onEvent(event);
}

void AutoplayBot::NoticeLevel() {
  GameManager* manager = GameManager::Instance();
  if (manager == manager_.Get()) return;
  manager_ = manager != nullptr ? engine::Ref<GameManager>(manager) : engine::Ref<GameManager>();
  started_ = false;
  decided_ = false;
  loadedAt_ = -1;
  lookingSince_ = -1;
  tapPending_ = false;
  restartTapped_ = false;
  finger_.Release();
  pilot_.Clear();
  aim_.Clear();
  liftedAt_ = -1;
  for (const std::unique_ptr<BotStrategy>& strategy : strategies_) strategy->Clear();
  strategy_ = nullptr;
  outcome_.reset();
  if (manager == nullptr) return;
  if (finishing_) {
    done_ = true;
    return;
  }

  // The lifecycle's own outcome, the first one of the level, as the level end menus show it.
  auto box = std::make_shared<OutcomeBox>();
  outcome_ = box;
  manager->GameOverEvent.Add([weak = std::weak_ptr<OutcomeBox>(box)](bool success) {
    if (auto seen = weak.lock(); seen && !seen->won) seen->won = success;
  });

  const std::string& scene = engine::World::Current().activeScene().name();
  if (scene != ActiveLevelID()) return;  // a passing scene that fades on to the active level
  level_ = scene;
  loadedAt_ = engine::Time::time();
  for (const std::unique_ptr<BotStrategy>& strategy : strategies_) {
    if (strategy->Read()) {
      strategy_ = strategy.get();
      break;
    }
  }
  if (strategy_ == nullptr && !pilot_.Read()) engine::Log::Warning("autoplay: level '{}' has no cannon to steer.", scene);
  Emit({.kind = BotEvent::Kind::LevelLoaded});
}

void AutoplayBot::BeforeFrame() {
  if (done_) return;
  NoticeLevel();
  if (done_) return;
  if (tapPending_) {
    finger_.Release();
    tapPending_ = false;
    Emit({.kind = BotEvent::Kind::Tap, .button = tapButton_});
    return;
  }
  if (!manager_ || NaloTemplate::UI() == nullptr) return;
  if (!started_) {
    TapWhenLooked(UIElementType::MainMenu, false);
    return;
  }
  if (!decided_) {
    if (!settings_.steer) return;
    if (strategy_ != nullptr) {
      strategy_->Play(finger_);
    } else {
      Steer();
    }
    return;
  }
  if (finger_.down()) {
    finger_.Release();
    return;
  }
  // A tap that the menu did not take (it is looked at again after a while) must not leave the
  // bot waiting for a restart that never comes.
  if (restartTapped_ && engine::Time::realtimeSinceStartup() - restartTappedAt_ > kRetapSeconds) restartTapped_ = false;
  if (outcome_ && outcome_->won == false && !restartTapped_) TapWhenLooked(UIElementType::LevelFailedMenu, true);
}

void AutoplayBot::AfterFrame() {
  if (done_) return;
  const double now = engine::Time::realtimeSinceStartup();
  GameManager* manager = manager_.Get();
  if (manager != nullptr && !level_.empty() && !started_ && manager->IsGamePlaying()) {
    started_ = true;
    startedAt_ = engine::Time::time();
    Emit({.kind = BotEvent::Kind::LevelStarted});
  }
  const bool decidedNow = started_ && !decided_ && outcome_ && outcome_->won.has_value();
  const bool outOfTime = !decided_ && !decidedNow && loadedAt_ >= 0 && engine::Time::time() - loadedAt_ >= settings_.levelTimeout;
  if (decidedNow || outOfTime) {
    decided_ = true;
    BotEvent event{.kind = BotEvent::Kind::Outcome, .won = decidedNow && *outcome_->won, .timedOut = outOfTime};
    const BallLimiter* limiter = BallLimiter::Instance();
    const ColorSelection* balls = ColorSelection::Instance();
    // Every ball made is counted and only kill-zone losses are uncounted, so the balls counted
    // but no longer in play are the ones the score blocks took.
    if (limiter != nullptr) {
      event.ballsCaught = std::max(0, limiter->ballCount - (balls != nullptr ? static_cast<int>(balls->balls.size()) : 0));
    }
    if (const UIModule* ui = NaloTemplate::UI()) event.coinsShown = ui->DisplayedTotalCoins();
    event.levelSeconds = started_ ? engine::Time::time() - startedAt_ : 0;
    ++outcomes_;
    if (event.won) ++wins_;
    Emit(event);
    if (outOfTime) {
      // The level cannot end by itself: nothing after it would be worth waiting for.
      timedOut_ = true;
      done_ = true;
      finger_.Release();
      return;
    }
    if (settings_.levels > 0 && outcomes_ >= settings_.levels) {
      finishing_ = true;
      finishingSince_ = now;
    }
  }
  if (finishing_ && now - finishingSince_ > kFinishSeconds) done_ = true;
}

engine::Button* AutoplayBot::TappableButton(UIElementType menu, bool preferRestart) const {
  const UIModule* ui = NaloTemplate::UI();
  const UIElement* element = ui != nullptr ? ui->Element(menu) : nullptr;
  if (element == nullptr || !element->IsVisible() || element->NavigationHandler() == nullptr) return nullptr;
  std::vector<engine::Button*> buttons;
  element->NavigationHandler()->gameObject().GetComponentsInChildren(buttons);
  engine::Button* fallback = nullptr;
  for (engine::Button* button : buttons) {
    if (!button->isActiveAndEnabled() || !button->isInteractable()) continue;
    const auto* rect = button->GetComponent<engine::RectTransform>();
    if (rect == nullptr) continue;
    const glm::vec2 centre = rect->screenRect().center();
    // Only what is drawn in front at that spot takes the tap: not under a fade or a panel.
    const engine::Graphic* hit = engine::EventSystem::Raycast(centre);
    if (hit == nullptr || !hit->transform().IsChildOf(button->transform())) continue;
    const std::string name = Lowered(button->gameObject().name());
    const bool wanted = preferRestart ? name.find("restart") != std::string::npos && name.find("reward") == std::string::npos
                                      : name.find("start") != std::string::npos;
    if (wanted) return button;
    if (fallback == nullptr) fallback = button;
  }
  return fallback;
}

void AutoplayBot::TapWhenLooked(UIElementType menu, bool preferRestart) {
  engine::Button* button = TappableButton(menu, preferRestart);
  const double now = engine::Time::realtimeSinceStartup();
  if (button == nullptr) {
    lookingSince_ = -1;
    const UIModule* ui = NaloTemplate::UI();
    if (preferRestart && !warnedNoRestart_ && ui != nullptr && ui->IsVisible(menu)) {
      warnedNoRestart_ = true;
      engine::Log::Info("autoplay: the level failed menu shows no restart button to tap; waiting for one.");
    }
    return;
  }
  if (lookingSince_ < 0) {
    lookingSince_ = now;
    return;
  }
  if (now - lookingSince_ < settings_.lookSeconds) return;
  if (finger_.down()) {
    finger_.Release();
    return;
  }
  finger_.Press(button->GetComponent<engine::RectTransform>()->screenRect().center());
  tapPending_ = true;
  tapButton_ = button->gameObject().name();
  lookingSince_ = -1;
  if (menu == UIElementType::LevelFailedMenu) {
    restartTapped_ = true;
    restartTappedAt_ = now;
  }
}

void AutoplayBot::Steer() {
  const CannonController* cannon = pilot_.Cannon();
  if (cannon == nullptr || !StateManager::Is(States::Play)) {
    finger_.Release();
    return;
  }
  const float width = static_cast<float>(std::max(1, engine::Screen::width()));
  const float height = static_cast<float>(std::max(1, engine::Screen::height()));
  // The coming frame is taken to last as long as the one before.
  const float dt = engine::Time::deltaTime() > 0.f ? engine::Time::deltaTime() : 1.f / 60.f;
  const float unitsPerPixel = std::clamp(cannon->swerveSmoothness * dt, 0.f, 1.f) * cannon->swerveSpeed / width;
  if (unitsPerPixel <= 0.f) return;

  const double now = engine::Time::time();
  const std::optional<float> aimed = aim_.Act(now, pilot_.TargetX());
  if (!aimed) return;  // the player has not reacted yet
  const float gap = *aimed - pilot_.CannonX();
  const float step = settings_.player.swerveSpeed * dt;
  const float move = std::abs(gap) < 0.005f ? 0.f : std::clamp(gap, -step, step);
  const float pixels = move / unitsPerPixel;
  if (!finger_.down()) {
    if (liftedAt_ >= 0 && now - liftedAt_ < settings_.player.regripSeconds) return;
    const float x = pixels > 0 ? kGripStart : (pixels < 0 ? 1.f - kGripStart : 0.5f);
    finger_.Press({x * width, kGripHeight * height});
    return;
  }
  const glm::vec2 at = finger_.position();
  const float next = at.x + pixels;
  if (next < kGripEdge * width || next > (1.f - kGripEdge) * width) {
    finger_.Release();  // out of room: lift, and take hold again once the thumb is back
    liftedAt_ = now;
    return;
  }
  finger_.Move({next, at.y});
}

}  // namespace nalo::bot
