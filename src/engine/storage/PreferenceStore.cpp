/*
 * Keeps typed preferences in a map and turns them into one JSON object and back. The constructor
 * loads the file through LoadPlayerFile, with Parse as the check that also fills the map. Typed
 * setters validate their input and go through Set; getters go through Find and never change
 * anything. Changes raise dirty_ and lower fileMatches_, and Save writes only while fileMatches_
 * is false. The two flags differ after a load that did not take the file intact: nothing is dirty,
 * yet the next Save must still write.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/base/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

using Json = nlohmann::json;

// JSON strings must be UTF-8; nlohmann's writer throws on anything else, so it is refused at Set.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The lead byte tells how many continuation bytes follow, gives the top bits of the code point
    // and sets the smallest value that needs this length.
    size_t extra = 0;
    char32_t point = 0;
    char32_t smallest = 0;  // anything below it is an overlong encoding
    if ((lead & 0xE0) == 0xC0) {
      extra = 1, point = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, point = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, point = lead & 0x07, smallest = 0x10000;
    } else {
      // Either a continuation byte with no lead (0x80 to 0xBF) or a lead from 0xF8 up, which UTF-8
      // does not use.
      return false;
    }
    // The sequence must fit in what is left: for a final byte 0xE2, one byte remains and extra is
    // 2, so 1 <= 2 refuses it before the loop reads past the end.
    if (text.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      point = (point << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below 0x80), values past the last code point,
    // and the surrogates, which are reserved for UTF-16.
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// A float widened to double prints with seventeen digits (0.1f is 0.10000000149011612);
// going through the float's shortest form keeps the file readable and still reads back exact.
// (fmt writes the shortest form: the browser build's library has no to_chars for floats.)
double ReadableDouble(float value) { return std::strtod(fmt::format("{}", value).c_str(), nullptr); }

// For log lines: the key as a JSON string, so control characters and quotes stay visible.
std::string Quoted(std::string_view key) {
  // The replace handler matters because Set passes keys that just failed the UTF-8 check; the
  // default strict handler would throw on them.
  return Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Numbers and strings share the default text, since Parse asks only about kinds it cannot store.
std::string_view KindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::binary: return "binary data";
    default: return "a value";
  }
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Leaves the backup path empty, so it is made from file_. Load and Save differ only in the check
// they pass.
PlayerFile PreferenceStore::File(std::function<bool(std::string_view, std::string&)> check) const {
  return {file_, "preferences", kMaxFileBytes, std::move(check)};
}

void PreferenceStore::Load() {
  PlayerFileLoad load = LoadPlayerFile(File([this](std::string_view text, std::string& error) {
    // The check can run twice, on the file and then on its backup, and Parse only adds entries.
    // Clearing before each try and after a failure keeps values of a refused file out of the
    // store.
    values_.clear();
    if (Parse(text, values_, error)) return true;
    values_.clear();
    return false;
  }));
  if (!load.report.empty()) Log::Error("{}", load.report);
  // Values from the backup are not in the file yet.
  fileMatches_ = load.found && load.report.empty();
}

// Stops at the first entry it cannot store, so `values` may be partly filled on failure and the
// caller must discard it.
bool PreferenceStore::Parse(std::string_view text, Values& values, std::string& error) {
  auto refuse = [&error](std::string problem) {
    error = std::move(problem);
    return false;
  };
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {  // syntax errors, and numbers too large for a double
    return refuse(fmt::format("not valid JSON: {}", e.what()));
  }
  if (!root.is_object()) {
    return refuse(fmt::format("the top level is {}, not an object",
                              root.is_primitive() ? "a single value" : KindName(root)));
  }
  for (const auto& [key, value] : root.items()) {
    if (value.is_number_integer()) {
      // nlohmann parses non-negative integers as unsigned, so each signedness is compared in its
      // own type. Read as signed, a number above the int64 range would turn negative and could
      // pass. 2147483647 fits; 2147483648 is refused.
      bool fits = value.is_number_unsigned()
                      ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}
                      : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                            value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
      if (!fits) return refuse(fmt::format("key {} holds {}, outside the range of an int", Quoted(key), value.dump()));
      values.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
    } else if (value.is_number_float()) {
      double number = value.get<double>();
      // Checked before the cast, because converting a double outside the float range is undefined.
      // Integers too long for 64 bits also arrive here, as nlohmann turns them into doubles.
      if (std::fabs(number) > double{std::numeric_limits<float>::max()}) {
        return refuse(fmt::format("key {} holds {}, outside the range of a float", Quoted(key), value.dump()));
      }
      values.emplace(key, static_cast<float>(number));
    } else if (value.is_string()) {
      values.emplace(key, value.get<std::string>());
    } else {
      return refuse(fmt::format("key {} holds {}, not an int, a float or a string", Quoted(key), KindName(value)));
    }
  }
  return true;
}

bool PreferenceStore::Save() {
  // Tests fileMatches_ rather than dirty_, so values recovered from the backup are written even
  // when no setter ran.
  if (fileMatches_) return true;
  Json root = Json::object();
  for (const auto& [key, value] : values_) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      root[key] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
      root[key] = ReadableDouble(*f);
    } else {
      root[key] = std::get<std::string>(value);
    }
  }
  std::string error;
  // Judges the file about to be replaced by parsing it into a scratch map, so values_ stays
  // untouched.
  auto isGood = [](std::string_view text, std::string& problem) {
    Values values;
    return Parse(text, values, problem);
  };
  if (!SavePlayerFile(File(isGood), root.dump(2) + "\n", error)) {
    Log::Error("Could not save the preferences: {}", error);
    return false;
  }
  // Reached only after a successful write; a failed one leaves both flags as they were, and a
  // later Save tries again.
  dirty_ = false;
  fileMatches_ = true;
  return true;
}

void PreferenceStore::Set(std::string_view key, Value value) {
  if (!IsValidUtf8(key)) {
    Log::Error("Preference key {} is not valid UTF-8; it is not stored.", Quoted(key));
    return;
  }
  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (found->second != value) {
    found->second = std::move(value);
  } else {
    // Storing an equal value leaves the flags alone, so it causes no disk write.
    return;
  }
  dirty_ = true;
  fileMatches_ = false;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Error("Preference {} cannot hold {}: only finite floats can be stored.", Quoted(key), value);
    return;
  }
  Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!IsValidUtf8(value)) {
    Log::Error("The value for preference {} is not valid UTF-8; it is not stored.", Quoted(key));
    return;
  }
  Set(key, std::string(value));
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  // The map's std::less<> compares string_view directly, so a lookup builds no temporary string.
  auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const Value* value = Find(key);
  const auto* i = value ? std::get_if<std::int32_t>(value) : nullptr;
  return i ? *i : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* value = Find(key);
  if (!value) return defaultValue;
  if (const auto* f = std::get_if<float>(value)) return *f;
  // Ints beyond 2^24 may round: 16777217 reads as 16777216.
  if (const auto* i = std::get_if<std::int32_t>(value)) return static_cast<float>(*i);
  return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Find(key);
  const auto* s = value ? std::get_if<std::string>(value) : nullptr;
  return s ? *s : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::DeleteKey(std::string_view key) {
  auto found = values_.find(key);
  // Deleting a missing key is no change and must not mark the store dirty.
  if (found == values_.end()) return;
  values_.erase(found);
  dirty_ = true;
  fileMatches_ = false;
}

void PreferenceStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
  fileMatches_ = false;
}

}  // namespace engine
