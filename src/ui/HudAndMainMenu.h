#pragma once
// HudAndMainMenu: the UI module's everyday screens (a part of UIModule; see there): the HUD
// during play (level label, callout, tutorial hints, the stage progress bar, the restart and
// skip buttons at the top), the main menu shown over the level before it starts (start,
// gallery, shop, and the settings panel with the vibration and sound switches), and a yes/no
// dialog any code can open. Every wait is real time.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/Ref.h"
#include "ui/UIElement.h"

namespace engine {
class Button;
class Label;
class RectTransform;
class Texture;
class UiImage;
}  // namespace engine

namespace nalo {

class ProgressBar;
class UIModule;

class HudAndMainMenu {
 public:
  using DialogAction = std::function<void()>;

  explicit HudAndMainMenu(UIModule& module) : module(module) {}

  [[nodiscard]] std::string TopCurrentLevelLabel() const;
  void SetTopCurrentLevelLabel(std::string_view text);
  [[nodiscard]] std::string CalloutLabel() const;
  void SetCalloutLabel(std::string_view text);
  [[nodiscard]] std::string SwipeTutorialLabel() const;
  void SetSwipeTutorialLabel(std::string_view text);
  [[nodiscard]] std::string TapToDoStuffTutorialLabel() const;
  void SetTapToDoStuffTutorialLabel(std::string_view text);
  // The vertical anchored position of the tutorial element's rectangle (0 when it is missing);
  // writing keeps the horizontal one.
  [[nodiscard]] float SwipeTutorialYPosition() const;
  void SetSwipeTutorialYPosition(float y);
  [[nodiscard]] float TapToDoStuffTutorialYPosition() const;
  void SetTapToDoStuffTutorialYPosition(float y);
  // The build index of the scene that opened a separate shop scene, for the shop's way back.
  [[nodiscard]] int ShopPrecedingSceneIndex() const { return m_shopPrecedingSceneIndex; }
  void SetShopPrecedingSceneIndex(int buildIndex) { m_shopPrecedingSceneIndex = buildIndex; }
  [[nodiscard]] bool SettingsPanelVisible() const { return settingsPanelVisible; }

  // The stage progress bar: slots before `currentCheckpoint` are reached. Checkpoint 0 with
  // `immediately` false means a stage was just finished: the bar shows it full, and 1.3 s later
  // (real time) the new stage numbers and an empty bar. The checkpoint is clamped to the slots.
  void SetProgress(int currentStage, int currentCheckpoint, bool immediately = false);

  // Opens the dialog (or relabels the open one) with its question and actions (either may be
  // empty). The actions are forgotten when the dialog hides.
  void ShowDialog(std::string_view label, DialogAction yesButtonAction, DialogAction noButtonAction,
                  float duration = UIElement::DEFAULT_TOGGLE_DURATION);
  // Hides the dialog, then runs the chosen action.
  void OnDialogButtonClicked(bool yesButtonClicked);

  // --- For the module and its other parts ---
  // The module's creation step: wires the buttons and tints the switches as stored.
  void Create();
  // Show and hide hooks, run by the module's registry.
  void OnMainMenuShown();
  void OnTopButtonShown(UIElementType topButton);
  void ForgetDialogActions();
  // What the level end menus do to the top buttons: lock them, lock and hide them, or switch
  // their objects off.
  void LockTopButtons();
  void LockAndHideTopButtons();
  void SwitchOffTopButtons();

 protected:
  // Stored fields (the module's Describe names them).
  engine::Ref<engine::Label> currentStageText;
  engine::Ref<engine::Label> nextStageText;
  std::vector<engine::Ref<engine::UiImage>> progressbarSlots;  // one per checkpoint of a stage
  std::shared_ptr<engine::Texture> progressbarInactive;
  std::shared_ptr<engine::Texture> progressbarInactiveBonus;  // the last slot while ahead
  std::shared_ptr<engine::Texture> progressbarActive;
  engine::Ref<ProgressBar> progressbarFill;  // optional: glides along the slots, 0 to their count
  engine::Ref<engine::Label> topCurrentLevelText;
  engine::Ref<engine::Button> topRestartLevelButton;
  engine::Ref<engine::Button> topSkipLevelButton;
  engine::Ref<engine::RectTransform> settingsPanel;  // opened by scaling 0 to 1
  engine::Ref<engine::Button> startLevelButton;
  engine::Ref<engine::Button> galleryButton;
  engine::Ref<engine::Button> shopButton;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<engine::Button> settingsVibrationButton;
  engine::Ref<engine::Button> settingsSoundButton;
  engine::Ref<engine::Label> swipeTutorialText;
  engine::Ref<engine::Label> tapToDoStuffTutorialText;
  engine::Ref<engine::Label> dialogLabel;
  engine::Ref<engine::Button> dialogNoButton;
  engine::Ref<engine::Button> dialogYesButton;
  engine::Ref<engine::Label> calloutText;

 private:
  void OnStartLevelButtonClicked();
  void OnTopRestartClicked();
  void OnTopSkipClicked();
  void OnGalleryButtonClicked();
  void OnShopButtonClicked();
  void OnSettingsButtonClicked();
  void OnSettingsVibrationClicked();
  void OnSettingsSoundClicked();
  void OnDialogNoClicked();
  void OnDialogYesClicked();
  static void FindAndTintSwitchImage(const engine::Ref<engine::Button>& button, engine::Ref<engine::UiImage>& image,
                                     bool on);
  void ShowProgressSlots(int reached);
  void WriteStageTexts(int currentStage);
  engine::StagedRoutine ReEnableTopButtonsRoutine();
  engine::StagedRoutine UpdateHUDStageTextsRoutine(int currentStage);

  UIModule& module;
  bool settingsPanelVisible = false;
  engine::Ref<engine::UiImage> settingsVibrationImage;  // the button's own image
  engine::Ref<engine::UiImage> settingsSoundImage;      // the button's own image
  DialogAction dialogNoButtonAction;
  DialogAction dialogYesButtonAction;
  int m_shopPrecedingSceneIndex = 0;
};

}  // namespace nalo
