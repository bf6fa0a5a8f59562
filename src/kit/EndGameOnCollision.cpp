#include "kit/EndGameOnCollision.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "kit/KitNames.h"

namespace nalo {

void EndGameOnCollision::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(Tags::PLAYER)) return;
  // Off first: a second entry reported in the same step must not end the level twice.
  engine::Collider* own = GetComponent<engine::Collider>();
  if (own != nullptr) {
    if (!own->enabled()) return;
    own->SetEnabled(false);
  }
  TriggerLevelFinished(true);
}

}  // namespace nalo
