/*
 * Names, sizes and text checks for the format's type codes, as free functions without state. The
 * name functions serve error messages, and the size and value checks classify primitive types. The
 * text functions rest on SequenceLength, which judges one UTF-8 sequence: validation stops at the
 * first bad one, while replacing and counting both go through ForEachReplacedPiece, so the counted
 * size agrees with the replaced text.
 */
#include "serialization/NrbfFormat.h"

#include "serialization/NrbfLimits.h"

#include <cstring>

namespace nalo {

// Takes the raw byte, so that a code read from a damaged stream can be named too: 18 matches no
// case and gives "unknown". The views returned are of literals and stay valid.
std::string_view NrbfRecordTypeName(uint8_t type) {
  switch (static_cast<NrbfRecordType>(type)) {
    case NrbfRecordType::SerializedStreamHeader: return "SerializedStreamHeader";
    case NrbfRecordType::ClassWithId: return "ClassWithId";
    case NrbfRecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case NrbfRecordType::ClassWithMembers: return "ClassWithMembers";
    case NrbfRecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case NrbfRecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case NrbfRecordType::BinaryObjectString: return "BinaryObjectString";
    case NrbfRecordType::BinaryArray: return "BinaryArray";
    case NrbfRecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case NrbfRecordType::MemberReference: return "MemberReference";
    case NrbfRecordType::ObjectNull: return "ObjectNull";
    case NrbfRecordType::MessageEnd: return "MessageEnd";
    case NrbfRecordType::BinaryLibrary: return "BinaryLibrary";
    case NrbfRecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case NrbfRecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case NrbfRecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case NrbfRecordType::ArraySingleObject: return "ArraySingleObject";
    case NrbfRecordType::ArraySingleString: return "ArraySingleString";
    case NrbfRecordType::MethodCall: return "MethodCall";
    case NrbfRecordType::MethodReturn: return "MethodReturn";
  }
  return "unknown";
}

std::string_view NrbfPrimitiveTypeName(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::None: return "none";
    case NrbfPrimitiveType::Boolean: return "Boolean";
    case NrbfPrimitiveType::Byte: return "Byte";
    case NrbfPrimitiveType::Char: return "Char";
    case NrbfPrimitiveType::Decimal: return "Decimal";
    case NrbfPrimitiveType::Double: return "Double";
    case NrbfPrimitiveType::Int16: return "Int16";
    case NrbfPrimitiveType::Int32: return "Int32";
    case NrbfPrimitiveType::Int64: return "Int64";
    case NrbfPrimitiveType::SByte: return "SByte";
    case NrbfPrimitiveType::Single: return "Single";
    case NrbfPrimitiveType::TimeSpan: return "TimeSpan";
    case NrbfPrimitiveType::DateTime: return "DateTime";
    case NrbfPrimitiveType::UInt16: return "UInt16";
    case NrbfPrimitiveType::UInt32: return "UInt32";
    case NrbfPrimitiveType::UInt64: return "UInt64";
    case NrbfPrimitiveType::Null: return "Null";
    case NrbfPrimitiveType::String: return "String";
  }
  return "unknown";
}

int NrbfFixedPrimitiveSize(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte: return 1;
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16: return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single: return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    // TimeSpan and DateTime travel as 64-bit values, hence their place among the eight-byte types.
    case NrbfPrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

// Takes the raw code, so it can be tested before it is cast to the enum. Of 1 to 16 only 4 is no
// type; 0, 17 (Null) and 18 (String) fall outside the range.
bool NrbfIsValuePrimitive(uint8_t type) { return type >= 1 && type <= 16 && type != 4; }

namespace {

// Bytes of the well-formed UTF-8 sequence at p, or 0 if none starts there.
int SequenceLength(const unsigned char* p, const unsigned char* end) {
  // Reads the first byte at once, so p must lie before end; both callers loop while p < end.
  unsigned char c = *p;
  if (c < 0x80) return 1;
  int extra;
  uint32_t cp;
  uint32_t minimum;
  // The lead byte's high bits tell how many bytes follow. `minimum` is the smallest code point
  // that needs that length.
  if ((c & 0xE0) == 0xC0) {
    extra = 1, cp = c & 0x1F, minimum = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2, cp = c & 0x0F, minimum = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3, cp = c & 0x07, minimum = 0x10000;
  } else {
    // A stray continuation byte (80 to BF) or a lead of F8 and above.
    return 0;
  }
  // The sequence needs extra + 1 bytes: E2 82 at the very end has two of its three and is refused
  // before anything past the end is read.
  if (end - p <= extra) return 0;
  for (int i = 1; i <= extra; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC, and the
    // result is 3.
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // Refuses what has the right shape but no valid meaning: C0 80 decodes to 0, below 0x80; ED A0
  // 80 to the surrogate 0xD800; F4 90 80 80 to 0x110000.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return extra + 1;
}

}  // namespace

bool NrbfIsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* end = p + bytes.size();
  // Names and IDs are nearly always ASCII: check it eight bytes at a time, the last eight
  // overlapping the ones before.
  if (end - p >= 8) {
    // memcpy allows the read at any alignment; a set top bit in one of the eight bytes means a
    // byte that is not ASCII.
    auto ascii = [](const unsigned char* at) {
      uint64_t word;
      std::memcpy(&word, at, 8);
      return (word & 0x8080808080808080ull) == 0;
    };
    while (end - p > 8 && ascii(p)) p += 8;
    // With 20 bytes the loop stops at 16, and this checks bytes 12 to 19. Stepping back from the
    // end stays inside the text because it has at least eight bytes.
    if (end - p <= 8 && ascii(end - 8)) return true;
  }
  // Continues from p, as the bytes before it are known to be ASCII and no sequence can be cut in
  // two there.
  while (p < end) {
    if (*p < 0x80) {
      ++p;
      continue;
    }
    int length = SequenceLength(p, end);
    if (length == 0) return false;
    p += length;
  }
  return true;
}

namespace {

// Calls `piece(text)` for each well-formed sequence of `bytes` and `piece("\xEF\xBF\xBD")` for
// each byte that starts none: the text as the formatter's encoder writes it.
template <class Piece>
void ForEachReplacedPiece(std::string_view bytes, Piece&& piece) {
  const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* p = begin;
  const unsigned char* end = p + bytes.size();
  while (p < end) {
    int length = SequenceLength(p, end);
    if (length == 0) {
      piece(std::string_view("\xEF\xBF\xBD"));
      // Skips one byte only, so the next is tried afresh: E2 82 41 gives two replacement
      // characters and then "A".
      ++p;
    } else {
      piece(bytes.substr(static_cast<std::size_t>(p - begin), static_cast<std::size_t>(length)));
      p += length;
    }
  }
}

}  // namespace

std::string NrbfReplaceInvalidUtf8(std::string_view bytes) {
  std::string out;
  // Only a first guess, since each replaced byte becomes three and the result may outgrow it.
  out.reserve(bytes.size());
  ForEachReplacedPiece(bytes, [&](std::string_view piece) { out.append(piece); });
  return out;
}

// The size NrbfReplaceInvalidUtf8 would give, without building the string: E2 82 41 counts 3 + 3 +
// 1 = 7.
std::uint64_t NrbfStoredTextBytesSlow(std::string_view text) {
  if (NrbfIsValidUtf8(text)) return text.size();
  std::uint64_t bytes = 0;
  ForEachReplacedPiece(text, [&](std::string_view piece) { bytes += piece.size(); });
  return bytes;
}

}  // namespace nalo
