#pragma once
// `nalo play --safe-area T,B,L,R`: a phone's unsafe edges on the desktop. The four numbers are
// the pixels that a notch, a rounded corner or a home indicator take from the top, bottom, left
// and right edges of the screen; the screen's safe area becomes what is left, so that the
// template's safe areas and notch compensators can be seen and tried.

#include <string>

namespace nalo {

struct SafeAreaInsets {
  int top = 0, bottom = 0, left = 0, right = 0;  // pixels
};

// Empty when `text` is four whole numbers of pixels from 0 to 10000, separated by commas
// (stored in `insets`); else the problem.
[[nodiscard]] std::string ReadSafeAreaInsets(const std::string& text, SafeAreaInsets& insets);

// Narrows the screen's safe area by the insets of `text` (already checked by ReadSafeAreaInsets).
// False, with the problem, when they leave no screen between them.
[[nodiscard]] bool ApplySafeAreaInsets(const std::string& text, std::string& error);

}  // namespace nalo
