#pragma once
// Reads an MS-NRBF stream into an NrbfGraph, trusting nothing in it.
//
// Accepted records: the stream header, libraries, classes with members (with or without
// types, system or not, and by id), strings, member references, typed primitives, single
// nulls and runs of nulls, single-dimension arrays of primitives, strings and objects, and the
// message end. References may point forwards or backwards and may be shared.
//
// Every length, count and id is checked against the bytes that are left before anything is
// allocated for it, inline nesting is limited, and a stream is only accepted whole: header
// first, message end last, nothing after it, every reference defined. A failure is one
// sentence saying what was wrong and at which byte offset.

#include "serialization/NrbfGraph.h"

#include <optional>
#include <string>
#include <string_view>

namespace nalo {

class NrbfReader {
 public:
  // Deepest nesting of inline objects (objects written inside other objects' values).
  static constexpr int kMaxDepth = 32;

  // The graph views `bytes`, which must outlive it.
  [[nodiscard]] static std::optional<NrbfGraph> Read(std::string_view bytes, std::string& error);
  // A temporary string would be gone before the graph that views it.
  static std::optional<NrbfGraph> Read(const std::string&& bytes, std::string& error) = delete;
};

}  // namespace nalo
