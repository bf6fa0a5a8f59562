#include "serialization/NrbfWriter.h"

#include <bit>

namespace nalo {

void NrbfWriter::Int32(int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                   static_cast<char>(bits >> 24)};
  out_.append(bytes, 4);
}

void NrbfWriter::Int64(int64_t value) {
  auto bits = static_cast<uint64_t>(value);
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(bits >> (8 * i));
  out_.append(bytes, 8);
}

void NrbfWriter::LengthPrefixed(std::string_view text) {
  if (!NrbfIsValidUtf8(text)) {
    std::string replaced = NrbfReplaceInvalidUtf8(text);
    LengthPrefixed(replaced);
    return;
  }
  auto length = static_cast<uint32_t>(text.size());
  while (length >= 0x80) {
    Byte(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<uint8_t>(length));
  out_.append(text);
}

void NrbfWriter::Header(int32_t rootId) {
  Byte(static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader));
  Int32(rootId);
  Int32(-1);  // header id: -1 outside remoting
  Int32(1);   // major version
  Int32(0);   // minor version
}

void NrbfWriter::Library(int32_t id, std::string_view name) {
  Byte(static_cast<uint8_t>(NrbfRecordType::BinaryLibrary));
  Int32(id);
  LengthPrefixed(name);
}

std::string NrbfWriter::ClassDescription(std::string_view className, std::span<const Member> members) {
  std::string description;
  NrbfWriter w(description);
  w.LengthPrefixed(className);
  w.Int32(static_cast<int32_t>(members.size()));
  for (const Member& member : members) w.LengthPrefixed(member.name);
  for (const Member& member : members) w.Byte(static_cast<uint8_t>(member.type));
  for (const Member& member : members) {
    switch (member.type) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray: w.Byte(static_cast<uint8_t>(member.primitive)); break;
      case NrbfBinaryType::SystemClass: w.LengthPrefixed(member.className); break;
      default: break;
    }
  }
  return description;
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t id, std::string_view description, int32_t libraryId) {
  Byte(static_cast<uint8_t>(NrbfRecordType::ClassWithMembersAndTypes));
  Int32(id);
  out_.append(description);
  Int32(libraryId);
}

void NrbfWriter::SystemClassWithMembersAndTypes(int32_t id, std::string_view description) {
  Byte(static_cast<uint8_t>(NrbfRecordType::SystemClassWithMembersAndTypes));
  Int32(id);
  out_.append(description);
}

void NrbfWriter::ClassWithId(int32_t id, int32_t metadataId) {
  Byte(static_cast<uint8_t>(NrbfRecordType::ClassWithId));
  Int32(id);
  Int32(metadataId);
}

void NrbfWriter::Reference(int32_t id) {
  Byte(static_cast<uint8_t>(NrbfRecordType::MemberReference));
  Int32(id);
}

void NrbfWriter::Null() { Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNull)); }

void NrbfWriter::Nulls(int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    Null();
  } else if (count <= 255) {
    Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple256));
    Byte(static_cast<uint8_t>(count));
  } else {
    Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple));
    Int32(count);
  }
}

void NrbfWriter::MessageEnd() { Byte(static_cast<uint8_t>(NrbfRecordType::MessageEnd)); }

void NrbfWriter::SharedString(std::optional<std::string_view> value) {
  if (!value) {
    Null();
    return;
  }
  if (const int32_t* id = FindString(*value)) {
    if (!previousWasString_ || previousString_ != *value) ++nextId_;
    Reference(*id);
  } else {
    const int32_t newId = NewId();
    AddString(*value, newId);
    Byte(static_cast<uint8_t>(NrbfRecordType::BinaryObjectString));
    Int32(newId);
    LengthPrefixed(*value);
  }
  previousString_ = *value;
  previousWasString_ = true;
}

const int32_t* NrbfWriter::FindString(std::string_view value) const {
  for (std::size_t i = 0; i < fewStringCount_; ++i) {
    if (fewStrings_[i].first == value) return &fewStrings_[i].second;
  }
  if (moreStrings_.empty()) return nullptr;
  auto it = moreStrings_.find(value);
  return it == moreStrings_.end() ? nullptr : &it->second;
}

void NrbfWriter::AddString(std::string_view value, int32_t id) {
  if (fewStringCount_ < fewStrings_.size()) {
    fewStrings_[fewStringCount_++] = {value, id};
  } else {
    moreStrings_.emplace(value, id);
  }
}

int32_t NrbfWriter::ListCapacity(std::size_t size) {
  if (size == 0) return 0;
  return static_cast<int32_t>(std::bit_ceil(size < 4 ? std::size_t(4) : size));
}

std::string NrbfWriter::ListDescription(std::string_view className, NrbfBinaryType itemsType,
                                        NrbfPrimitiveType itemsPrimitive) {
  const Member members[] = {
      {.name = "_items", .type = itemsType, .primitive = itemsPrimitive},
      {.name = "_size", .type = NrbfBinaryType::Primitive, .primitive = NrbfPrimitiveType::Int32},
      {.name = "_version", .type = NrbfBinaryType::Primitive, .primitive = NrbfPrimitiveType::Int32},
  };
  return ClassDescription(className, members);
}

void NrbfWriter::ListWithMembers(int32_t id, std::string_view description, int32_t itemsId, int32_t size) {
  SystemClassWithMembersAndTypes(id, description);
  ListValues(itemsId, size);
}

void NrbfWriter::ListWithId(int32_t id, int32_t metadataId, int32_t itemsId, int32_t size) {
  ClassWithId(id, metadataId);
  ListValues(itemsId, size);
}

void NrbfWriter::ListValues(int32_t itemsId, int32_t size) {
  Reference(itemsId);
  Int32(size);
  Int32(size);  // _version: a list filled by appending has changed once per element
}

void NrbfWriter::StringArray(int32_t id, std::span<const std::string> items, int32_t length) {
  Byte(static_cast<uint8_t>(NrbfRecordType::ArraySingleString));
  Int32(id);
  Int32(length);
  for (const std::string& item : items) SharedString(item);
  Nulls(length - static_cast<int32_t>(items.size()));
}

void NrbfWriter::Int32Array(int32_t id, std::span<const int32_t> items, int32_t length) {
  Byte(static_cast<uint8_t>(NrbfRecordType::ArraySinglePrimitive));
  Int32(id);
  Int32(length);
  Byte(static_cast<uint8_t>(NrbfPrimitiveType::Int32));
  for (int32_t item : items) Int32(item);
  for (auto i = static_cast<int32_t>(items.size()); i < length; ++i) Int32(0);
}

}  // namespace nalo
