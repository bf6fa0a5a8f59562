#pragma once
// LoseRotate: the cannon's hit and defeat effects. TweenCannon pulses MeshData's body (to 1.2
// times its scale over 0.1 s, then to unit scale over 0.1 s) on every ball caught by the shield
// and once on defeat; RotateCannon tips a part over to the Euler angles (75, 90, 90) in 1 s.

#include "core/SingletonBehaviour.h"

#include <string_view>

namespace engine {
class Transform;
}

namespace nalo {

class LoseRotate : public SingletonBehaviour<LoseRotate> {
 public:
  static constexpr std::string_view TypeName = "LoseRotate";

  void TweenCannon();
  void RotateCannon(engine::Transform& _mesh);
};

}  // namespace nalo
