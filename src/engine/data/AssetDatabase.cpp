/*
 * Loads assets and prefabs by path or resource name and shares them through a cache, which also
 * remembers files that failed to load. A path becomes a key, which is checked against the loads in
 * progress, then the cache, then the disk; the suffix picks the reader. Both readers cache the
 * object before reading its values, so references can lead back to it. Problems found in the
 * values are logged and the object is kept; an unusable file gives null and an error text.
 */
#include "engine/data/AssetDatabase.h"

#include "engine/data/AssetPath.h"
#include "engine/data/JsonFile.h"
#include "engine/data/ObjectTreeReader.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kAssetSuffix = ".asset.json";
constexpr std::string_view kPrefabSuffix = ".prefab.json";
// Prefabs that contain instances of prefabs that contain instances ...: each level is a nested load.
constexpr size_t kMaxPrefabNesting = 16;

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// "resources/GalleryConfiguration.asset.json" -> "GalleryConfiguration"
std::string AssetName(const std::string& key) {
  std::string name = fs::path(key).filename().string();
  for (std::string_view suffix : {kAssetSuffix, kPrefabSuffix}) {
    if (EndsWith(name, suffix)) name.erase(name.size() - suffix.size());
  }
  return name;
}

// Keeps a key on a stack of loads in progress, also when a load is abandoned by an exception.
class StackScope {
 public:
  // The destructor pops whatever key is last, so scopes on one stack must end in reverse order, as
  // nested blocks do.
  StackScope(std::vector<std::string>& stack, std::string key) : stack_(stack) { stack_.push_back(std::move(key)); }
  ~StackScope() { stack_.pop_back(); }
  StackScope(const StackScope&) = delete;
  StackScope& operator=(const StackScope&) = delete;

 private:
  std::vector<std::string>& stack_;
};

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// An exception from OnLoaded is logged and goes no further: the asset stays cached and is still
// handed out.
void RunOnLoaded(Asset& asset) {
  try {
    asset.OnLoaded();
  } catch (const std::exception& e) {
    Log::Exception(fmt::format("{}.OnLoaded for '{}': {}", asset.type().name, asset.path(), e.what()));
  } catch (...) {
    Log::Exception(fmt::format("{}.OnLoaded for '{}': unknown exception", asset.type().name, asset.path()));
  }
}

}  // namespace

// Sets what Asset and Prefab keep private: only a loader names an asset and fills a prefab.
class AssetLoader {
 public:
  // The type is kept as a plain pointer, so it must outlive the asset.
  static void Bind(Asset& asset, const std::string& key, const AssetType& type) {
    asset.name_ = AssetName(key);
    asset.path_ = key;
    asset.type_ = &type;
  }
  // Names the scene after the prefab, so Bind has to come first.
  static void GiveScene(Prefab& prefab) { prefab.scene_ = std::make_unique<Scene>(prefab.name(), -1); }
};

AssetDatabase* AssetDatabase::current_ = nullptr;

// The folder is made absolute once, so a later change of the working directory does not move it.
AssetDatabase::AssetDatabase(fs::path assetsFolder, const TypeRegistry& types)
    : folder_(fs::absolute(assetsFolder).lexically_normal()), types_(types) {
  assert(current_ == nullptr && "only one AssetDatabase exists at a time");
  current_ = this;
}

AssetDatabase::~AssetDatabase() {
  if (current_ == this) current_ = nullptr;
}

AssetDatabase& AssetDatabase::Current() {
  assert(current_ != nullptr && "no AssetDatabase exists");
  return *current_;
}

std::string AssetDatabase::MismatchMessage(const Asset& asset, std::string_view wanted) {
  return "'" + asset.path() + "' is a " + asset.type().name + ", not a " + std::string(wanted);
}

std::optional<fs::path> AssetDatabase::Resolve(std::string_view path, std::string& error, std::string* normalized) const {
  return ResolveAssetPath(folder_, path, error, normalized);
}

// Loads without owning, so a prefab whose values are still being read can be asked for its own
// root. The returned pointer outlives the local shared_ptr because the cache shares ownership of
// the prefab.
GameObject* AssetDatabase::LoadPrefabRoot(std::string_view path, std::string& error) {
  std::shared_ptr<Asset> asset = LoadFile(path, error, false);
  if (!asset) return nullptr;
  auto* prefab = dynamic_cast<Prefab*>(asset.get());
  if (prefab == nullptr) {
    error = MismatchMessage(*asset, Prefab::TypeName);
    return nullptr;
  }
  return &prefab->root();
}

// With owning set, an asset whose values are still being read is refused, because two assets
// holding each other by shared_ptr would never be freed. Without it, the half-read asset comes
// from the cache.
std::shared_ptr<Asset> AssetDatabase::LoadFile(std::string_view path, std::string& error, bool owning) {
  const std::optional<std::string> lexicalKey = AssetKey(path, error);
  if (!lexicalKey) return nullptr;
  const std::string& key = *lexicalKey;
  // Comes before the cache lookup: a prefab whose tree is being built is not cached yet, and a
  // nested load of the same key would start building it again.
  if (Contains(building_, key)) {
    error = "'" + key + "' is still being built: a prefab cannot contain an instance of itself";
    return nullptr;
  }
  if (owning && Contains(reading_, key)) {
    error = "'" + key + "' is still being read: assets cannot hold each other in a circle";
    return nullptr;
  }
  // Only paths that passed Resolve are in the cache.
  if (auto it = cache_.find(key); it != cache_.end()) {
    error = it->second.error;
    return it->second.asset;
  }
  const std::optional<fs::path> file = Resolve(key, error);
  if (!file) return nullptr;
  // With 16 trees being built one inside the other, a further file is refused; cached ones were
  // answered above at any depth. The refusal is not cached, since the same file may load from a
  // shallower place.
  if (building_.size() >= kMaxPrefabNesting) {
    error = "'" + key + "': prefab instances are nested more than " + std::to_string(kMaxPrefabNesting) + " deep";
    return nullptr;
  }

  const std::string shownAs = DisplayPath(*file);
  std::shared_ptr<Asset> asset;
  std::string text;
  Json document;
  if (!EndsWith(key, kAssetSuffix) && !EndsWith(key, kPrefabSuffix)) {
    error = "'" + key + "' is neither an asset (" + std::string(kAssetSuffix) + ") nor a prefab (" +
            std::string(kPrefabSuffix) + ") file";
  } else if (ReadTextFile(*file, shownAs, text, error) && ParseJson(text, shownAs, document, error)) {
    // An exception ends just this load: it becomes the error text, and the StackScopes have taken
    // their keys off by then.
    try {
      asset = EndsWith(key, kPrefabSuffix) ? ReadPrefabFile(key, document, shownAs, error)
                                           : ReadAssetFile(key, document, shownAs, error);
    } catch (const std::exception& e) {
      error = shownAs + ": " + e.what();
      asset = nullptr;
    }
  }
  // Also replaces the entry a reader made before it threw, so the half-read object is not handed
  // out again.
  if (!asset) cache_[key] = Entry{nullptr, error};
  return asset;
}

std::shared_ptr<Asset> AssetDatabase::ReadAssetFile(const std::string& key, const Json& document,
                                                    const std::string& shownAs, std::string& error) {
  if (!document.is_object()) {
    error = shownAs + ": expected an object {\"type\": ..., \"fields\": {...}}, found " + JsonKind(document);
    return nullptr;
  }
  // contains is asked first, because operator[] on a const Json must not be given a missing key.
  if (!document.contains("type") || !document["type"].is_string()) {
    error = shownAs + ": an asset file needs a \"type\" that names its class";
    return nullptr;
  }
  const std::string& typeName = document["type"].get_ref<const std::string&>();
  const AssetType* type = types_.FindAsset(typeName);
  if (type == nullptr) {
    error = shownAs + ": type: unknown asset type '" + typeName + "'";
    return nullptr;
  }
  if (document.contains("fields") && !document["fields"].is_object()) {
    error = shownAs + ": fields: expected an object of field values, found " + JsonKind(document["fields"]);
    return nullptr;
  }

  std::shared_ptr<Asset> asset = type->create();
  AssetLoader::Bind(*asset, key, *type);
  // Cached before the fields are read, so a field that leads back to this file without owning it
  // finds this object, not a second copy.
  cache_[key] = Entry{asset, ""};
  StackScope reading(reading_, key);
  AssetReadContext context(shownAs, *this);
  // Walks all the keys, not just the known ones, so a misspelt key is reported; the asset loads
  // all the same.
  for (const auto& [name, value] : document.items()) {
    if (name == "type") continue;
    auto step = context.Enter(name);
    if (name == "fields") {
      ReadFields(type->fields, value, static_cast<Object*>(asset.get()), context);
    } else {
      context.Fail("unknown key (an asset file has type, fields)");
    }
  }
  context.LogProblems();
  RunOnLoaded(*asset);
  return asset;
}

std::shared_ptr<Asset> AssetDatabase::ReadPrefabFile(const std::string& key, const Json& document,
                                                     const std::string& shownAs, std::string& error) {
  if (!document.is_object() || !document.contains("root")) {
    error = shownAs + ": expected an object {\"root\": {...}}, found " +
            (document.is_object() ? "no \"root\"" : JsonKind(document));
    return nullptr;
  }
  auto prefab = std::make_shared<Prefab>();
  AssetLoader::Bind(*prefab, key, AssetTypeOf<Prefab>());
  AssetLoader::GiveScene(*prefab);

  ObjectTreeReader reader(shownAs, prefab->scene(), *this);
  {
    // The key is in building_ just for this block. Once the tree stands, reading_ takes over and
    // non-owning loads may have the root.
    StackScope building(building_, key);
    auto step = reader.Enter("root");
    if (reader.Build(document["root"], nullptr, prefab->name()) == nullptr) {
      error = reader.fatalError();
      return nullptr;
    }
    reader.FinishBuilding();
  }
  // Cached before the values are read: a prefab's Ref fields may point at its own root (a
  // spawner that spawns its own kind).
  cache_[key] = Entry{prefab, ""};
  StackScope reading(reading_, key);
  for (const auto& [name, value] : document.items()) {
    if (name == "root") continue;
    auto step = reader.Enter(name);
    reader.Fail("unknown key (a prefab file has root)");
  }
  reader.ReadValues();
  reader.LogProblems();
  RunOnLoaded(*prefab);
  return prefab;
}

std::shared_ptr<Asset> AssetDatabase::LoadResource(std::string_view name) {
  // The length 3 is given because the list ends in a NUL character, which a plain literal would
  // lose; names containing one are refused too.
  if (name.empty() || name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos || name == "." ||
      name == "..") {
    Log::Error("'{}' is not a resource name: resources are named by file name, without folders.", name);
    return nullptr;
  }
  const std::string key(name);
  if (auto it = resources_.find(key); it != resources_.end()) return it->second;

  std::shared_ptr<Asset> found;
  bool exists = false;
  // The first file that exists decides: where a name has both, the asset wins, and if it is broken
  // the prefab is not tried.
  for (std::string_view suffix : {kAssetSuffix, kPrefabSuffix}) {
    const std::string path = "resources/" + key + std::string(suffix);
    std::string error;
    const std::optional<fs::path> file = Resolve(path, error);
    if (!file) {
      // A plain file name is refused only when a link leads it out of the assets folder.
      Log::Error("Resource '{}' is refused: {}.", name, error);
      // Keeps the message below, that there is no such resource, from following the refusal.
      exists = true;
      break;
    }
    std::error_code ec;
    if (!fs::exists(*file, ec)) continue;
    exists = true;
    found = Load(path, error);
    if (!found) Log::Error("Resource '{}' cannot be loaded: {}", name, error);
    break;
  }
  if (!exists) {
    Log::Info("There is no built-in resource '{}' (resources/{}{} or {}).", name, name, kAssetSuffix, kPrefabSuffix);
  }
  // Null is remembered too, so a missing or broken resource is looked up and logged once per name.
  resources_[key] = found;
  return found;
}

}  // namespace engine
