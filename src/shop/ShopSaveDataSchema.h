#pragma once
// The table of ShopSaveData: its members as the stream stores them, in the class's declared order.
// The record's own reading and writing and the save tool's JSON both come from it.

#include "shop/ShopSaveData.h"
#include "serialization/NrbfSchema.h"

namespace nalo {

inline const auto& ShopSaveDataSchema() {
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

}  // namespace nalo
