#pragma once
// Appends MS-NRBF records to a byte string, in the layout the standard formatter produces:
// little-endian numbers, strings as UTF-8 after a 7-bit encoded length, object ids handed out
// in the order objects are first met.
//
// The caller lays out the records (a record class knows its own members); the writer knows
// how each record is spelled, and two conventions of the formatter that make its output match
// byte for byte: a generic list's array grows by doubling from 4, and equal strings are written
// once and referred to afterwards.

#include "serialization/NrbfFormat.h"
#include "serialization/NrbfNullMarks.h"

#include <array>
#include <cstring>
#include <new>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace nalo {

class NrbfWriter {
 public:
  struct Member {
    std::string_view name;
    NrbfBinaryType type = NrbfBinaryType::Object;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::None;  // Primitive and PrimitiveArray members
    std::string_view className = {};                        // SystemClass members
  };

  // Appends to `out`, which keeps whatever it held before. While the writer works, `out` may
  // hold room beyond what is written; Finish (or the writer's end) trims it to the bytes written.
  explicit NrbfWriter(std::string& out) : out_(out), end_(out.size()) {}
  // With room for `expectedBytes` made at once.
  NrbfWriter(std::string& out, std::size_t expectedBytes) : NrbfWriter(out) { Grow(expectedBytes); }
  ~NrbfWriter() { Finish(); }
  NrbfWriter(const NrbfWriter&) = delete;
  NrbfWriter& operator=(const NrbfWriter&) = delete;

  void Finish() { out_.resize(end_); }
  // The length `out` has once finished.
  [[nodiscard]] std::size_t size() const { return end_; }

  // The next object id, in the order of first encounter; the first is 1.
  [[nodiscard]] int32_t NewId() {
    previousWasString_ = false;
    return nextId_++;
  }

  // The part of a class record between its id and its values (or its library id): the class
  // name, the members and their types. It never changes for a record class, so the record
  // computes it once and hands it to the class records below on every write.
  [[nodiscard]] static std::string ClassDescription(std::string_view className, std::span<const Member> members);

  void Header(int32_t rootId);
  void Library(int32_t id, std::string_view name);
  void ClassWithMembersAndTypes(int32_t id, std::string_view description, int32_t libraryId);
  void SystemClassWithMembersAndTypes(int32_t id, std::string_view description);
  void ClassWithId(int32_t id, int32_t metadataId);
  void Reference(int32_t id) {
    Piece().U8(static_cast<uint8_t>(NrbfRecordType::MemberReference)).I32(id).AppendTo(*this);
  }
  void Null() { Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNull)); }
  // One null (kind 10), a run of up to 255 (kind 13) or a longer run (kind 14); nothing for 0.
  void Nulls(int32_t count);
  void Int32(int32_t value);
  void Int64(int64_t value);
  void MessageEnd();

  // A string value: null when absent, a reference when an equal string was written before,
  // else a string record with a new id. Like the formatter's id counter, a reference uses up
  // an id too, unless it repeats the string met just before.
  void SharedString(std::optional<std::string_view> value) {
    if (!value) {
      Null();
      return;
    }
    const StringKey key(*value);
    if (const int32_t* id = FindString(key)) {
      if (!previousWasString_ || previousString_ != *value) ++nextId_;
      Reference(*id);
    } else {
      const int32_t newId = NewId();
      AddString(key, newId);
      if (value->size() <= 32 && NrbfIsAscii(*value)) {  // most names and IDs: no full UTF-8 check
        Piece()
            .U8(static_cast<uint8_t>(NrbfRecordType::BinaryObjectString))
            .I32(newId)
            .Length(static_cast<uint32_t>(value->size()))
            .AppendTo(*this);
        Put(*value);
      } else {
        NewStringRecord(*value, newId);
      }
    }
    previousString_ = *value;
    previousWasString_ = true;
  }

  // The array length a List<T> of `size` elements has after growing one append at a time.
  [[nodiscard]] static int32_t ListCapacity(std::size_t size);
  // The description of a List<T> class: _items (of `itemsType`), _size, _version.
  [[nodiscard]] static std::string ListDescription(std::string_view className, NrbfBinaryType itemsType,
                                                   NrbfPrimitiveType itemsPrimitive = NrbfPrimitiveType::None);
  // A List<T> record: _items (a reference to `itemsId`), _size, _version. The first list of a
  // class is described in full; later lists of the same class refer to it by `metadataId`.
  void ListWithMembers(int32_t id, std::string_view description, int32_t itemsId, int32_t size);
  void ListWithId(int32_t id, int32_t metadataId, int32_t itemsId, int32_t size);
  // Array records of `length` elements whose first ones are `items`; the rest are empty. An
  // item that is "" and marked in `nulls` is written as null, and nulls in a row as one run.
  void StringArray(int32_t id, std::span<const std::string> items, int32_t length, const NrbfMemberNulls& nulls);
  void Int32Array(int32_t id, std::span<const int32_t> items, int32_t length);

 private:
  // Writing goes straight into `out`'s own buffer, grown ahead: a call into the string's
  // append for every number and name is most of a small record's writing time.
  void Put(const char* bytes, std::size_t count) {
    if (out_.size() - end_ < count) Grow(count);
    std::memcpy(out_.data() + end_, bytes, count);
    end_ += count;
  }
  void Put(std::string_view bytes) {
    if (!bytes.empty()) Put(bytes.data(), bytes.size());
  }
  void Grow(std::size_t count);
  void Byte(uint8_t value) {
    const char c = static_cast<char>(value);
    Put(&c, 1);
  }
  void LengthPrefixed(std::string_view text);
  void ListValues(int32_t itemsId, int32_t size);
  void NewStringRecord(std::string_view value, int32_t id);

  // A record's fixed-size part is put together here and appended at once: one append per
  // record rather than one per number is most of a small record's writing time.
  class Piece {
   public:
    Piece& U8(uint8_t value) {
      bytes_[size_++] = value;
      return *this;
    }
    Piece& I32(int32_t value) {
      const auto bits = static_cast<uint32_t>(value);
      for (int i = 0; i < 4; ++i) bytes_[size_++] = static_cast<unsigned char>(bits >> (8 * i));
      return *this;
    }
    // A 7-bit encoded string length.
    Piece& Length(uint32_t length) {
      while (length >= 0x80) {
        U8(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
      }
      return U8(static_cast<uint8_t>(length));
    }
    // Copies the whole buffer, whose size is known when compiling, and counts what was used.
    void AppendTo(NrbfWriter& w) const {
      if (w.out_.size() - w.end_ < sizeof bytes_) w.Grow(sizeof bytes_);
      std::memcpy(w.out_.data() + w.end_, bytes_, sizeof bytes_);
      w.end_ += size_;
    }

   private:
    unsigned char bytes_[24];  // only the first size_ are set; the rest are copied, never used
    std::size_t size_ = 0;
  };

  std::string& out_;
  std::size_t end_;  // where the next byte goes in `out_`
  int32_t nextId_ = 1;
  // The strings written so far, by value (views into the caller's record): the first few in
  // an array searched in order, which costs no allocation, the rest in a hash map. Each of the
  // few carries its first and last eight bytes, so that telling two different strings apart
  // rarely needs a byte-by-byte comparison, and the array is left uninitialised until used.
  struct StringKey {
    std::string_view value;
    uint64_t head;
    uint64_t tail;
    explicit StringKey(std::string_view text) : value(text), head(0), tail(0) {
      const std::size_t n = text.size();
      if (n >= 8) {
        std::memcpy(&head, text.data(), 8);
        std::memcpy(&tail, text.data() + n - 8, 8);
        return;
      }
      for (std::size_t i = 0; i < n; ++i) head |= uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
      tail = head;
    }
    [[nodiscard]] bool operator==(const StringKey& other) const {
      return head == other.head && tail == other.tail && value.size() == other.value.size() &&
             (value.size() <= 16 || value == other.value);
    }
  };
  struct FewString {
    StringKey key;
    int32_t id;
  };
  const int32_t* FindString(const StringKey& key) const {
    for (std::size_t i = 0; i < fewStringCount_; ++i) {
      if (fewStrings_[i].key == key) return &fewStrings_[i].id;
    }
    return FindMoreString(key.value);
  }
  void AddString(const StringKey& key, int32_t id) {
    if (fewStringCount_ < fewStrings_.size()) {
      new (&fewStrings_[fewStringCount_++]) FewString{key, id};
    } else {
      AddMoreString(key.value, id);
    }
  }
  const int32_t* FindMoreString(std::string_view value) const;
  void AddMoreString(std::string_view value, int32_t id);
  union {
    std::array<FewString, 16> fewStrings_;
  };
  std::size_t fewStringCount_ = 0;
  std::unordered_map<std::string_view, int32_t> moreStrings_;
  std::string_view previousString_;
  bool previousWasString_ = false;
};

}  // namespace nalo
