/*
 * Keeps the list of balls in play and draws random materials for them. Both recolouring methods
 * share DrawMaterial, and an empty palette leaves renderers and selectedMaterial unchanged.
 */
#include "game/ColorSelection.h"

#include "engine/render/MeshRenderer.h"
#include "engine/base/Random.h"

#include <algorithm>

namespace nalo {

std::shared_ptr<engine::Material> ColorSelection::DrawMaterial() {
  if (ballColors.empty()) return nullptr;
  // The upper bound has to be exclusive, as an index equal to size() would lie past the end.
  selectedMaterial = ballColors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ballColors.size())))];
  return selectedMaterial;
}

void ColorSelection::SetBallColor(engine::MeshRenderer& _ballMesh) {
  if (auto material = DrawMaterial()) _ballMesh.SetSharedMaterial(std::move(material));
}

void ColorSelection::ChangeSceneBallColors(const std::vector<engine::Ref<engine::GameObject>>& _balls) {
  auto material = DrawMaterial();
  if (!material) return;
  for (const auto& ball : _balls) {
    if (!ball) continue;
    if (auto* renderer = ball->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
  }
}

bool ColorSelection::RemoveBall(const engine::GameObject& ball) {
  bool found = false;
  std::erase_if(balls, [&](const engine::Ref<engine::GameObject>& entry) {
    const engine::GameObject* object = entry.Get();
    if (object == &ball) found = true;
    // Entries whose object is gone are dropped as well, so they cannot keep the list from running
    // empty.
    return object == nullptr || object == &ball;
  });
  return found;
}

}  // namespace nalo
