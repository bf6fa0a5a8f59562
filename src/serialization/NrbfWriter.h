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

#include <array>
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

  // Appends to `out`, which keeps whatever it held before.
  explicit NrbfWriter(std::string& out) : out_(out) {}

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
  void Reference(int32_t id);
  void Null();
  // One null (kind 10), a run of up to 255 (kind 13) or a longer run (kind 14); nothing for 0.
  void Nulls(int32_t count);
  void Int32(int32_t value);
  void Int64(int64_t value);
  void MessageEnd();

  // A string value: null when absent, a reference when an equal string was written before,
  // else a string record with a new id. Like the formatter's id counter, a reference uses up
  // an id too, unless it repeats the string met just before.
  void SharedString(std::optional<std::string_view> value);

  // The array length a List<T> of `size` elements has after growing one append at a time.
  [[nodiscard]] static int32_t ListCapacity(std::size_t size);
  // The description of a List<T> class: _items (of `itemsType`), _size, _version.
  [[nodiscard]] static std::string ListDescription(std::string_view className, NrbfBinaryType itemsType,
                                                   NrbfPrimitiveType itemsPrimitive = NrbfPrimitiveType::None);
  // A List<T> record: _items (a reference to `itemsId`), _size, _version. The first list of a
  // class is described in full; later lists of the same class refer to it by `metadataId`.
  void ListWithMembers(int32_t id, std::string_view description, int32_t itemsId, int32_t size);
  void ListWithId(int32_t id, int32_t metadataId, int32_t itemsId, int32_t size);
  // Array records of `length` elements whose first ones are `items`; the rest are empty.
  void StringArray(int32_t id, std::span<const std::string> items, int32_t length);
  void Int32Array(int32_t id, std::span<const int32_t> items, int32_t length);

 private:
  void Byte(uint8_t value) { out_.push_back(static_cast<char>(value)); }
  void LengthPrefixed(std::string_view text);
  void ListValues(int32_t itemsId, int32_t size);

  std::string& out_;
  int32_t nextId_ = 1;
  // The strings written so far, by value (views into the caller's record): the first few in
  // an array searched in order, which costs no allocation, the rest in a hash map.
  const int32_t* FindString(std::string_view value) const;
  void AddString(std::string_view value, int32_t id);
  std::array<std::pair<std::string_view, int32_t>, 16> fewStrings_{};
  std::size_t fewStringCount_ = 0;
  std::unordered_map<std::string_view, int32_t> moreStrings_;
  std::string_view previousString_;
  bool previousWasString_ = false;
};

}  // namespace nalo
