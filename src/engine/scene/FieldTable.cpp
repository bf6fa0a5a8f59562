/*
 * Finds fields by name and copies them all between two owners.
 */
#include "engine/scene/FieldTable.h"

namespace engine {

const Field* FieldTable::Find(std::string_view name) const {
  for (const auto& field : fields_) {
    if (field->name() == name) return field.get();
  }
  return nullptr;
}

// Both pointers must be owners of the class this table describes.
void FieldTable::CopyAll(const void* source, void* destination, const RefRemap& remap) const {
  for (const auto& field : fields_) field->Copy(source, destination, remap);
}

}  // namespace engine
