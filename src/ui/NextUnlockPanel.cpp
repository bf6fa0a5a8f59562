/*
 * Fetches the shop's next free item, shows the panel and moves its bar one step toward that item.
 * PlayNextUnlockAnimation starts an outer routine, which stores the item in nextUnlock and then
 * starts the inner routine that drives the widgets. The inner routine's handle, nextUnlockRoutine,
 * is the shared guard: while it runs, a further request starts no second sequence. When the step
 * completes the interval, the equip button appears, and its click equips the item still held in
 * nextUnlock.
 */
#include "ui/NextUnlockPanel.h"

#include <cmath>

#include "core/NaloTemplate.h"
#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "shop/ShopModule.h"
#include "ui/ElementObject.h"
#include "ui/UIButtons.h"
#include "ui/UIModule.h"

namespace nalo {

namespace {

constexpr float kPanelToggle = UIElement::DEFAULT_TOGGLE_DURATION;

// A null widget is ignored, so callers can pass the Get() of an unset reference straight in.
void SetObjectActive(engine::Component* widget, bool active) {
  if (widget != nullptr) widget->gameObject().SetActive(active);
}

}  // namespace

void NextUnlockPanel::Describe(engine::FieldTable& f) {
  f.Add("nextUnlockIcon", &NextUnlockPanel::nextUnlockIcon)
      .Add("nextUnlockProgress", &NextUnlockPanel::nextUnlockProgress)
      .Add("nextUnlockProgressText", &NextUnlockPanel::nextUnlockProgressText)
      .Add("nextUnlockUnlockedAnim", &NextUnlockPanel::nextUnlockUnlockedAnim)
      .Add("nextUnlockLockIcon", &NextUnlockPanel::nextUnlockLockIcon)
      .Add("nextUnlockEquipButton", &NextUnlockPanel::nextUnlockEquipButton)
      .Add("levelCompletedNextLevelButton", &NextUnlockPanel::levelCompletedNextLevelButton);
}

NextUnlockPanel* NextUnlockPanel::TryCurrent() {
  const engine::GameObject* object = ElementObject(UIElementType::NextUnlockPanel);
  return object != nullptr ? object->GetComponent<NextUnlockPanel>() : nullptr;
}

void NextUnlockPanel::OnCreate() {
  buttons::OnClick(nextUnlockEquipButton, engine::Ref<engine::Component>(this), *this, &NextUnlockPanel::OnEquipClicked);
}

// Without a UI module the panel owns the routines itself, so the sequence can still run.
engine::Component& NextUnlockPanel::RoutineOwner() {
  UIModule* ui = NaloTemplate::UI();
  return ui != nullptr ? static_cast<engine::Component&>(*ui) : *this;
}

float NextUnlockPanel::Fill() const { return nextUnlockProgress ? nextUnlockProgress->fillAmount : 0.f; }

std::string_view NextUnlockPanel::PercentageShown() const {
  return nextUnlockProgressText ? std::string_view(nextUnlockProgressText->text()) : std::string_view();
}

void NextUnlockPanel::PlayNextUnlockAnimation(int unlockProgressCurrent, int unlockProgressTotal) {
  if (nextUnlockRoutine.isRunning()) return;
  RoutineOwner().StartRoutine(PlayNextUnlockAnimationRoutine(unlockProgressCurrent, unlockProgressTotal));
}

engine::StagedRoutine NextUnlockPanel::PlayNextUnlockAnimationRoutine(int unlockProgressCurrent,
                                                                      int unlockProgressTotal) {
  // A caller arriving in mid-sequence waits for the running one to end. It must not reach the
  // fetch below, which could advance the shop's counter a second time.
  if (nextUnlockRoutine.isRunning()) {
    co_await nextUnlockRoutine;
    co_return;
  }
  ShopModule* shop = NaloTemplate::Shop();
  UIModule* ui = NaloTemplate::UI();
  // With a total of 0 this call fills in both progress values, so it has to come before they are
  // handed to ShowNextUnlockRoutine.
  nextUnlock = shop != nullptr ? shop->GetNextFreeCustomizationItem(true, unlockProgressCurrent, unlockProgressTotal)
                               : nullptr;
  if (!nextUnlock) {
    if (ui != nullptr) ui->Hide(UIElementType::NextUnlockPanel, kPanelToggle);
    co_return;
  }
  if (ui != nullptr) ui->Show(UIElementType::NextUnlockPanel, kPanelToggle, 0);
  nextUnlockRoutine = RoutineOwner().StartRoutine(ShowNextUnlockRoutine(unlockProgressCurrent, unlockProgressTotal));
  co_await nextUnlockRoutine;
}

// The percentage is cut, not rounded: a fill of 2/3 shows 66%.
void NextUnlockPanel::ShowProgress(float fill) {
  if (engine::UiImage* bar = nextUnlockProgress.Get()) bar->SetFillAmount(fill);
  if (engine::Label* text = nextUnlockProgressText.Get()) {
    text->SetNumber("", static_cast<long long>(std::trunc(fill * 100.f)), "%");
  }
}

engine::StagedRoutine NextUnlockPanel::ShowNextUnlockRoutine(int unlockProgressCurrent, int unlockProgressTotal) {
  // The routine runs on the UI module and can outlive this panel, so the handle is tested after
  // each wait before a member is touched again.
  const engine::Ref<NextUnlockPanel> self(this);
  buttons::SetInteractable(levelCompletedNextLevelButton, false);
  SetObjectActive(nextUnlockProgressText.Get(), true);
  SetObjectActive(nextUnlockUnlockedAnim.Get(), false);
  SetObjectActive(nextUnlockEquipButton.Get(), false);
  if (engine::GameObject* lock = nextUnlockLockIcon.Get()) lock->SetActive(true);

  // A total of 0 or less is a complete interval (the bar cannot divide by it).
  const float total = static_cast<float>(std::max(unlockProgressTotal, 1));
  float unlockProgress = static_cast<float>(unlockProgressCurrent);
  // With 2 of 5 the bar opens at 0.4 and moves to 0.6; with 4 of 5 it ends at 1 and unlocks the
  // item. The minimum keeps a current value at or above the total from aiming past a full bar.
  const float unlockProgressNext = std::min(static_cast<float>(unlockProgressCurrent + 1), total);
  if (engine::UiImage* icon = nextUnlockIcon.Get()) icon->sprite = nextUnlock->Icon();
  ShowProgress(unlockProgress / total);

  if (unlockProgress >= total) {
    SetObjectActive(nextUnlockProgressText.Get(), false);
  } else {
    co_await engine::WaitRealSeconds(FIRST_MOVE_DELAY);
    if (!self) co_return;
    // The delay above counts real seconds but the movement counts game time, so the bar stands
    // still while the time scale is 0.
    unlockProgress += PROGRESS_SPEED * engine::Time::deltaTime();
    while (unlockProgress < unlockProgressNext) {
      ShowProgress(unlockProgress / total);
      co_await engine::NextFrame();
      if (!self) co_return;
      unlockProgress += PROGRESS_SPEED * engine::Time::deltaTime();
    }
  }
  // The loop ends on the first value at or past the step without showing it, so the exact end is
  // written here.
  ShowProgress(unlockProgressNext / total);

  if (unlockProgressNext >= total) {
    if (engine::UiImage* bar = nextUnlockProgress.Get()) bar->SetFillAmount(1.f);
    SetObjectActive(nextUnlockProgressText.Get(), false);
    if (engine::Animator* banner = nextUnlockUnlockedAnim.Get()) {
      banner->gameObject().SetActive(true);
      banner->Play("ItemUnlockedText", 0, 0);
    }
    if (UIModule* ui = NaloTemplate::UI()) ui->PlayCelebrationParticles();
    if (engine::GameObject* lock = nextUnlockLockIcon.Get()) lock->SetActive(false);
    // An earlier click on the equip button left it non-interactable, so it is enabled again for
    // this item.
    buttons::SetInteractable(nextUnlockEquipButton, true);
    SetObjectActive(nextUnlockEquipButton.Get(), true);
  }
  buttons::SetInteractable(levelCompletedNextLevelButton, true);
  nextUnlockRoutine = {};
}

void NextUnlockPanel::OnEquipClicked() {
  if (!buttons::Interactable(nextUnlockEquipButton)) return;
  // Switched off before equipping, so that a second click stops at the check above until another
  // interval completes.
  buttons::SetInteractable(nextUnlockEquipButton, false);
  if (ShopModule* shop = NaloTemplate::Shop()) shop->EquipCustomizationItem(nextUnlock, shop->AutoSaveFreeUnlockProgress());
  if (AudioModule* audio = NaloTemplate::Audio()) audio->PlayButtonClickAudio(AudioModule::ButtonState::Positive);
}

}  // namespace nalo
