#include "engine/data/FieldTable.h"

namespace engine {

const Field* FieldTable::Find(std::string_view name) const {
  for (const auto& field : fields_) {
    if (field->Name() == name) return field.get();
  }
  return nullptr;
}

void FieldTable::ReadAll(const Json& object, void* owner, ReadContext& context) const {
  for (const auto& [key, value] : object.items()) {
    auto step = context.Enter(key);
    const Field* field = Find(key);
    if (field == nullptr) {
      context.Fail("unknown field");
      continue;
    }
    field->Read(value, owner, context);
  }
}

Json FieldTable::WriteAll(const void* owner) const {
  Json object = Json::object();
  for (const auto& field : fields_) object[field->Name()] = field->Write(owner);
  return object;
}

void FieldTable::CopyAll(const void* source, void* destination, const RefRemap& remap) const {
  for (const auto& field : fields_) field->Copy(source, destination, remap);
}

}  // namespace engine
