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
#include <bit>
#include <cstdint>
#include <cstring>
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
    Piece(*this).U8(static_cast<uint8_t>(NrbfRecordType::MemberReference)).I32(id).End();
  }
  void Null() { Byte(static_cast<uint8_t>(NrbfRecordType::ObjectNull)); }
  // One null (kind 10), a run of up to 255 (kind 13) or a longer run (kind 14); nothing for 0.
  void Nulls(int32_t count);
  void Int32(int32_t value);
  void Int64(int64_t value);
  void MessageEnd();

  // A string value: a reference when an equal string was written before, else a string
  // record with a new id. Like the formatter's id counter, a reference uses up an id too,
  // unless it repeats the string met just before.
  void SharedString(std::string_view value) {
    const StringKey key(value);
    if (const int32_t* id = FindString(value, key)) {
      if (!previousWasString_ || previousString_ != value) ++nextId_;
      Reference(*id);
    } else {
      const int32_t newId = NewId();
      AddString(value, key, newId);
      if (value.size() <= 32 && NrbfIsAscii(value)) {  // most names and IDs: no full UTF-8 check
        Piece(*this)
            .U8(static_cast<uint8_t>(NrbfRecordType::BinaryObjectString))
            .I32(newId)
            .Length(static_cast<uint32_t>(value.size()))
            .End();
        Put(value);
      } else {
        NewStringRecord(value, newId);
      }
    }
    previousString_ = value;
    previousWasString_ = true;
  }
  // A string member's value: null when absent.
  void StringOrNull(const std::string* value) {
    if (value == nullptr) {
      Null();
    } else {
      SharedString(*value);
    }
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

  // A record's fixed-size part, stored straight into `out`'s buffer: room for the largest such
  // part is made first, then each number goes in place. (Putting the part together on the stack
  // and copying it over made the processor wait for every copy to see the bytes just stored.)
  class Piece {
   public:
    explicit Piece(NrbfWriter& w) : w_(w) {
      if (w.out_.size() - w.end_ < kMaxBytes) w.Grow(kMaxBytes);
      at_ = reinterpret_cast<unsigned char*>(w.out_.data() + w.end_);
    }
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;
    Piece& U8(uint8_t value) {
      *at_++ = value;
      return *this;
    }
    Piece& I32(int32_t value) {
      const auto bits = static_cast<uint32_t>(value);
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at_, &bits, 4);
      } else {
        for (int i = 0; i < 4; ++i) at_[i] = static_cast<unsigned char>(bits >> (8 * i));
      }
      at_ += 4;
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
    // Counts the bytes stored as written.
    void End() { w_.end_ = static_cast<std::size_t>(reinterpret_cast<char*>(at_) - w_.out_.data()); }

   private:
    static constexpr std::size_t kMaxBytes = 24;  // more than any fixed-size part takes
    NrbfWriter& w_;
    unsigned char* at_;
  };

  std::string& out_;
  std::size_t end_;  // where the next byte goes in `out_`
  int32_t nextId_ = 1;
  // The strings written so far, by value (views into the caller's record): the first few in
  // arrays searched in order, which costs no allocation, the rest in a hash map. Each of the
  // few is known by its first and last eight bytes as well, which with its length tell a string
  // of up to 16 bytes exactly, and a longer one apart from most others without a byte-by-byte
  // comparison. The arrays are set only as far as fewStringCount_.
  struct StringKey {
    uint64_t head = 0;
    uint64_t tail = 0;
    explicit StringKey(std::string_view text) {
      const char* p = text.data();
      const std::size_t n = text.size();
      if (n >= 8) {
        std::memcpy(&head, p, 8);
        std::memcpy(&tail, p + n - 8, 8);
      } else if (n >= 4) {  // the first four and the last four bytes cover them all
        uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        head = tail = first | uint64_t(last) << 32;
      } else if (n > 0) {  // so do the first, the middle and the last
        head = tail = uint64_t(static_cast<unsigned char>(p[0])) | uint64_t(static_cast<unsigned char>(p[n / 2])) << 8 |
                      uint64_t(static_cast<unsigned char>(p[n - 1])) << 16;
      }
    }
  };
  static constexpr std::size_t kFewStrings = 16;
  const int32_t* FindString(std::string_view value, const StringKey& key) const {
    for (std::size_t i = 0; i < fewStringCount_; ++i) {
      if (fewHeads_[i] == key.head && fewTails_[i] == key.tail && fewValues_[i].size == value.size() &&
          (value.size() <= 16 || std::string_view(fewValues_[i].data, fewValues_[i].size) == value)) {
        return &fewIds_[i];
      }
    }
    return moreStrings_.empty() ? nullptr : FindMoreString(value);
  }
  void AddString(std::string_view value, const StringKey& key, int32_t id) {
    if (fewStringCount_ < kFewStrings) {
      fewHeads_[fewStringCount_] = key.head;
      fewTails_[fewStringCount_] = key.tail;
      fewValues_[fewStringCount_] = {value.data(), value.size()};
      fewIds_[fewStringCount_++] = id;
    } else {
      AddMoreString(value, id);
    }
  }
  const int32_t* FindMoreString(std::string_view value) const;
  void AddMoreString(std::string_view value, int32_t id);
  std::array<uint64_t, kFewStrings> fewHeads_;
  std::array<uint64_t, kFewStrings> fewTails_;
  struct TextView {  // a std::string_view, but made without setting it
    const char* data;
    std::size_t size;
  };
  std::array<TextView, kFewStrings> fewValues_;
  std::array<int32_t, kFewStrings> fewIds_;
  std::size_t fewStringCount_ = 0;
  std::unordered_map<std::string_view, int32_t> moreStrings_;
  std::string_view previousString_;
  bool previousWasString_ = false;
};

}  // namespace nalo
