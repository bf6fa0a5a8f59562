#pragma once
// Tutorial: a one-time overlay. Show() activates UI the first time only (unless ShowAlways), and
// remembers at once that it was shown: stored preferences hold 1 under "TUTORIAL_" + NameForSave
// (the file is written whenever preferences are next saved, at the latest when the engine shuts
// down). With MouseButtonDownChecker the overlay goes away at the first press of the primary
// pointer after one second of real time, so it works while the game is paused.
//
// Enabling the component hides the overlay, then shows it when StartOnAwake. Put it on another
// object than UI: hiding UI would otherwise switch the tutorial off with it.

#include "engine/runtime/StagedRoutine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>

namespace nalo {

class Tutorial : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "Tutorial";
  static void Describe(engine::FieldTable& f);

  engine::Ref<engine::GameObject> UI;  // the overlay
  bool StartOnAwake = false;           // show as soon as the component is enabled
  std::string NameForSave = "GAMEPLAY";
  bool MouseButtonDownChecker = true;  // dismiss on the first press after one second
  bool ShowAlways = false;             // show even when shown before

  void Show();
  void Hide();
  [[nodiscard]] bool IsItShown() const;  // the stored value is not 0
  void SaveAsShown();

  // "TUTORIAL_" + NameForSave.
  [[nodiscard]] std::string playerPrefsName() const;

 protected:
  void OnEnable() override;

 private:
  engine::StagedRoutine DismissOnPress();
  [[nodiscard]] bool isUiActive() const;
};

}  // namespace nalo
