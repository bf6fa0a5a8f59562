#pragma once
// ShopSceneStart: for a shop that is a scene of its own (the catalogue's m_shopScene). Put one
// in that scene; when the scene starts it shows the shop menu. The shop's close button then
// fades back to the scene that opened it (UIModule::ShopPrecedingSceneIndex).
//
//   {"name": "Shop", "components": [{"type": "ShopSceneStart"}]}

#include <string_view>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

namespace nalo {

class ShopSceneStart : public engine::Component {
 public:
  static constexpr std::string_view TypeName = "ShopSceneStart";
  static void Describe(engine::FieldTable&) {}

 protected:
  void OnStart() override;
};

}  // namespace nalo
