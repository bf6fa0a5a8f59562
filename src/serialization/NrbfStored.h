#pragma once
// The stored types a progress record's member may have: for each, the C++ field that holds it
// in memory, how its class description spells it, how its value is written and read, and what
// makes it too large for the format. NrbfSchema puts them together into a whole record.
//
// Values sit inline in the record's class record. The lists are objects of their own: the
// class record holds a reference, and the list and its array follow after the class (see
// NrbfSchema for the order).

#include "serialization/NrbfExtractor.h"
#include "serialization/NrbfWriter.h"

#include <algorithm>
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
    static std::string_view Problem(Field) { return {}; }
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
    static std::string_view Problem(Field) { return {}; }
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
    static std::string_view Problem(const Field& value) { return value ? TextProblem(*value) : std::string_view(); }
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
    static std::string_view Problem(const Field& value) { return TextProblem(value); }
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
    static std::string_view Problem(const Field& items) {
      if (items.size() > NrbfWriter::kMaxListSize) return kTooManyEntries;
      auto tooLong = [](const std::string& item) { return !TextProblem(item).empty(); };
      return std::ranges::any_of(items, tooLong) ? kTooLong : std::string_view();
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
    static std::string_view Problem(const Field& items) {
      return items.size() > NrbfWriter::kMaxListSize ? kTooManyEntries : std::string_view();
    }
    static constexpr std::size_t kReserveBytesPerEntry = 4;
  };

 private:
  static constexpr std::string_view kTooManyEntries = "has more entries than the format can hold";
  static constexpr std::string_view kTooLong = "holds a string longer than the format can hold";
  static constexpr std::string_view TextProblem(std::string_view text) {
    return text.size() > NrbfWriter::kMaxStringBytes ? kTooLong : std::string_view();
  }
};

}  // namespace nalo
