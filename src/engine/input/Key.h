#pragma once
// The keys the engine reports: what debug shortcuts, menus and bots need, not a full keyboard.
// Letters and digits mean the key labelled with them in the player's layout.

#include <cstddef>
#include <cstdint>

namespace engine {

enum class Key : std::uint8_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Escape, Return, Backspace, Tab,
  Left, Right, Up, Down,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::F12) + 1;

}  // namespace engine
