#pragma once
// EndGameOnCollision: the finish line. When an object tagged "Player" enters its trigger volume
// the level ends as won for every NaloBehaviour (the level lifecycle completes it), and its
// collider switches off so that it fires once.

#include "core/NaloBehaviour.h"

#include <string_view>

namespace nalo {

class EndGameOnCollision : public NaloBehaviour {
 public:
  static constexpr std::string_view TypeName = "EndGameOnCollision";

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace nalo
