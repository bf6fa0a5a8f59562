/*
 * Shows a hint overlay unless stored preferences mark it as shown and ShowAlways is off, and
 * stores the mark on activation. A routine then looks for the dismissing press frame by frame, and
 * ends once the overlay is inactive, whoever hid it.
 */
#include "input/Tutorial.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/data/Describe.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"

namespace nalo {

namespace {

constexpr double kPressesIgnoredSeconds = 1.0;  // real time after Show

}  // namespace

void Tutorial::Describe(engine::FieldTable& f) {
  f.Add("UI", &Tutorial::UI)
      .Add("StartOnAwake", &Tutorial::StartOnAwake)
      .Add("NameForSave", &Tutorial::NameForSave)
      .Add("MouseButtonDownChecker", &Tutorial::MouseButtonDownChecker)
      .Add("ShowAlways", &Tutorial::ShowAlways);
}

std::string Tutorial::playerPrefsName() const { return "TUTORIAL_" + NameForSave; }

bool Tutorial::IsItShown() const { return engine::Prefs::GetInt(playerPrefsName()) != 0; }

void Tutorial::SaveAsShown() { engine::Prefs::SetInt(playerPrefsName(), 1); }

void Tutorial::OnEnable() {
  // Needed even when Show follows: Show returns early for a hint already seen, and would leave an
  // overlay that starts out active on screen.
  Hide();
  if (StartOnAwake) Show();
}

void Tutorial::Show() {
  if (IsItShown() && !ShowAlways) return;
  if (!UI) {
    // Nothing can be shown, so the player has not seen it: it is not stored as shown.
    engine::Log::Warning("Tutorial '{}' on '{}' has no UI to show.", NameForSave, gameObject().name());
    return;
  }
  UI->SetActive(true);
  if (MouseButtonDownChecker) StartRoutine(DismissOnPress());
  SaveAsShown();
}

void Tutorial::Hide() {
  if (UI) UI->SetActive(false);
}

bool Tutorial::isUiActive() const { return UI && UI->activeSelf(); }

engine::StagedRoutine Tutorial::DismissOnPress() {
  // Shown at 12.0 s, a press at 12.4 is ignored and one at 13.0 or later dismisses.
  const double deadline = engine::Time::realtimeSinceStartup() + kPressesIgnoredSeconds;
  while (isUiActive()) {
    if (engine::Time::realtimeSinceStartup() < deadline || !engine::Input::State().pointerDown()) {
      co_await engine::NextFrame();
    } else {
      // Ends the loop too, as its condition reads this state.
      UI->SetActive(false);
    }
  }
}

}  // namespace nalo
