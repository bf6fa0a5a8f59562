#pragma once
// The window's input: SDL events turned into InputEvents. Included only by the engine's window
// code and by tests; nothing else needs to know SDL is underneath. The window's owner
// initialises SDL's video (or events) subsystem before the first Poll.
//
// Coordinates: the mouse arrives in window pixels from the top-left and is flipped to the
// bottom-left origin using the window height; touches arrive normalised (0..1 over the window,
// from the top-left) and are scaled so that 0 and 1 land on the first and last pixel. Finger
// ids, which SDL draws from a wide range, are renumbered to small ids (the lowest one free), as
// the game expects. Mouse events that SDL makes up from touches, and touches made up from the
// mouse, are dropped so that one finger is never two pointers.

#include "engine/input/InputSource.h"

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {

class SdlInput final : public InputSource {
 public:
  SdlInput(int windowWidth, int windowHeight);

  // The size used to place pointer and touch positions; resize events update it themselves.
  void SetWindowSize(int width, int height);
  [[nodiscard]] glm::ivec2 windowSize() const { return size_; }

  // Drains SDL's event queue (SDL_PollEvent).
  void Poll(InputFrame& frame) override;

  // Appends what one SDL event means to the engine, if anything (most events mean nothing).
  void Translate(const SDL_Event& event, InputFrame& frame);

  static constexpr int MaxFingers = 16;  // further fingers are ignored until one lifts

 private:
  struct Finger {
    std::int64_t device = 0;
    std::int64_t finger = 0;
    bool down = false;
  };

  [[nodiscard]] glm::vec2 FromTopLeft(float x, float y) const;
  [[nodiscard]] int FindFinger(std::int64_t device, std::int64_t finger) const;
  [[nodiscard]] int ClaimFinger(std::int64_t device, std::int64_t finger);

  glm::ivec2 size_;
  std::array<Finger, MaxFingers> fingers_{};
};

}  // namespace engine
