/*
 * Encodes the records of an MS-NRBF stream as bytes at the end of a caller's string. The string is
 * kept longer than its content while writing goes on: end_ marks where the next byte goes, Grow
 * makes more room past it, and Finish has to come last. The caller hands out the ids and picks the
 * order of records; nothing here checks either. Class descriptions are built once as ready bytes
 * and then copied into the records that need them.
 */
#include "serialization/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace nalo {

void NrbfWriter::Int32(int32_t value) { Piece(*this).I32(value).End(); }

// Room is counted from end_, not from the string's size. Doubling keeps the number of copies low
// for many small writes: with end_ at 500, a size of 512 and 100 bytes to come, the new size is
// 1024.
void NrbfWriter::Grow(std::size_t count) {
  constexpr std::size_t kFirstRoom = 512;
  out_.resize(std::max({end_ + count, 2 * out_.size(), kFirstRoom}));
}

void NrbfWriter::Int64(int64_t value) {
  auto bits = static_cast<uint64_t>(value);
  char bytes[8];
  // Shifting gives the lowest byte first on a host of any byte order, so 258 becomes 2, 1 and six
  // zeros.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(bits >> (8 * i));
  Put(bytes, 8);
}

void NrbfWriter::LengthPrefixed(std::string_view text) {
  if (!NrbfIsAscii(text) && !NrbfIsValidUtf8(text)) {
    // Replacing can change the number of bytes, so the prefix has to be taken from the replaced
    // text. The nested call ends only because that text is valid UTF-8.
    std::string replaced = NrbfReplaceInvalidUtf8(text);
    LengthPrefixed(replaced);
    return;
  }
  Piece(*this).Length(static_cast<uint32_t>(text.size())).End();
  Put(text);
}

void NrbfWriter::Header(int32_t rootId) {
  // The header id is -1 outside remoting; the format's version is 1.0.
  Piece(*this).U8(static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader)).I32(rootId).I32(-1).I32(1).I32(0).End();
}

void NrbfWriter::Library(int32_t id, std::string_view name) {
  Piece(*this).U8(static_cast<uint8_t>(NrbfRecordType::BinaryLibrary)).I32(id).End();
  LengthPrefixed(name);
}

std::string NrbfWriter::ClassDescription(std::string_view className, std::span<const Member> members) {
  std::string description;
  NrbfWriter w(description);
  w.LengthPrefixed(className);
  w.Int32(static_cast<int32_t>(members.size()));
  for (const Member& member : members) w.LengthPrefixed(member.name);
  // The format wants all names, then all types, then the extra type details, hence three passes. A
  // string or string array member adds nothing in the last one.
  for (const Member& member : members) w.Byte(static_cast<uint8_t>(member.type));
  for (const Member& member : members) {
    switch (member.type) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray: w.Byte(static_cast<uint8_t>(member.primitive)); break;
      case NrbfBinaryType::SystemClass: w.LengthPrefixed(member.className); break;
      default: break;
    }
  }
  w.Finish();
  return description;
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t id, std::string_view description, int32_t libraryId) {
  Piece(*this).U8(static_cast<uint8_t>(NrbfRecordType::ClassWithMembersAndTypes)).I32(id).End();
  Put(description);
  Int32(libraryId);
}

void NrbfWriter::SystemClassWithMembersAndTypes(int32_t id, std::string_view description) {
  Piece(*this).U8(static_cast<uint8_t>(NrbfRecordType::SystemClassWithMembersAndTypes)).I32(id).End();
  Put(description);
}

// metadataId is the id of an earlier object whose record carries the class description; the member
// values follow directly.
void NrbfWriter::ClassWithId(int32_t id, int32_t metadataId) {
  Piece(*this).U8(static_cast<uint8_t>(NrbfRecordType::ClassWithId)).I32(id).I32(metadataId).End();
}

// Takes the shortest record for the run: 2 to 255 nulls fit a one-byte count, 256 need the
// four-byte one. A count of zero writes nothing, which StringArray relies on when its array is
// full.
void NrbfWriter::Nulls(int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    Null();
  } else if (count <= 255) {
    Piece(*this).U8(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple256)).U8(static_cast<uint8_t>(count)).End();
  } else {
    Piece(*this).U8(static_cast<uint8_t>(NrbfRecordType::ObjectNullMultiple)).I32(count).End();
  }
}

void NrbfWriter::MessageEnd() { Byte(static_cast<uint8_t>(NrbfRecordType::MessageEnd)); }

void NrbfWriter::NewStringRecord(std::string_view value, int32_t id) {
  Piece(*this).U8(static_cast<uint8_t>(NrbfRecordType::BinaryObjectString)).I32(id).End();
  LengthPrefixed(value);
}

const int32_t* NrbfWriter::FindMoreString(std::string_view value) const {
  auto it = moreStrings_.find(value);
  return it == moreStrings_.end() ? nullptr : &it->second;
}

void NrbfWriter::AddMoreString(std::string_view value, int32_t id) { moreStrings_.emplace(value, id); }

// The array length of a list grown by appending: 0 stays 0, 1 to 4 give 4, 5 gives 8, 9 gives 16.
// It is never below size, as the padding in both array writers requires.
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

// The values must keep the member order of ListDescription.
void NrbfWriter::ListValues(int32_t itemsId, int32_t size) {
  // _version: a list filled by appending has changed once per element.
  Piece(*this).U8(static_cast<uint8_t>(NrbfRecordType::MemberReference)).I32(itemsId).I32(size).I32(size).End();
}

void NrbfWriter::StringArray(int32_t id, std::span<const std::string> items, int32_t length,
                             const NrbfMemberNulls& nulls) {
  Piece(*this).U8(static_cast<uint8_t>(NrbfRecordType::ArraySingleString)).I32(id).I32(length).End();
  int32_t pendingNulls = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].empty() && nulls.Marked(static_cast<int32_t>(i))) {
      ++pendingNulls;
      continue;
    }
    if (pendingNulls > 0) {
      Nulls(pendingNulls);
      pendingNulls = 0;
    }
    SharedString(items[i]);
  }
  // Marked nulls at the end join the unused slots in one run. With "a", two marked, "b", one
  // marked and length 8, this is 1 + 8 - 5 = 4, after entries for 1, 2 and 1 slots.
  Nulls(pendingNulls + length - static_cast<int32_t>(items.size()));
}

void NrbfWriter::Int32Array(int32_t id, std::span<const int32_t> items, int32_t length) {
  Piece(*this)
      .U8(static_cast<uint8_t>(NrbfRecordType::ArraySinglePrimitive))
      .I32(id)
      .I32(length)
      .U8(static_cast<uint8_t>(NrbfPrimitiveType::Int32))
      .End();
  if constexpr (std::endian::native == std::endian::little) {
    if (!items.empty()) Put(reinterpret_cast<const char*>(items.data()), items.size_bytes());
  } else {
    for (int32_t item : items) Int32(item);
  }
  // Unused slots of a primitive array are written out as zeros: 5 items in length 8 leave 12
  // bytes. A length below the item count would wrap around here.
  const std::size_t padding = 4 * (std::size_t(length) - items.size());
  if (out_.size() - end_ < padding) Grow(padding);
  std::memset(out_.data() + end_, 0, padding);
  end_ += padding;
}

}  // namespace nalo
