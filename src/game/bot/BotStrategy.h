#pragma once
// BotStrategy: how the autoplay bot plays a kind of level other than the cannon's. The bot
// handles the menus, the outcome and the restarts for every level; when a level has loaded it
// asks its strategies in turn, and the first whose Read() takes the level plays it through the
// finger, once a frame, while the level is being played and undecided. A level that no
// strategy takes is steered as a cannon level.
//
//   bot.AddStrategy(std::make_unique<RunnerStrategy>());

#include "game/bot/Finger.h"

namespace nalo::bot {

class BotStrategy {
 public:
  virtual ~BotStrategy() = default;
  // Reads the level just loaded; true when this strategy plays it.
  virtual bool Read() = 0;
  // Forgets the level (it is being left).
  virtual void Clear() = 0;
  // One frame of play: moves the finger (queued for the next frame).
  virtual void Play(Finger& finger) = 0;
};

}  // namespace nalo::bot
