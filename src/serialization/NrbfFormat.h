#pragma once
// The vocabulary of MS-NRBF, the binary object-graph format of the standard .NET binary
// formatter, in which the player's two progress files are kept.
//
// How the pieces fit: NrbfReader turns bytes into an NrbfGraph (objects by id, nothing typed
// yet); NrbfExtractor pulls typed members out of that graph for one record class; NrbfWriter
// appends records in the exact layout the formatter itself produces; NrbfSchema builds a whole
// record's writing and reading on those from a table of its members. The records (levels and
// shop progress) are such tables in their own folders, and ProgressStore keeps them in their
// files, the only part here that knows the engine (its log, data folder and atomic files).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace nalo {

enum class NrbfRecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a member's value is written: inline without a record (Primitive) or as a record.
enum class NrbfBinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : uint8_t {
  None = 0,  // not a wire value: "no primitive type" in member descriptions
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// The library (assembly) that the template's record classes belong to, as streams name it.
inline constexpr std::string_view kNrbfTemplateLibrary =
    "NaloTemplate, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kNrbfTemplateLibrarySimpleName = "NaloTemplate";

// Joins the parts of an error sentence: texts, and integers written in decimal.
template <class... Parts>
[[nodiscard]] std::string NrbfSentence(const Parts&... parts) {
  std::string sentence;
  auto append = [&sentence](const auto& part) {
    if constexpr (std::is_integral_v<std::decay_t<decltype(part)>>) {
      sentence.append(std::to_string(part));
    } else {
      sentence.append(std::string_view(part));
    }
  };
  (append(parts), ...);
  return sentence;
}

// Names for error messages ("record kind 7 (BinaryArray)").
[[nodiscard]] std::string_view NrbfRecordTypeName(uint8_t type);
[[nodiscard]] std::string_view NrbfPrimitiveTypeName(NrbfPrimitiveType type);

// Bytes of one value on the wire, or 0 for the types whose size varies (Char, Decimal) and
// for the types that are never a value (None, Null, String, 4).
[[nodiscard]] int NrbfFixedPrimitiveSize(NrbfPrimitiveType type);

// True for the primitive types that may stand as a member or array element value.
[[nodiscard]] bool NrbfIsValuePrimitive(uint8_t type);

// True if `bytes` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF), which is all the standard formatter ever writes.
[[nodiscard]] bool NrbfIsValidUtf8(std::string_view bytes);
// The quick check that names and IDs nearly always pass: all of `text` is ASCII, so valid UTF-8.
// Eight bytes at a time, then four, two and one: names and IDs are short.
[[nodiscard]] inline bool NrbfIsAscii(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  uint64_t any = 0;
  auto take = [&](auto word) {
    std::memcpy(&word, at, sizeof word);
    any |= word;
    at += sizeof word;
  };
  while (end - at >= 8) take(uint64_t{});
  if (end - at >= 4) take(uint32_t{});
  if (end - at >= 2) take(uint16_t{});
  if (end - at == 1) take(uint8_t{});
  return (any & 0x8080808080808080u) == 0;
}
// `bytes` with each byte that starts no well-formed sequence replaced by U+FFFD, which is what
// the standard formatter's encoder does with text it cannot encode.
[[nodiscard]] std::string NrbfReplaceInvalidUtf8(std::string_view bytes);

}  // namespace nalo
