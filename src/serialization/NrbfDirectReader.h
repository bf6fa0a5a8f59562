#pragma once
// NrbfDirectReader: the quick way through a stream laid out exactly as the formatter (and our
// writer) lays out one record of a known class: header, library, the class with its member values
// in declared order, its lists in member order, their arrays, message end (docs/save-files.md).
// NrbfSchema walks it member by member and fills the record straight from the bytes: no object
// graph, no maps by id, each string copied once, the descriptions compared as whole byte runs.
//
// It never reports an error. Anything it does not expect, damaged or merely unusual (members in
// another order, a forward reference, a library of another version, ids it cannot tell apart
// cheaply), makes a step return false, and the caller reads the stream again through NrbfReader,
// which accepts every valid layout and words what is wrong. So the direct way must accept only
// streams that NrbfReader accepts, with the same values: every length and count is checked
// against the bytes left, strings are checked as UTF-8, ids must be distinct and every
// reference must name an earlier string, and the record's memory is bounded as NrbfLimits.h says.

#include "serialization/NrbfFormat.h"
#include "serialization/NrbfLimits.h"
#include "serialization/NrbfNullMarks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nalo {

class NrbfDirectReader {
 public:
  explicit NrbfDirectReader(std::string_view bytes) : bytes_(bytes) {}

  // The stream's start as the formatter writes it for the record: the header (root id
  // kRootId), the library record (id kLibraryId) and the root's class record up to its values,
  // `start` byte for byte, compared at once; leaves the reader at the root's values.
  static constexpr int32_t kRootId = 1;
  static constexpr int32_t kLibraryId = 2;
  [[nodiscard]] bool Begin(std::string_view start);

  [[nodiscard]] bool Int32(int32_t& out) {
    if (Remaining() < 4) return false;
    out = static_cast<int32_t>(Le32(pos_));
    pos_ += 4;
    return true;
  }
  [[nodiscard]] bool Int64(int64_t& out);
  // A string member value: a string record, a reference to an earlier string, or null.
  [[nodiscard]] bool String(std::optional<std::string_view>& out);
  // A member value referring to an object written later (a list).
  [[nodiscard]] bool ForwardReference(int32_t& id);

  // A List<T> record with id `id`: described in full by `description`, or, when that is empty,
  // by the earlier list record `metadataId`. Gives its array's id and its _size.
  [[nodiscard]] bool List(int32_t id, std::string_view description, int32_t metadataId, int32_t& items, int32_t& size);

  // The start of the next array record: true with its kind (ArraySingleString or
  // ArraySinglePrimitive of Int32), id and length; false for anything else.
  enum class ArrayKind : uint8_t { Strings, Int32s };
  [[nodiscard]] bool ArrayStart(ArrayKind& kind, int32_t& id, int32_t& length);
  // The elements of a string array of `length`, the first `size` kept: out[i] is "" for a null
  // entry, which is marked in `nulls`.
  [[nodiscard]] bool StringElements(int32_t length, int32_t size, std::vector<std::string>& out,
                                    const NrbfMemberNulls& nulls);
  [[nodiscard]] bool Int32Elements(int32_t length, int32_t size, std::vector<int32_t>& out);

  // The message end, with nothing after it.
  [[nodiscard]] bool End();

  // Counts memory the record will take once read (NrbfLimits.h); false past the bound.
  [[nodiscard]] bool Spend(uint64_t bytes) {
    if (bytes > budget_) return false;
    budget_ -= bytes;
    return true;
  }

 private:
  [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - pos_; }
  [[nodiscard]] uint32_t Le32(std::size_t at) const {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
  [[nodiscard]] bool Byte(uint8_t& out) {
    if (Remaining() < 1) return false;
    out = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  [[nodiscard]] bool Expect(std::string_view bytes);
  [[nodiscard]] bool Id(int32_t& id) { return Int32(id) && id > 0; }
  [[nodiscard]] bool Text(std::string_view& out);
  // A string record's id and text, after its record type.
  [[nodiscard]] bool NewString(std::string_view& out);
  // The string with `id` met so far, if `found`.
  [[nodiscard]] std::string_view FindString(int32_t id, bool& found) const;
  // Every id must be new. The formatter's ids are small: those below 64 are kept as bits; a
  // larger one may only be a string's, whose ids rise and so are new by themselves.
  [[nodiscard]] bool Claim(int32_t id, bool string = false) {
    if (id >= 64) return string;
    const uint64_t bit = uint64_t(1) << id;
    if ((claimed_ & bit) != 0) return false;
    claimed_ |= bit;
    return true;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  uint64_t budget_ = kNrbfMaxRecordBytes;

  // Strings by id. The formatter numbers objects as it meets them, so string ids rise through
  // the stream; a stream whose ids do not is left to NrbfReader. Those below 64 (every string of
  // a progress record the formatter writes) are found by id at once, the rest by search.
  struct TextView {  // a view of the stream's bytes, set when its string is met
    const char* data;
    std::size_t size;
  };
  struct LaterString {
    int32_t id;
    std::string_view text;
  };
  TextView byId_[64];      // entry i is set when bit i of strings_ is
  uint64_t strings_ = 0;
  int32_t lastStringId_ = 0;
  std::vector<LaterString> laterStrings_;  // ids of 64 and more, rising
  uint64_t claimed_ = 0;  // bit i: id i is taken
};

// The steps every string takes, here so that they inline into the record's reading.

inline bool NrbfDirectReader::Text(std::string_view& out) {
  uint32_t length = 0;
  // 7 bits a byte, low bits first, at most 5 bytes, the fifth with 3 bits: as NrbfReader reads it.
  for (int i = 0;; ++i) {
    uint8_t b;
    if (!Byte(b) || (i == 4 && b > 0x07)) return false;
    length |= uint32_t(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  if (length > Remaining()) return false;
  out = std::string_view(bytes_.data() + pos_, length);
  pos_ += length;
  return NrbfIsAscii(out) || NrbfIsValidUtf8(out);
}

inline bool NrbfDirectReader::NewString(std::string_view& out) {
  int32_t id;
  if (!Id(id) || !Text(out) || id <= lastStringId_ || !Claim(id, true)) return false;
  lastStringId_ = id;
  if (id < 64) {
    byId_[id] = {out.data(), out.size()};
    strings_ |= uint64_t(1) << id;
  } else {
    laterStrings_.push_back({id, out});
  }
  return true;
}

inline std::string_view NrbfDirectReader::FindString(int32_t id, bool& found) const {
  if (id >= 0 && id < 64) {
    found = (strings_ >> id & 1) != 0;
    return found ? std::string_view(byId_[id].data, byId_[id].size) : std::string_view();
  }
  auto at = std::lower_bound(laterStrings_.begin(), laterStrings_.end(), id,
                             [](const LaterString& entry, int32_t wanted) { return entry.id < wanted; });
  found = at != laterStrings_.end() && at->id == id;
  return found ? at->text : std::string_view();
}

inline bool NrbfDirectReader::String(std::optional<std::string_view>& out) {
  uint8_t type;
  if (!Byte(type)) return false;
  if (type == static_cast<uint8_t>(NrbfRecordType::ObjectNull)) {
    out.reset();
    return true;
  }
  std::string_view text;
  if (type == static_cast<uint8_t>(NrbfRecordType::BinaryObjectString)) {
    if (!NewString(text)) return false;
  } else {
    int32_t id;
    if (type != static_cast<uint8_t>(NrbfRecordType::MemberReference) || !Int32(id)) return false;
    bool found;
    text = FindString(id, found);
    if (!found) return false;
  }
  if (!Spend(text.size())) return false;
  out = text;
  return true;
}

}  // namespace nalo
