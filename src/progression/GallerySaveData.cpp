/*
 * Passes the record's reading and writing to the single table in GallerySaveDataSchema, so the
 * three paths share one list of members and a change there reaches them all.
 */
#include "progression/GallerySaveData.h"

#include "progression/GallerySaveDataSchema.h"

namespace nalo {

bool GallerySaveData::Serialize(std::string& out, std::string& error) const {
  return GallerySaveDataSchema().Serialize(*this, out, error);
}

std::optional<GallerySaveData> GallerySaveData::Deserialize(std::string_view bytes, std::string& error) {
  return GallerySaveDataSchema().Deserialize(bytes, error);
}

std::optional<GallerySaveData> GallerySaveData::FromGraph(const NrbfGraph& graph, std::string& error) {
  return GallerySaveDataSchema().FromGraph(graph, error);
}

}  // namespace nalo
