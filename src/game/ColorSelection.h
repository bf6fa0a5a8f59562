#pragma once
// ColorSelection: the one list of balls in play, in order of creation, and the ball materials.
// Whoever creates a ball appends it to `balls`; whoever takes one out of play (a score block,
// the kill zone) removes it. The level's outcome is decided when this list runs empty
// (BallInteractions).
//
// SetBallColor and ChangeSceneBallColors are offered to level code; the game itself does not
// recolour its balls.

#include "core/SingletonBehaviour.h"
#include "engine/data/Describe.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace nalo {

class ColorSelection : public SingletonBehaviour<ColorSelection> {
 public:
  static constexpr std::string_view TypeName = "ColorSelection";
  static void Describe(engine::FieldTable& f) { f.Add("ballColors", &ColorSelection::ballColors); }

  // Draws a material uniformly from ballColors, keeps it in selectedMaterial and puts it on
  // the renderer.
  void SetBallColor(engine::MeshRenderer& _ballMesh);
  // Draws one material the same way and puts it on the mesh renderer of every listed object.
  void ChangeSceneBallColors(const std::vector<engine::Ref<engine::GameObject>>& _balls);

  // Takes `ball` out of the list (and any entry whose object is gone); false when it was not
  // listed.
  bool RemoveBall(const engine::GameObject& ball);

  std::vector<std::shared_ptr<engine::Material>> ballColors;
  std::shared_ptr<engine::Material> selectedMaterial;
  std::vector<engine::Ref<engine::GameObject>> balls;

 private:
  [[nodiscard]] std::shared_ptr<engine::Material> DrawMaterial();
};

}  // namespace nalo
