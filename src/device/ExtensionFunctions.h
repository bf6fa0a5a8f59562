#pragma once
// Small helpers on lists and widgets shared by the template's pieces.

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {
class Button;
}

namespace nalo::ExtensionFunctions {

// Removes the element at `index` in constant time by moving the last element into its place:
// the order of the list is not kept.
template <class T>
void RemoveAtFast(std::vector<T>& list, std::size_t index) {
  assert(index < list.size() && "RemoveAtFast: index out of range");
  if (index + 1 != list.size()) list[index] = std::move(list.back());
  list.pop_back();
}

// The "not available" answer of a pressed button that cannot act: its image flashes pure red
// and it swells to 1.2 times its scale, each there and back over 0.24 s of real time (menus
// answer while the game is paused). Both tweens target the button, so a second press first
// snaps the running feedback back to where it started and the flash starts again from the
// button's own colour and scale. The image is the button's target graphic (its own graphic when
// none is set); a button without one only swells.
void ButtonNotFunctionalFeedback(engine::Button& button);

}  // namespace nalo::ExtensionFunctions
