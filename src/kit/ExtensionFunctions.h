#pragma once
// Small helpers on lists and widgets shared by the template's pieces.

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace nalo::ExtensionFunctions {

// Removes the element at `index` in constant time by moving the last element into its place:
// the order of the list is not kept.
template <class T>
void RemoveAtFast(std::vector<T>& list, std::size_t index) {
  assert(index < list.size() && "RemoveAtFast: index out of range");
  if (index + 1 != list.size()) list[index] = std::move(list.back());
  list.pop_back();
}

}  // namespace nalo::ExtensionFunctions
