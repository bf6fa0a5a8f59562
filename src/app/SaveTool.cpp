/*
 * Converts progress records between their stored binary form and JSON. Both directions walk the
 * record's schema table, and each member's stored type selects the JsonValue specialization that
 * writes or reads it; JsonFields does the checking on the way in. Showing goes from bytes to graph
 * to record to JSON, while writing goes from JSON to record to bytes and only then to the file.
 * RecordJson serves both: it produces the output of SaveShow and judges the old file that
 * SaveWrite is about to replace.
 */
#include "app/SaveTool.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerFile.h"
#include "progression/GallerySaveDataSchema.h"
#include "serialization/NrbfLimits.h"
#include "serialization/NrbfReader.h"
#include "shop/ShopSaveDataSchema.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <set>

namespace nalo {
namespace {

using Json = nlohmann::ordered_json;

// The fields of one JSON object, each taken once and checked for its type; what is left over
// at the end is an error, so that a misspelt field never passes silently.
class JsonFields {
 public:
  JsonFields(const Json& object, std::string& error) : object_(object), error_(error) {}

  // Read through 64 bits, so that 3000000000 is reported as out of range instead of wrapping to a
  // negative number. `out` is set only on success.
  bool Int32(std::string_view name, int32_t& out) {
    int64_t wide;
    if (!Integer(name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), wide)) return false;
    out = static_cast<int32_t>(wide);
    return true;
  }
  bool Int64(std::string_view name, int64_t& out) {
    return Integer(name, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out);
  }
  // Null and missing differ: null is a value and clears `out`, while an absent field is an error.
  bool String(std::string_view name, std::optional<std::string>& out) {
    const Json* value = Take(name);
    if (value == nullptr) return false;
    if (value->is_null()) {
      out.reset();
    } else if (value->is_string()) {
      out = value->get<std::string>();
    } else {
      return Fail(name, "must be a string or null");
    }
    return true;
  }
  // A null entry is "" in `out` and marked in `nulls`.
  bool StringList(std::string_view name, std::vector<std::string>& out, const NrbfMemberNulls& nulls) {
    const Json* value = Take(name);
    if (value == nullptr) return false;
    if (!value->is_array()) return Fail(name, "must be an array of strings or nulls");
    out.clear();
    for (const Json& item : *value) {
      if (item.is_null()) {
        // Marked before the entry is appended, while the size still equals its index: in ["a",
        // null] the null gets mark 1.
        nulls.Mark(static_cast<int32_t>(out.size()));
        out.emplace_back();
      } else if (item.is_string()) {
        out.push_back(item.get<std::string>());
      } else {
        return Fail(name, "must be an array of strings or nulls");
      }
    }
    return true;
  }
  bool Int32List(std::string_view name, std::vector<int32_t>& out) {
    const Json* value = Take(name);
    if (value == nullptr) return false;
    if (!value->is_array()) return Fail(name, "must be an array of 32-bit integers");
    out.clear();
    for (const Json& item : *value) {
      int64_t wide;
      // The error names the list but not the entry; `out` may already hold the entries before the
      // bad one.
      if (!InRange(item, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), wide)) {
        return Fail(name, "must be an array of 32-bit integers");
      }
      out.push_back(static_cast<int32_t>(wide));
    }
    return true;
  }
  // Call this after every expected field has been read, since a field not yet taken would be
  // reported as unknown. It stops at the first leftover.
  bool NoOthers() {
    for (const auto& [key, value] : object_.items()) {
      if (!taken_.contains(key)) return Fail(key, "is not a field of this record");
    }
    return true;
  }

 private:
  // The result points into the caller's JSON and is not a copy. A name is recorded as taken even
  // if its value then fails the type check.
  const Json* Take(std::string_view name) {
    auto it = object_.find(std::string(name));
    if (it == object_.end()) {
      Fail(name, "is missing");
      return nullptr;
    }
    taken_.insert(std::string(name));
    return &*it;
  }
  static bool InRange(const Json& value, int64_t low, int64_t high, int64_t& out) {
    // Unsigned values go first because is_number_integer is true for them as well, and reading
    // 9223372036854775808 as int64_t would turn it negative. This branch compares with `high`
    // alone, which suffices while `low` is not above zero and `high` is not negative, as in the
    // calls here.
    if (value.is_number_unsigned()) {
      auto u = value.get<uint64_t>();
      if (u > static_cast<uint64_t>(high)) return false;
      out = static_cast<int64_t>(u);
      return true;
    }
    // Floating-point numbers are refused even when whole: 3.0 is not accepted for 3.
    if (!value.is_number_integer()) return false;
    out = value.get<int64_t>();
    return out >= low && out <= high;
  }
  bool Integer(std::string_view name, int64_t low, int64_t high, int64_t& out) {
    const Json* value = Take(name);
    if (value == nullptr) return false;
    if (!InRange(*value, low, high, out)) {
      return Fail(name, "must be an integer from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return true;
  }
  // Returns false so that a reader can report and leave in one statement. A later call overwrites
  // the earlier message.
  bool Fail(std::string_view name, const std::string& what) {
    error_ = "field '" + std::string(name) + "' " + what;
    return false;
  }

  // Held by reference: the JSON object and the error string must outlive this reader.
  const Json& object_;
  std::string& error_;
  // "kind" counts as taken from the start, because it selects the record and is no member of it;
  // otherwise NoOthers would refuse it.
  std::set<std::string, std::less<>> taken_{"kind"};
};

// Each stored type as JSON: numbers, strings, arrays; a stored null is null, also where the
// record in memory holds "" for it (NrbfNullMarks.h).
template <class Stored>
struct JsonValue;

// Numbers have no null form, so the marks are ignored here.
template <>
struct JsonValue<NrbfStored::Int32> {
  static Json Write(int32_t value, const NrbfMemberNulls&) { return value; }
  static bool Read(JsonFields& f, std::string_view name, int32_t& out, const NrbfMemberNulls&) {
    return f.Int32(name, out);
  }
};

template <>
struct JsonValue<NrbfStored::Int64> {
  static Json Write(int64_t value, const NrbfMemberNulls&) { return value; }
  static bool Read(JsonFields& f, std::string_view name, int64_t& out, const NrbfMemberNulls&) {
    return f.Int64(name, out);
  }
};

// The optional itself tells null from an empty string, so no marks are needed.
template <>
struct JsonValue<NrbfStored::String> {
  static Json Write(const std::optional<std::string>& value, const NrbfMemberNulls&) {
    return value ? Json(*value) : Json(nullptr);
  }
  static bool Read(JsonFields& f, std::string_view name, std::optional<std::string>& out, const NrbfMemberNulls&) {
    return f.String(name, out);
  }
};

template <>
struct JsonValue<NrbfStored::StringEmptyIsNull> {
  static Json Write(const std::string& value, const NrbfMemberNulls& nulls) {
    // In memory "" stands for both null and a stored empty string. A mark on the whole member
    // means the empty string was stored; without it, "" is written as null.
    const bool stored = !value.empty() || nulls.Marked(NrbfNullMarks::kWholeMember);
    return stored ? Json(value) : Json(nullptr);
  }
  static bool Read(JsonFields& f, std::string_view name, std::string& out, const NrbfMemberNulls& nulls) {
    std::optional<std::string> value;
    if (!f.String(name, value)) return false;
    // Keeps "" apart from null, which also ends up as "" in `out`. The mark has the opposite sense
    // to that of a list, where it denotes a null entry.
    if (value && value->empty()) nulls.Mark(NrbfNullMarks::kWholeMember);
    out = std::move(value).value_or(std::string());
    return true;
  }
};

template <>
struct JsonValue<NrbfStored::StringList> {
  static Json Write(const std::vector<std::string>& items, const NrbfMemberNulls& nulls) {
    Json array = Json::array();
    for (std::size_t i = 0; i < items.size(); ++i) {
      // The mark counts only while the entry is empty, so an entry that has text is written as
      // text whatever its mark.
      const bool null = items[i].empty() && nulls.Marked(static_cast<int32_t>(i));
      array.push_back(null ? Json(nullptr) : Json(items[i]));
    }
    return array;
  }
  static bool Read(JsonFields& f, std::string_view name, std::vector<std::string>& out, const NrbfMemberNulls& nulls) {
    return f.StringList(name, out, nulls);
  }
};

template <>
struct JsonValue<NrbfStored::Int32List> {
  static Json Write(const std::vector<int32_t>& items, const NrbfMemberNulls&) { return items; }
  static bool Read(JsonFields& f, std::string_view name, std::vector<int32_t>& out, const NrbfMemberNulls&) {
    return f.Int32List(name, out);
  }
};

// A record as JSON, through its table: "kind" first, then the members in stored order.
template <class Record, class Schema>
Json ToJson(std::string_view kind, const Schema& schema, const Record& record) {
  Json j;
  // ordered_json keeps insertion order, where the library's default json would sort the keys.
  j["kind"] = kind;
  // S is deduced from each table entry and selects the JsonValue at compile time; the index ties
  // the member to its own null marks.
  schema.ForEachMember([&]<class S>(const NrbfMember<S, Record>& member, std::size_t index) {
    j[std::string(member.name)] = JsonValue<S>::Write(record.*member.field, NrbfMemberNulls(Schema::MarksOf(record), index));
  });
  return j;
}

template <class Record, class Schema>
std::optional<Record> FromJson(const Json& j, const Schema& schema, std::string& error) {
  JsonFields f(j, error);
  Record record;
  bool read = true;
  schema.ForEachMember([&]<class S>(const NrbfMember<S, Record>& member, std::size_t index) {
    // Once one member fails, the short circuit skips the reading of the rest, so `error` keeps the
    // first problem although the walk goes on.
    read = read && JsonValue<S>::Read(f, member.name, record.*member.field, NrbfMemberNulls(Schema::MarksOf(record), index));
  });
  // NoOthers runs only when all members were read; after a failure the unread members would look
  // like unknown fields and replace the real message.
  if (!read || !f.NoOthers()) return std::nullopt;
  return record;
}

// The record in `bytes` as JSON, whichever of the two it is.
std::optional<Json> RecordJson(std::string_view bytes, std::string& error) {
  std::optional<NrbfGraph> graph = NrbfReader::Read(bytes, error);
  if (!graph) return std::nullopt;
  const NrbfObject* root = graph->Root();
  // The graph may have no root, or one that is not a class instance, so both are tested before its
  // class is looked up.
  std::string_view className =
      root != nullptr && root->kind == NrbfObjectKind::Class ? graph->ClassOf(*root).name : std::string_view();
  if (className == ShopSaveData::kClassName) {
    if (auto shop = ShopSaveData::FromGraph(*graph, error)) return ToJson("shop", ShopSaveDataSchema(), *shop);
    return std::nullopt;
  }
  // Anything else is reported as not being level progress, which names what it is instead.
  if (auto levels = GallerySaveData::FromGraph(*graph, error)) return ToJson("levels", GallerySaveDataSchema(), *levels);
  return std::nullopt;
}

}  // namespace

int SaveShow(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<std::string> bytes = engine::ReadRegularFile(file, kNrbfMaxStreamBytes, error);
  if (!bytes) {
    err << "save show: " << error << "\n";
    return 1;
  }
  std::optional<Json> json = RecordJson(*bytes, error);
  if (!json) {
    err << "save show: '" << file.string() << "' is damaged or not a progress file: " << error << "\n";
    return 1;
  }
  // Indent -1 keeps the output on one line, and false leaves non-ASCII text as UTF-8. The replace
  // handler substitutes U+FFFD for invalid UTF-8, where the default handler would throw.
  out << json->dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
  return 0;
}

int SaveWrite(const std::filesystem::path& file, std::istream& in, std::ostream& err) {
  std::string error;
  std::string bytes;
  // The record is built and serialized wholly in memory here, so bad input returns before the file
  // is touched.
  try {
    Json j = Json::parse(in);
    // The order matters: contains is asked before j["kind"], which on a non-const object would
    // insert a null for a missing key.
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
      err << "save write: the input must be a JSON object with a \"kind\" of \"levels\" or \"shop\"\n";
      return 1;
    }
    const std::string kind = j["kind"].get<std::string>();
    bool ok;
    if (kind == "levels") {
      std::optional<GallerySaveData> levels = FromJson<GallerySaveData>(j, GallerySaveDataSchema(), error);
      // Serialize runs only on a record that was read; whichever step fails leaves its reason in
      // `error`.
      ok = levels && levels->Serialize(bytes, error);
    } else if (kind == "shop") {
      std::optional<ShopSaveData> shop = FromJson<ShopSaveData>(j, ShopSaveDataSchema(), error);
      ok = shop && shop->Serialize(bytes, error);
    } else {
      err << "save write: \"kind\" is \"" << kind << "\", not \"levels\" or \"shop\"\n";
      return 1;
    }
    if (!ok) {
      err << "save write: " << error << "\n";
      return 1;
    }
  } catch (const nlohmann::json::exception& e) {
    err << "save write: the input is not valid JSON: " << e.what() << "\n";
    return 1;
  }
  // As the game saves: the file replaced is kept as the backup, or moved aside when damaged.
  const engine::PlayerFile player{file, "progress", kNrbfMaxStreamBytes, [](std::string_view old, std::string& problem) {
                                    // An old file passes if it reads as either record, whichever
                                    // kind is being written now.
                                    return RecordJson(old, problem).has_value();
                                  }};
  if (!engine::SavePlayerFile(player, bytes, error)) {
    err << "save write: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace nalo
