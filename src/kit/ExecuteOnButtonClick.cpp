/*
 * Ties Execute to the button's click signal from OnCreate to OnDestroy; the token lets it take off
 * its own handler.
 */
#include "kit/ExecuteOnButtonClick.h"

namespace nalo {

void ExecuteOnButtonClick::OnCreate() {
  engine::Button* button = GetComponent<engine::Button>();
  if (button == nullptr) return;
  btn.Reset(button);
  // Holds a Ref rather than `this`, so a click finds nothing once the component has gone.
  token_ = button->onClick.Add([self = engine::Ref<ExecuteOnButtonClick>(this)] {
    if (ExecuteOnButtonClick* owner = self.Get()) owner->Execute();
  });
}

void ExecuteOnButtonClick::OnDestroy() {
  if (engine::Button* button = btn.Get()) button->onClick.Remove(token_);
}

}  // namespace nalo
