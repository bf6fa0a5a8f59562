#include "app/SaveTool.h"

#include "engine/storage/AtomicFile.h"
#include "progression/GallerySaveData.h"
#include "serialization/NrbfReader.h"
#include "shop/ShopSaveData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <set>
#include <system_error>

namespace nalo {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

Json ToJson(const GallerySaveData& d) {
  Json j;
  j["kind"] = "levels";
  j["passedLevels"] = d.passedLevels;
  j["highscores"] = d.highscores;
  j["activeLevelIndex"] = d.activeLevelIndex;
  j["activeLevelID"] = d.activeLevelID.empty() ? Json(nullptr) : Json(d.activeLevelID);
  j["stage"] = d.stage;
  j["checkpoint"] = d.checkpoint;
  j["totalPlayedLevelCount"] = d.totalPlayedLevelCount;
  return j;
}

Json ToJson(const ShopSaveData& d) {
  Json j;
  j["kind"] = "shop";
  j["coins"] = d.coins;
  j["unlockedItems"] = d.unlockedItems;
  j["equippedItems"] = d.equippedItems;
  j["nextFreeUnlock"] = d.nextFreeUnlock ? Json(*d.nextFreeUnlock) : Json(nullptr);
  j["nextFreeUnlockProgress"] = d.nextFreeUnlockProgress;
  return j;
}

// The fields of one JSON object, each taken once and checked for its type; what is left over
// at the end is an error, so that a misspelt field never passes silently.
class JsonFields {
 public:
  JsonFields(const Json& object, std::string& error) : object_(object), error_(error) {}

  bool Int32(const char* name, int32_t& out) {
    int64_t wide;
    if (!Integer(name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), wide)) return false;
    out = static_cast<int32_t>(wide);
    return true;
  }
  bool Int64(const char* name, int64_t& out) {
    return Integer(name, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out);
  }
  bool String(const char* name, std::optional<std::string>& out) {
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
  bool StringList(const char* name, std::vector<std::string>& out) {
    const Json* value = Take(name);
    if (value == nullptr) return false;
    if (!value->is_array()) return Fail(name, "must be an array of strings");
    out.clear();
    for (const Json& item : *value) {
      if (!item.is_string()) return Fail(name, "must be an array of strings");
      out.push_back(item.get<std::string>());
    }
    return true;
  }
  bool Int32List(const char* name, std::vector<int32_t>& out) {
    const Json* value = Take(name);
    if (value == nullptr) return false;
    if (!value->is_array()) return Fail(name, "must be an array of 32-bit integers");
    out.clear();
    for (const Json& item : *value) {
      int64_t wide;
      if (!InRange(item, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), wide)) {
        return Fail(name, "must be an array of 32-bit integers");
      }
      out.push_back(static_cast<int32_t>(wide));
    }
    return true;
  }
  bool NoOthers() {
    for (const auto& [key, value] : object_.items()) {
      if (!taken_.contains(key)) return Fail(key.c_str(), "is not a field of this record");
    }
    return true;
  }

 private:
  const Json* Take(const char* name) {
    auto it = object_.find(name);
    if (it == object_.end()) {
      Fail(name, "is missing");
      return nullptr;
    }
    taken_.insert(name);
    return &*it;
  }
  static bool InRange(const Json& value, int64_t low, int64_t high, int64_t& out) {
    if (value.is_number_unsigned()) {
      auto u = value.get<uint64_t>();
      if (u > static_cast<uint64_t>(high)) return false;
      out = static_cast<int64_t>(u);
      return true;
    }
    if (!value.is_number_integer()) return false;
    out = value.get<int64_t>();
    return out >= low && out <= high;
  }
  bool Integer(const char* name, int64_t low, int64_t high, int64_t& out) {
    const Json* value = Take(name);
    if (value == nullptr) return false;
    if (!InRange(*value, low, high, out)) {
      return Fail(name, "must be an integer from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return true;
  }
  bool Fail(const char* name, const std::string& what) {
    error_ = "field '" + std::string(name) + "' " + what;
    return false;
  }

  const Json& object_;
  std::string& error_;
  std::set<std::string> taken_{"kind"};
};

std::optional<GallerySaveData> GalleryFromJson(const Json& j, std::string& error) {
  JsonFields f(j, error);
  GallerySaveData d;
  std::optional<std::string> activeLevelID;
  if (!f.StringList("passedLevels", d.passedLevels) || !f.Int32List("highscores", d.highscores) ||
      !f.Int32("activeLevelIndex", d.activeLevelIndex) || !f.String("activeLevelID", activeLevelID) ||
      !f.Int32("stage", d.stage) || !f.Int32("checkpoint", d.checkpoint) ||
      !f.Int32("totalPlayedLevelCount", d.totalPlayedLevelCount) || !f.NoOthers()) {
    return std::nullopt;
  }
  d.activeLevelID = activeLevelID.value_or(std::string());
  return d;
}

std::optional<ShopSaveData> ShopFromJson(const Json& j, std::string& error) {
  JsonFields f(j, error);
  ShopSaveData d;
  if (!f.Int64("coins", d.coins) || !f.StringList("unlockedItems", d.unlockedItems) ||
      !f.StringList("equippedItems", d.equippedItems) || !f.String("nextFreeUnlock", d.nextFreeUnlock) ||
      !f.Int32("nextFreeUnlockProgress", d.nextFreeUnlockProgress) || !f.NoOthers()) {
    return std::nullopt;
  }
  return d;
}

// The record in `bytes` as JSON, whichever of the two it is.
std::optional<Json> RecordJson(std::string_view bytes, std::string& error) {
  std::optional<NrbfGraph> graph = NrbfReader::Read(bytes, error);
  if (!graph) return std::nullopt;
  const NrbfObject* root = graph->Root();
  std::string_view className =
      root != nullptr && root->kind == NrbfObjectKind::Class ? graph->ClassOf(*root).name : std::string_view();
  if (className == ShopSaveData::kClassName) {
    if (auto shop = ShopSaveData::FromGraph(*graph, error)) return ToJson(*shop);
    return std::nullopt;
  }
  // Anything else is reported as not being level progress, which names what it is instead.
  if (auto levels = GallerySaveData::FromGraph(*graph, error)) return ToJson(*levels);
  return std::nullopt;
}

}  // namespace

int SaveShow(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  std::string error;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    err << "save show: '" << file.string() << "' is not a file\n";
    return 1;
  }
  if (std::uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > kMaxFileBytes) {
    err << "save show: '" << file.string() << "' is " << size << " bytes, far more than a progress file holds\n";
    return 1;
  }
  std::optional<std::string> bytes = engine::ReadWholeFile(file, error);
  if (!bytes) {
    err << "save show: " << error << "\n";
    return 1;
  }
  std::optional<Json> json = RecordJson(*bytes, error);
  if (!json) {
    err << "save show: '" << file.string() << "' is damaged or not a progress file: " << error << "\n";
    return 1;
  }
  out << json->dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
  return 0;
}

int SaveWrite(const std::filesystem::path& file, std::istream& in, std::ostream& err) {
  std::string error;
  std::string bytes;
  try {
    Json j = Json::parse(in);
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
      err << "save write: the input must be a JSON object with a \"kind\" of \"levels\" or \"shop\"\n";
      return 1;
    }
    const std::string kind = j["kind"].get<std::string>();
    bool ok;
    if (kind == "levels") {
      std::optional<GallerySaveData> levels = GalleryFromJson(j, error);
      ok = levels && levels->Serialize(bytes, error);
    } else if (kind == "shop") {
      std::optional<ShopSaveData> shop = ShopFromJson(j, error);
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
  if (!engine::WriteFileAtomically(file, bytes, error)) {
    err << "save write: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace nalo
