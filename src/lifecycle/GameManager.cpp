/*
 * Takes a level from the main menu to its outcome, turning button clicks and reported results into
 * calls on the UI, ads, analytics and haptics. The first frame either fades to the active level's
 * scene or shows the main menu and hooks up the buttons. StartLevel sets GameStarted and EndLevel
 * clears it, so one start yields at most one outcome. Modules are looked up again at each use and
 * checked for null, so the flow goes on without a missing one.
 */
#include "lifecycle/GameManager.h"

#include "core/DelayManager.h"
#include "core/NaloTemplate.h"
#include "engine/haptics/Haptics.h"
#include "engine/base/Application.h"
#include "engine/base/Random.h"
#include "engine/runtime/SceneManager.h"
#include "engine/base/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "device/AutoQualityDecreaser.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryModule.h"
#include "services/AdsModule.h"
#include "services/AnalyticsModule.h"
#include "shop/ShopModule.h"
#include "audio/AudioModule.h"
#include "ui/UIModule.h"

#include <array>
#include <charconv>

namespace nalo {

namespace {

constexpr float kToggle = UIModule::UI_ELEMENTS_DEFAULT_TOGGLE_DURATION;
constexpr int kTargetFrameRate = 60;
constexpr float kLevelFadeSeconds = 0.25f;
// Coins gained by IncrementCoin: 50 to 149, flown as 10 icons.
constexpr int kMinCoinGain = 50;
constexpr int kMaxCoinGainExclusive = 150;
constexpr int kFlyingCoins = 10;
constexpr float kCoinSpread = 30.f;
// Room for an outcome's analytics name ("LEVEL_2147483647_COMPLETED"), made when the manager is.
constexpr size_t kOutcomeNameRoom = 32;

// Points into the gallery's catalogue instead of copying, so use the result at once and do not
// keep it. Null means there is no gallery or no active level.
const std::string* ActiveLevelID() {
  const GalleryModule* gallery = NaloTemplate::Gallery();
  const GalleryConfiguration::LevelHolder* level = gallery != nullptr ? gallery->ActiveLevel() : nullptr;
  return level != nullptr ? &level->ID : nullptr;
}

// The ordinal of the level being played, counted over every level played since the progress
// was created.
int LevelOrdinal() {
  const GalleryModule* gallery = NaloTemplate::Gallery();
  // The count covers levels already played, so the one in play is one further: after 4 played
  // levels this is 5. Without a gallery it is 1.
  return (gallery != nullptr ? gallery->TotalPlayedLevelCount() : 0) + 1;
}

// "LEVEL_<ordinal>_<outcome>", written into `name`, whose room is reused.
void WriteLevelName(std::string& name, std::string_view outcome) {
  // The longest 32-bit int, "-2147483648", takes 11 characters, so to_chars cannot run out of room
  // and its error code needs no check. Ordinal 7 with "FAILED" gives "LEVEL_7_FAILED".
  std::array<char, 12> digits{};
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), LevelOrdinal()).ptr;
  name.assign("LEVEL_").append(digits.data(), end).append("_").append(outcome);
}

std::string LevelName(std::string_view outcome) {
  std::string name;
  WriteLevelName(name, outcome);
  return name;
}

}  // namespace

void GameManager::OnCreate() {
  SingletonBehaviour::OnCreate();
  outcomeName.reserve(kOutcomeNameRoom);
  if (UIModule* ui = NaloTemplate::UI()) ui->HideAllUIElements(0);
}

void GameManager::OnStart() {
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  // Without an active level (an empty catalogue, which the gallery logs) the flow stays here.
  const std::string* levelID = ActiveLevelID();
  // A level's ID is also its scene's name, so a mismatch means the wrong scene is loaded. The
  // return comes before the button callbacks are set: the manager in the right scene sets them.
  if (levelID != nullptr && engine::World::Current().activeScene().name() != *levelID) {
    LoadActiveLevel(false);
    return;
  }
  UIModule* ui = NaloTemplate::UI();
  if (ui != nullptr) {
    ui->Show(UIElementType::MainMenu, kToggle, 0, 0);
    // The UI module keeps these callbacks and may outlive this manager. They hold a Ref, not a
    // bare pointer, so a click after the manager is gone yields false instead of calling into a
    // dead object.
    engine::Ref<GameManager> self(this);
    const auto through = [self](bool (GameManager::*handler)()) {
      return [self, handler] { return self && (self.Get()->*handler)(); };
    };
    ui->StartLevelButtonClicked = through(&GameManager::StartLevelClickEvent);
    ui->NextLevelButtonClicked = through(&GameManager::NextLevelClickEvent);
    ui->SkipLevelButtonClicked = through(&GameManager::SkipLevelClickEvent);
    ui->RestartLevelButtonClicked = through(&GameManager::RestartLevelClickEvent);
    ui->SetLevelCompleteMenuType(UIModule::LevelCompleteMenu::ShowTextThenFadeOut);
    ui->SetLevelFailedMenuType(UIModule::LevelFailedMenu::RestartOnly);
    ui->SetBonusLevelRewardMenuType(UIModule::BonusLevelRewardMenu::RotatingStick);
  }
  if (AdsModule* ads = NaloTemplate::Ads()) ads->ShowBannerAd(false);
  if (ui != nullptr) {
    const ShopModule* shop = NaloTemplate::Shop();
    ui->SetTotalCoins(shop != nullptr ? shop->Coins() : 0, false);
  }
  if (AudioModule* audio = NaloTemplate::Audio()) audio->ButtonClickSoundEnabled = false;
}

void GameManager::OnUpdate() { AutoQualityDecreaser::Update(static_cast<float>(engine::Time::time())); }

void GameManager::LoadActiveLevel(bool /*levelRestarted*/) {
  engine::Time::SetTimeScale(1);
  // Tweens and delayed calls of the old level must not run on into the next scene. They are killed
  // before FadeToScene is called, so that nothing the fade starts is killed with them. This
  // clean-up happens even when there is no level or UI to fade with.
  engine::Tweens::KillAll(false);
  DelayManager::KillAll();
  const std::string* levelID = ActiveLevelID();
  UIModule* ui = NaloTemplate::UI();
  if (levelID == nullptr || ui == nullptr) return;
  ui->FadeToScene(*levelID, kLevelFadeSeconds);
}

void GameManager::StartLevel() {
  // Set before anything is notified, so that a listener which ends the level straight away gets
  // past the check in EndLevel.
  GameStarted = true;
  if (AnalyticsModule* analytics = NaloTemplate::Analytics()) {
    analytics->LevelStartedEvent(AnalyticsModule::Progression(LevelName("STARTED")));
  }
  UIModule* ui = NaloTemplate::UI();
  if (ui != nullptr) {
    ui->HideAllHUDElements(kToggle);
    ui->HideAllMenus(kToggle);
  }
  engine::Haptics::Play(engine::HapticType::Selection);
  if (ui != nullptr) {
    ui->SetTopCurrentLevelLabel("LEVEL " + std::to_string(LevelOrdinal()));
    ui->Show(UIElementType::TopCurrentLevelText, kToggle, 0, 0);
    ui->Show(UIElementType::TotalCoinsText, kToggle, 0, 0);
  }
  // Behaviours hear of the start before the subscribers of GameStartedEvent, and both find the HUD
  // already requested.
  NaloBehaviour::TriggerLevelStarted();
  GameStartedEvent();
}

void GameManager::CompleteLevel(float uiDelay) { EndLevel(true, uiDelay); }
void GameManager::FailLevel(float uiDelay) { EndLevel(false, uiDelay); }

void GameManager::EndLevel(bool success, float uiDelay) {
  if (!GameStarted) return;
  // Cleared before any module is called, so an outcome reported from inside one of the calls below
  // returns at the check above. After CompleteLevel(2), a FailLevel(0) has no effect.
  GameStarted = false;
  if (AnalyticsModule* analytics = NaloTemplate::Analytics()) {
    WriteLevelName(outcomeName, success ? "COMPLETED" : "FAILED");
    // The name's buffer is moved into the progression and taken back after the event, so the room
    // reserved in OnCreate serves one outcome after another. Without taking it back, the next
    // outcome would have to allocate again.
    AnalyticsModule::Progression progression(std::move(outcomeName));
    if (success) {
      analytics->LevelCompletedEvent(progression);
    } else {
      analytics->LevelFailedEvent(progression);
    }
    outcomeName = std::move(progression).TakeLevelName();
  }
  if (AdsModule* ads = NaloTemplate::Ads()) ads->ShowInterstitialAd(success ? "level_completed" : "level_failed");
  UIModule* ui = NaloTemplate::UI();
  if (ui != nullptr) {
    ui->HideAllHUDElements(kToggle);
    ui->HideAllMenus(kToggle);
  }
  engine::Haptics::Play(success ? engine::HapticType::Success : engine::HapticType::Failure);
  if (ui != nullptr) {
    // Only the menu waits for uiDelay. The haptics, the particles and GameOverEvent do not, so
    // subscribers may run before the menu is visible.
    ui->Show(success ? UIElementType::LevelCompletedMenu : UIElementType::LevelFailedMenu, kToggle, uiDelay, 0);
    if (success) ui->PlayCelebrationParticles();
  }
  GameOverEvent(success);
}

void GameManager::OnLevelFinished(bool success) {
  if (success) {
    CompleteLevel(0);
  } else {
    FailLevel(0);
  }
}

void GameManager::SkipLevel() {
  const GalleryModule* gallery = NaloTemplate::Gallery();
  const int index = gallery != nullptr ? gallery->ActiveLevelIndex() : 0;
  if (AnalyticsModule* analytics = NaloTemplate::Analytics()) {
    analytics->LevelSkippedEvent(AnalyticsModule::Progression("LEVEL_" + std::to_string(index) + "_SKIPPED"));
  }
  if (AdsModule* ads = NaloTemplate::Ads()) {
    // The ad may finish after this scene is gone, so the callback holds a Ref and does nothing
    // without a manager. If the level has ended meanwhile, CompleteLevel returns at its
    // GameStarted check.
    ads->ShowRewardedAd(
        [self = engine::Ref<GameManager>(this)](const AdsModule::RewardedAdReward&) {
          if (GameManager* manager = self.Get()) manager->CompleteLevel(0);
        },
        "level_skip");
  }
}

void GameManager::IncrementCoin(glm::vec3 screenPos) {
  const int amount = engine::Random::Range(kMinCoinGain, kMaxCoinGainExclusive);
  UIModule::GainCoins(amount, {screenPos.x, screenPos.y}, kFlyingCoins, kCoinSpread);
}

bool GameManager::StartLevelClickEvent() {
  StartLevel();
  return true;
}

bool GameManager::NextLevelClickEvent() {
  // The gallery must advance first, because LoadActiveLevel reads the active level from it; the
  // other way round the same level would load again.
  if (GalleryModule* gallery = NaloTemplate::Gallery()) gallery->IncrementActiveLevel();
  LoadActiveLevel(false);
  return true;
}

bool GameManager::SkipLevelClickEvent() {
  SkipLevel();
  return true;
}

bool GameManager::RestartLevelClickEvent() {
  // The gallery is not advanced, so the active level stays the same and its scene is loaded
  // afresh.
  LoadActiveLevel(true);
  return true;
}

}  // namespace nalo
