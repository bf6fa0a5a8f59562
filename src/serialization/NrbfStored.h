#pragma once
// The stored types a progress record's member may have: for each, the C++ field that holds it
// in memory, how its class description spells it, how its value is written and read (from the
// object graph, and directly from the bytes: NrbfDirectReader.h), and the memory it takes once
// read (counted as NrbfLimits.h says, each string's text by the NrbfTextCost it is given). NrbfSchema puts them together into a whole record. Each
// is handed its member's null marks (NrbfNullMarks.h); the plain types ignore them.
//
// Values sit inline in the record's class record. The lists are objects of their own: the
// class record holds a reference, and the list and its array follow after the class (see
// NrbfSchema for the order).

#include "serialization/NrbfDirectReader.h"
#include "serialization/NrbfExtractor.h"
#include "serialization/NrbfLimits.h"
#include "serialization/NrbfNullMarks.h"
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
    static void Write(NrbfWriter& w, Field value, const NrbfMemberNulls&) { w.Int32(value); }
    static bool Read(NrbfExtractor& x, const NrbfObject& o, std::string_view name, Field& out, const NrbfMemberNulls&) {
      return x.Int32(o, name, out);
    }
    static bool ReadDirect(NrbfDirectReader& r, Field& out, const NrbfMemberNulls&) { return r.Int32(out); }
    static std::uint64_t Cost(Field, NrbfTextCost) { return 0; }
  };

  struct Int64 {
    using Field = int64_t;
    static constexpr bool kIsList = false;
    static constexpr NrbfWriter::Member Describe(std::string_view name) {
      return {.name = name, .type = NrbfBinaryType::Primitive, .primitive = NrbfPrimitiveType::Int64};
    }
    static void Write(NrbfWriter& w, Field value, const NrbfMemberNulls&) { w.Int64(value); }
    static bool Read(NrbfExtractor& x, const NrbfObject& o, std::string_view name, Field& out, const NrbfMemberNulls&) {
      return x.Int64(o, name, out);
    }
    static bool ReadDirect(NrbfDirectReader& r, Field& out, const NrbfMemberNulls&) { return r.Int64(out); }
    static std::uint64_t Cost(Field, NrbfTextCost) { return 0; }
  };

  // A string or null; null is std::nullopt in memory.
  struct String {
    using Field = std::optional<std::string>;
    static constexpr bool kIsList = false;
    static constexpr NrbfWriter::Member Describe(std::string_view name) {
      return {.name = name, .type = NrbfBinaryType::String};
    }
    static void Write(NrbfWriter& w, const Field& value, const NrbfMemberNulls&) {
      w.StringOrNull(value ? &*value : nullptr);
    }
    static bool Read(NrbfExtractor& x, const NrbfObject& o, std::string_view name, Field& out, const NrbfMemberNulls&) {
      return x.String(o, name, out);
    }
    static bool ReadDirect(NrbfDirectReader& r, Field& out, const NrbfMemberNulls&) {
      std::optional<std::string_view> text;
      if (!r.String(text)) return false;
      if (text) {
        out.emplace(*text);
      } else {
        out.reset();
      }
      return true;
    }
    static std::uint64_t Cost(const Field& value, NrbfTextCost text) { return value ? text(*value) : 0; }
  };

  // A string or null whose null is the empty string in memory. A stored empty string reads as
  // empty too and is marked, so that it is written back as an empty string; an unmarked empty
  // value is written as null.
  struct StringEmptyIsNull {
    using Field = std::string;
    static constexpr bool kIsList = false;
    static constexpr NrbfWriter::Member Describe(std::string_view name) { return String::Describe(name); }
    static void Write(NrbfWriter& w, const Field& value, const NrbfMemberNulls& nulls) {
      const bool stored = !value.empty() || nulls.Marked(NrbfNullMarks::kWholeMember);
      w.StringOrNull(stored ? &value : nullptr);
    }
    static bool Read(NrbfExtractor& x, const NrbfObject& o, std::string_view name, Field& out,
                     const NrbfMemberNulls& nulls) {
      std::optional<std::string> stored;
      if (!x.String(o, name, stored)) return false;
      Keep(stored ? std::optional<std::string_view>(*stored) : std::nullopt, out, nulls);
      return true;
    }
    static bool ReadDirect(NrbfDirectReader& r, Field& out, const NrbfMemberNulls& nulls) {
      std::optional<std::string_view> text;
      if (!r.String(text)) return false;
      Keep(text, out, nulls);
      return true;
    }
    static std::uint64_t Cost(const Field& value, NrbfTextCost text) { return text(value); }

   private:
    static void Keep(std::optional<std::string_view> stored, Field& out, const NrbfMemberNulls& nulls) {
      out.assign(stored.value_or(std::string_view()));
      if (stored && stored->empty()) nulls.Mark(NrbfNullMarks::kWholeMember);
    }
  };

  // List<string>: its array holds a string record, or a reference to an equal one, per entry; a
  // null entry reads as "" and is marked, and a marked entry that is still "" is written as null.
  struct StringList {
    using Field = std::vector<std::string>;
    static constexpr bool kIsList = true;
    static constexpr std::string_view kClassName = kNrbfStringListClass;
    static constexpr NrbfWriter::Member Describe(std::string_view name) {
      return {.name = name, .type = NrbfBinaryType::SystemClass, .className = kClassName};
    }
    static std::string ListDescription() { return NrbfWriter::ListDescription(kClassName, NrbfBinaryType::StringArray); }
    static constexpr NrbfDirectReader::ArrayKind kArrayKind = NrbfDirectReader::ArrayKind::Strings;
    static void WriteArray(NrbfWriter& w, int32_t id, const Field& items, const NrbfMemberNulls& nulls) {
      w.StringArray(id, items, NrbfWriter::ListCapacity(items.size()), nulls);
    }
    static bool Read(NrbfExtractor& x, const NrbfObject& o, std::string_view name, Field& out,
                     const NrbfMemberNulls& nulls) {
      return x.StringList(o, name, out, nulls);
    }
    static bool ReadElements(NrbfDirectReader& r, int32_t length, int32_t size, Field& out,
                             const NrbfMemberNulls& nulls) {
      return r.StringElements(length, size, out, nulls);
    }
    static std::uint64_t Cost(const Field& items, NrbfTextCost text) {
      std::uint64_t bytes = std::uint64_t(items.size()) * sizeof(std::string);
      for (const std::string& item : items) bytes += text(item);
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
    static constexpr NrbfDirectReader::ArrayKind kArrayKind = NrbfDirectReader::ArrayKind::Int32s;
    static void WriteArray(NrbfWriter& w, int32_t id, const Field& items, const NrbfMemberNulls&) {
      w.Int32Array(id, items, NrbfWriter::ListCapacity(items.size()));
    }
    static bool Read(NrbfExtractor& x, const NrbfObject& o, std::string_view name, Field& out, const NrbfMemberNulls&) {
      return x.Int32List(o, name, out);
    }
    static bool ReadElements(NrbfDirectReader& r, int32_t length, int32_t size, Field& out, const NrbfMemberNulls&) {
      return r.Int32Elements(length, size, out);
    }
    static std::uint64_t Cost(const Field&, NrbfTextCost) { return 0; }
    static constexpr std::size_t kReserveBytesPerEntry = 4;
  };
};

}  // namespace nalo
