/*
 * Copies the multiplier's text to the label on request; with either reference unset nothing is
 * written.
 */
#include "kit/SetMultiplierText.h"

#include "engine/data/Describe.h"

namespace nalo {

void SetMultiplierText::Describe(engine::FieldTable& f) {
  f.Add("multiplier", &SetMultiplierText::multiplier).Add("text", &SetMultiplierText::text);
}

void SetMultiplierText::Refresh() {
  if (multiplier && text) text->text = multiplier->Text();
}

}  // namespace nalo
