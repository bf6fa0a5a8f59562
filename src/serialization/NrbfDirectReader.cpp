/*
 * Reads an NRBF stream of a known layout front to back, straight from its bytes, without building
 * a graph of records. Begin() comes first, then the lists and arrays in stream order, and End()
 * checks that nothing is left over. A step returns false at the first byte that does not fit; the
 * position may have moved by then, so a failed read is given up, not resumed.
 */
#include "serialization/NrbfDirectReader.h"

#include "serialization/NrbfFormat.h"

#include <algorithm>
#include <cstring>

namespace nalo {
namespace {

constexpr auto kRecord = [](NrbfRecordType type) { return static_cast<uint8_t>(type); };

}  // namespace

// The position moves only on a full match.
bool NrbfDirectReader::Expect(std::string_view bytes) {
  if (Remaining() < bytes.size() || std::memcmp(bytes_.data() + pos_, bytes.data(), bytes.size()) != 0) return false;
  pos_ += bytes.size();
  return true;
}

bool NrbfDirectReader::Begin(std::string_view start) {
  return bytes_.size() <= kNrbfMaxStreamBytes && Expect(start) && Claim(kLibraryId) && Claim(kRootId);
}

bool NrbfDirectReader::Int64(int64_t& out) {
  if (Remaining() < 8) return false;
  // Low half first: the bytes 01 00 00 00 02 00 00 00 give 2 * 2^32 + 1.
  out = static_cast<int64_t>(uint64_t(Le32(pos_)) | uint64_t(Le32(pos_ + 4)) << 32);
  pos_ += 8;
  return true;
}

bool NrbfDirectReader::ForwardReference(int32_t& id) {
  uint8_t type;
  return Byte(type) && type == kRecord(NrbfRecordType::MemberReference) && Id(id);
}

// A list's class is spelled out once and later lists refer back to it. A non-empty description
// therefore expects the full form, an empty one the short form naming metadataId. The items come
// back only as the id of an array that stands elsewhere in the stream.
bool NrbfDirectReader::List(int32_t id, std::string_view description, int32_t metadataId, int32_t& items,
                            int32_t& size) {
  uint8_t type;
  int32_t listId, version;
  if (!Byte(type)) return false;
  if (description.empty()) {
    int32_t metadata;
    if (type != kRecord(NrbfRecordType::ClassWithId) || !Int32(listId) || !Int32(metadata) || metadata != metadataId) {
      return false;
    }
  } else if (type != kRecord(NrbfRecordType::SystemClassWithMembersAndTypes) || !Int32(listId) ||
             !Expect(description)) {
    return false;
  }
  return listId == id && Claim(id) && ForwardReference(items) && Int32(size) && Int32(version) && size >= 0;
}

bool NrbfDirectReader::ArrayStart(ArrayKind& kind, int32_t& id, int32_t& length) {
  uint8_t type;
  if (!Byte(type)) return false;
  if (type == kRecord(NrbfRecordType::ArraySingleString)) {
    kind = ArrayKind::Strings;
  } else if (type == kRecord(NrbfRecordType::ArraySinglePrimitive)) {
    kind = ArrayKind::Int32s;
  } else {
    return false;
  }
  if (!Id(id) || !Int32(length) || length < 0 || !Claim(id)) return false;
  if (kind == ArrayKind::Int32s) {
    uint8_t element;
    if (!Byte(element) || element != static_cast<uint8_t>(NrbfPrimitiveType::Int32)) return false;
  }
  return true;
}

// The array's length is its capacity, of which the first size entries belong to the list. The rest
// are still read, to keep the position right, but not stored.
bool NrbfDirectReader::StringElements(int32_t length, int32_t size, std::vector<std::string>& out,
                                      const NrbfMemberNulls& nulls) {
  // The memory is charged before it is reserved, so a huge size in a short stream cannot force a
  // large allocation.
  if (size > length || !Spend(uint64_t(size) * sizeof(std::string))) return false;
  out.clear();
  out.reserve(static_cast<std::size_t>(size));  // each entry is then made from its bytes at once
  for (int32_t index = 0; index < length;) {
    uint8_t type;
    if (!Byte(type)) return false;
    int32_t run = 0;
    if (type == kRecord(NrbfRecordType::ObjectNull)) {
      run = 1;
    } else if (type == kRecord(NrbfRecordType::ObjectNullMultiple256)) {
      uint8_t count;
      if (!Byte(count)) return false;
      run = count;
    } else if (type == kRecord(NrbfRecordType::ObjectNullMultiple)) {
      if (!Int32(run)) return false;
    } else {
      std::string_view text;
      if (type == kRecord(NrbfRecordType::BinaryObjectString)) {  // the usual entry: a string met first here
        if (!NewString(text) || !Spend(text.size())) return false;
      } else {
        // String() reads the record type itself, so the byte goes back.
        --pos_;
        std::optional<std::string_view> shared;
        if (!String(shared) || !shared) return false;
        text = *shared;
      }
      if (index < size) out.emplace_back(text);
      ++index;
      continue;
    }
    // A run of 0 would never advance and one past the end would overrun the array: at index 6 of
    // 8, a run of 3 is refused. This also keeps index + run from overflowing.
    if (run < 1 || run > length - index) return false;
    for (int32_t entry = index; entry < std::min(index + run, size); ++entry) {
      nulls.Mark(entry);
      out.emplace_back();
    }
    index += run;
  }
  return true;
}

bool NrbfDirectReader::Int32Elements(int32_t length, int32_t size, std::vector<int32_t>& out) {
  // Multiplied in 64 bits, as four times a large length does not fit in 32.
  if (size > length || uint64_t(length) * 4 > Remaining()) return false;
  out.resize(static_cast<std::size_t>(size));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int32_t>(Le32(pos_ + 4 * i));
  pos_ += std::size_t(length) * 4;
  return true;
}

// Bytes after the end record make the stream invalid as well.
bool NrbfDirectReader::End() {
  uint8_t type;
  return Byte(type) && type == kRecord(NrbfRecordType::MessageEnd) && Remaining() == 0;
}

}  // namespace nalo
