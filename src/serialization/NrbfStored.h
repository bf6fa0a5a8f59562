#pragma once
// The stored types a progress record's member may have: for each, the C++ field that holds it
// in memory, how its class description spells it, how its value is written and read, and the
// memory it takes once read (counted as NrbfLimits.h says). NrbfSchema puts them together into a whole record.
//
// Values sit inline in the record's class record. The lists are objects of their own: the
// class record holds a reference, and the list and its array follow after the class (see
// NrbfSchema for the order).

#include "serialization/NrbfExtractor.h"
#include "serialization/NrbfLimits.h"
#include "serialization/NrbfWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

struct NrbfStored {
  struct Int32 {
    using Field = int32_t;
    static constexpr bool kIsList = false;
    static constexpr NrbfWriter::Member Describe(std::string_view name) {
      return {.name = name, .type = NrbfBinaryType::Primitive, .primitive = NrbfPrimitiveType::Int32};
    }
    static void Write(NrbfWriter& w, Field value) { w.Int32(value); }
    static bool Read(NrbfExtractor& x, const NrbfObject& o, std::string_view name, Field& out) {
      return x.Int32(o, name, out);
    }
    static std::uint64_t Cost(Field) { return 0; }
  };

  struct Int64 {
    using Field = int64_t;
    static constexpr bool kIsList = false;
    static constexpr NrbfWriter::Member Describe(std::string_view name) {
      return {.name = name, .type = NrbfBinaryType::Primitive, .primitive = NrbfPrimitiveType::Int64};
    }
    static void Write(NrbfWriter& w, Field value) { w.Int64(value); }
    static bool Read(NrbfExtractor& x, const NrbfObject& o, std::string_view name, Field& out) {
      return x.Int64(o, name, out);
    }
    static std::uint64_t Cost(Field) { return 0; }
  };

  // A string or null; null is std::nullopt in memory.
  struct String {
    using Field = std::optional<std::string>;
    static constexpr bool kIsList = false;
    static constexpr NrbfWriter::Member Describe(std::string_view name) {
      return {.name = name, .type = NrbfBinaryType::String};
    }
    static void Write(NrbfWriter& w, const Field& value) { w.SharedString(value); }
    static bool Read(NrbfExtractor& x, const NrbfObject& o, std::string_view name, Field& out) {
      return x.String(o, name, out);
    }
    static std::uint64_t Cost(const Field& value) { return value ? NrbfStoredTextBytes(*value) : 0; }
  };

  // A string or null whose null is the empty string in memory: an empty string is written as
  // null, and a stored empty string reads as empty too.
  struct StringEmptyIsNull {
    using Field = std::string;
    static constexpr bool kIsList = false;
    static constexpr NrbfWriter::Member Describe(std::string_view name) { return String::Describe(name); }
    static void Write(NrbfWriter& w, const Field& value) {
      w.SharedString(value.empty() ? std::nullopt : std::optional<std::string_view>(value));
    }
    static bool Read(NrbfExtractor& x, const NrbfObject& o, std::string_view name, Field& out) {
      std::optional<std::string> stored;
      if (!x.String(o, name, stored)) return false;
      out = std::move(stored).value_or(std::string());
      return true;
    }
    static std::uint64_t Cost(const Field& value) { return NrbfStoredTextBytes(value); }
  };

  // List<string>: its array holds a string record, or a reference to an equal one, per entry.
  struct StringList {
    using Field = std::vector<std::string>;
    static constexpr bool kIsList = true;
    static constexpr std::string_view kClassName = kNrbfStringListClass;
    static constexpr NrbfWriter::Member Describe(std::string_view name) {
      return {.name = name, .type = NrbfBinaryType::SystemClass, .className = kClassName};
    }
    static std::string ListDescription() { return NrbfWriter::ListDescription(kClassName, NrbfBinaryType::StringArray); }
    static void WriteArray(NrbfWriter& w, int32_t id, const Field& items) {
      w.StringArray(id, items, NrbfWriter::ListCapacity(items.size()));
    }
    static bool Read(NrbfExtractor& x, const NrbfObject& o, std::string_view name, Field& out) {
      return x.StringList(o, name, out);
    }
    static std::uint64_t Cost(const Field& items) {
      std::uint64_t bytes = std::uint64_t(items.size()) * sizeof(std::string);
      for (const std::string& item : items) bytes += NrbfStoredTextBytes(item);
      return bytes;
    }
    static constexpr std::size_t kReserveBytesPerEntry = 16;
  };

  // List<int>: its array is one primitive array of Int32.
  struct Int32List {
    using Field = std::vector<int32_t>;
    static constexpr bool kIsList = true;
    static constexpr std::string_view kClassName = kNrbfInt32ListClass;
    static constexpr NrbfWriter::Member Describe(std::string_view name) {
      return {.name = name, .type = NrbfBinaryType::SystemClass, .className = kClassName};
    }
    static std::string ListDescription() {
      return NrbfWriter::ListDescription(kClassName, NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int32);
    }
    static void WriteArray(NrbfWriter& w, int32_t id, const Field& items) {
      w.Int32Array(id, items, NrbfWriter::ListCapacity(items.size()));
    }
    static bool Read(NrbfExtractor& x, const NrbfObject& o, std::string_view name, Field& out) {
      return x.Int32List(o, name, out);
    }
    static std::uint64_t Cost(const Field&) { return 0; }
    static constexpr std::size_t kReserveBytesPerEntry = 4;
  };
};

}  // namespace nalo
