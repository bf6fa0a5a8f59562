#include "shop/ShopSaveData.h"

#include "serialization/NrbfSchema.h"

namespace nalo {
namespace {

const auto& Schema() {
  using S = NrbfStored;
  using D = ShopSaveData;
  static const NrbfSchema schema(ShopSaveData::kClassName, kNrbfTemplateLibrary,
                                 NrbfField<S::Int64>("coins", &D::coins),
                                 NrbfField<S::StringList>("unlockedItems", &D::unlockedItems),
                                 NrbfField<S::StringList>("equippedItems", &D::equippedItems),
                                 NrbfField<S::String>("nextFreeUnlock", &D::nextFreeUnlock),
                                 NrbfField<S::Int32>("nextFreeUnlockProgress", &D::nextFreeUnlockProgress));
  return schema;
}

}  // namespace

bool ShopSaveData::Serialize(std::string& out, std::string& error) const { return Schema().Serialize(*this, out, error); }

std::optional<ShopSaveData> ShopSaveData::Deserialize(std::string_view bytes, std::string& error) {
  return Schema().Deserialize(bytes, error);
}

std::optional<ShopSaveData> ShopSaveData::FromGraph(const NrbfGraph& graph, std::string& error) {
  return Schema().FromGraph(graph, error);
}

}  // namespace nalo
