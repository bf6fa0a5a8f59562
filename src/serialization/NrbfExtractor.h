#pragma once
// Typed reads of one record's members from an NrbfGraph: the checks a record class needs to
// turn the generic graph into its own fields, each failing with a sentence and a byte offset.
//
// Members are found by name, not by position, as the formatter itself does, so a stream whose
// members come in another order still reads; members the record does not ask for are ignored.
//
// Extraction spends from the memory bound of NrbfLimits.h: a string may be referenced any
// number of times at five bytes a reference, so a small hostile stream could otherwise expand
// into an enormous record.

#include "serialization/NrbfGraph.h"
#include "serialization/NrbfLimits.h"
#include "serialization/NrbfNullMarks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

// The standard library's generic lists, as the formatter names them.
inline constexpr std::string_view kNrbfStringListClass =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kNrbfInt32ListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

class NrbfExtractor {
 public:
  NrbfExtractor(const NrbfGraph& graph, std::string& error);

  // The root object, if it is a class named `className` from the library whose simple name
  // (the part before the first comma, without version or key) is `librarySimpleName`.
  [[nodiscard]] const NrbfObject* RootClass(std::string_view className, std::string_view librarySimpleName);

  [[nodiscard]] bool Int32(const NrbfObject& object, std::string_view member, int32_t& out);
  [[nodiscard]] bool Int64(const NrbfObject& object, std::string_view member, int64_t& out);
  // A string member; null reads as nothing.
  [[nodiscard]] bool String(const NrbfObject& object, std::string_view member, std::optional<std::string>& out);
  // A List<string> member: the first _size elements of its array; null elements read as "" and
  // are marked in `nulls`.
  [[nodiscard]] bool StringList(const NrbfObject& object, std::string_view member, std::vector<std::string>& out,
                                const NrbfMemberNulls& nulls);
  // A List<int> member: the first _size elements of its array.
  [[nodiscard]] bool Int32List(const NrbfObject& object, std::string_view member, std::vector<int32_t>& out);

 private:
  const NrbfValue* Find(const NrbfObject& object, std::string_view member);
  const NrbfObject* List(const NrbfObject& object, std::string_view member, std::string_view elementType,
                         const NrbfObject*& items, int32_t& size);
  const NrbfObject* Resolve(const NrbfValue& value) const;
  bool Primitive(const NrbfObject& object, std::string_view member, NrbfPrimitiveType type, const NrbfValue*& value);
  bool Spend(uint64_t bytes, std::string_view member, uint32_t offset);
  template <class... Parts>
  bool Fail(uint32_t offset, const Parts&... what);

  const NrbfGraph& graph_;
  std::string& error_;
  uint64_t budget_ = kNrbfMaxRecordBytes;
  const NrbfObject* lastObject_ = nullptr;
  std::size_t lastIndex_ = 0;
};

}  // namespace nalo
