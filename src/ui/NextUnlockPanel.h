#pragma once
// NextUnlockPanel: the panel of the level-completed screen (UIElementType::NextUnlockPanel)
// that shows the way to the next free item of the shop: the item's icon behind a lock, a bar
// that fills from the old progress to the new one with its percentage, then, when the interval
// is complete, an unlocked banner, a celebration and an equip button. Each showing advances the
// shop's free-unlock counter by one step (ShopModule::GetNextFreeCustomizationItem); while the
// bar moves, the completed menu's next-level button is held non-interactable.
//
// Nothing in the template starts it: a level that wants it on its completed screen carries a
// NextUnlockOnComplete component (docs/shop.md), or calls
//
//   if (NextUnlockPanel* panel = NextUnlockPanel::TryCurrent()) panel->PlayNextUnlockAnimation();
//
// Its routines run on the UI module, so a scene change does not stop them.

#include <string_view>

#include "engine/data/Describe.h"
#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "shop/CustomizationItem.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Label;
class UiImage;
}  // namespace engine

namespace nalo {

class NextUnlockPanel : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "NextUnlockPanel";
  static void Describe(engine::FieldTable& f);

  // Progress steps per second of game time (one step takes about 1.65 s).
  static constexpr float PROGRESS_SPEED = 0.6049607f;
  // Real seconds before the bar starts to move.
  static constexpr float FIRST_MOVE_DELAY = 1.f;

  // The panel of the running template (the handler of its NextUnlockPanel element), or null.
  [[nodiscard]] static NextUnlockPanel* TryCurrent();

  // Starts the panel's sequence unless a bar is already moving. With a total of 0 the shop
  // supplies both values; a total above 0 is the caller's own progress.
  void PlayNextUnlockAnimation(int unlockProgressCurrent = 0, int unlockProgressTotal = 0);
  // The sequence as a routine, for callers that wait on it (it runs on the UI module).
  engine::StagedRoutine PlayNextUnlockAnimationRoutine(int unlockProgressCurrent, int unlockProgressTotal);

  [[nodiscard]] bool IsBarRunning() const { return nextUnlockRoutine.isRunning(); }
  [[nodiscard]] const CustomizationItemPtr& NextUnlock() const { return nextUnlock; }
  [[nodiscard]] float Fill() const;
  [[nodiscard]] std::string_view PercentageShown() const;
  [[nodiscard]] engine::Button* EquipButton() const { return nextUnlockEquipButton.Get(); }

 protected:
  void OnCreate() override;

 private:
  engine::StagedRoutine ShowNextUnlockRoutine(int unlockProgressCurrent, int unlockProgressTotal);
  void ShowProgress(float fill);
  void OnEquipClicked();
  [[nodiscard]] engine::Component& RoutineOwner();

  engine::Ref<engine::UiImage> nextUnlockIcon;
  engine::Ref<engine::UiImage> nextUnlockProgress;  // filled 0..1
  engine::Ref<engine::Label> nextUnlockProgressText;
  engine::Ref<engine::Animator> nextUnlockUnlockedAnim;  // the banner, state "ItemUnlockedText"
  engine::Ref<engine::GameObject> nextUnlockLockIcon;
  engine::Ref<engine::Button> nextUnlockEquipButton;
  engine::Ref<engine::Button> levelCompletedNextLevelButton;  // held while the bar moves

  CustomizationItemPtr nextUnlock;
  engine::RoutineHandle nextUnlockRoutine;
};

}  // namespace nalo
