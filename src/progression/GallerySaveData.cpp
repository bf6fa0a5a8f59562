#include "progression/GallerySaveData.h"

#include "serialization/NrbfSchema.h"

namespace nalo {
namespace {

const auto& Schema() {
  using S = NrbfStored;
  using D = GallerySaveData;
  static const NrbfSchema schema(GallerySaveData::kClassName, kNrbfTemplateLibrary,
                                 NrbfField<S::StringList>("passedLevels", &D::passedLevels),
                                 NrbfField<S::Int32List>("highscores", &D::highscores),
                                 NrbfField<S::Int32>("activeLevelIndex", &D::activeLevelIndex),
                                 NrbfField<S::StringEmptyIsNull>("activeLevelID", &D::activeLevelID),
                                 NrbfField<S::Int32>("stage", &D::stage),
                                 NrbfField<S::Int32>("checkpoint", &D::checkpoint),
                                 NrbfField<S::Int32>("totalPlayedLevelCount", &D::totalPlayedLevelCount));
  return schema;
}

}  // namespace

bool GallerySaveData::Serialize(std::string& out, std::string& error) const {
  return Schema().Serialize(*this, out, error);
}

std::optional<GallerySaveData> GallerySaveData::Deserialize(std::string_view bytes, std::string& error) {
  return Schema().Deserialize(bytes, error);
}

std::optional<GallerySaveData> GallerySaveData::FromGraph(const NrbfGraph& graph, std::string& error) {
  return Schema().FromGraph(graph, error);
}

}  // namespace nalo
