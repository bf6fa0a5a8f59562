/*
 * Passes the record's reading and writing on to the one table that ShopSaveDataSchema returns, so
 * a field listed there is both stored and loaded.
 */
#include "shop/ShopSaveData.h"

#include "shop/ShopSaveDataSchema.h"

namespace nalo {

bool ShopSaveData::Serialize(std::string& out, std::string& error) const { return ShopSaveDataSchema().Serialize(*this, out, error); }

std::optional<ShopSaveData> ShopSaveData::Deserialize(std::string_view bytes, std::string& error) {
  return ShopSaveDataSchema().Deserialize(bytes, error);
}

std::optional<ShopSaveData> ShopSaveData::FromGraph(const NrbfGraph& graph, std::string& error) {
  return ShopSaveDataSchema().FromGraph(graph, error);
}

}  // namespace nalo
