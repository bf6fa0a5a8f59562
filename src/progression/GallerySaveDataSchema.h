#pragma once
// The table of GallerySaveData: its members as the stream stores them, in the class's declared order.
// The record's own reading and writing and the save tool's JSON both come from it.

#include "progression/GallerySaveData.h"
#include "serialization/NrbfSchema.h"

namespace nalo {

inline const auto& GallerySaveDataSchema() {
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

}  // namespace nalo
