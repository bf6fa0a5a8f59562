#pragma once
// The size rule the writer and the reader share, so that every record the writer accepts reads
// back and every record it refuses is refused by the reader with the same sentence.
//
// - A stream (a progress file) is at most kNrbfMaxStreamBytes long.
// - A record takes at most kNrbfMaxRecordBytes of memory once read, counted as the reader
//   makes it: the bytes of every string each time a member or list entry refers to it (a
//   shared string is a copy per reference), plus one std::string per string-list entry. Int32
//   lists are not counted: their four bytes an entry are in the stream already.
//
// The bound on memory is absolute rather than a multiple of the stream's size: a record with
// many references to one long string is small on disk yet large in memory, and the writer must
// be able to tell from the record alone whether its reader will take it.

#include "serialization/NrbfFormat.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace nalo {

inline constexpr std::uint64_t kNrbfMaxStreamBytes = std::uint64_t(64) << 20;
inline constexpr std::uint64_t kNrbfMaxRecordBytes = std::uint64_t(64) << 20;

[[nodiscard]] inline std::string NrbfStreamTooLarge(std::uint64_t size) {
  return NrbfSentence("the stream is ", size, " bytes, more than the ", kNrbfMaxStreamBytes,
                      " a progress file may hold");
}

// `member` is the one whose strings take the record past the bound, in member order.
[[nodiscard]] inline std::string NrbfRecordTooLarge(std::string_view member) {
  return NrbfSentence("member '", member, "' takes the record past the ", kNrbfMaxRecordBytes,
                      " bytes of memory a progress record may use");
}

// The bytes `text` takes once written and read back: invalid UTF-8 is written as U+FFFD.
[[nodiscard]] std::uint64_t NrbfStoredTextBytesSlow(std::string_view text);
[[nodiscard]] inline std::uint64_t NrbfStoredTextBytes(std::string_view text) {
  return NrbfIsAscii(text) ? text.size() : NrbfStoredTextBytesSlow(text);  // ASCII is stored as it is
}
// A bound on NrbfStoredTextBytes that reads no text: each byte becomes at most a U+FFFD.
[[nodiscard]] inline std::uint64_t NrbfStoredTextBytesAtMost(std::string_view text) { return 3 * std::uint64_t(text.size()); }
// Either of the two, as a record's members count their memory.
using NrbfTextCost = std::uint64_t (*)(std::string_view);

}  // namespace nalo
