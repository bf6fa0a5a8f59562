#pragma once
// MeshData: the parts of the cannon that the defeat and hit effects move (LoseRotate,
// ParticleManager). `playerMesh` is the visible body that pulses when a ball hits the shield
// and marks where the crash burst appears; keep its local scale at 1, since a pulse always
// returns it to unit scale. `rotateObject` is tipped over when the cannon is lost.

#include "core/SingletonBehaviour.h"
#include "engine/data/Describe.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <string_view>

namespace nalo {

class MeshData : public SingletonBehaviour<MeshData> {
 public:
  static constexpr std::string_view TypeName = "MeshData";
  static void Describe(engine::FieldTable& f) {
    f.Add("playerMesh", &MeshData::playerMesh).Add("rotateObject", &MeshData::rotateObject);
  }

  engine::Ref<engine::Transform> playerMesh;
  engine::Ref<engine::Transform> rotateObject;
};

}  // namespace nalo
