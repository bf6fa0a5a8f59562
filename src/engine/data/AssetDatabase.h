#pragma once
// AssetDatabase: loads and keeps the assets and prefabs of one engine run, by their path
// relative to the assets folder ("resources/GalleryConfiguration.asset.json",
// "prefabs/Ball.prefab.json"). Each file is read once; later requests share the first result,
// and a file that failed keeps failing with the same message.
//
// Paths come from data files, so they are checked before anything is read: an absolute path, a
// path with "..", or one that leaves the assets folder through a link is refused, and nothing
// outside the assets folder is ever opened.
//
// Asset file: {"type": "<registered asset class>", "fields": {...}}; its fields are read, then
// OnLoaded runs. Prefab file: {"root": {<an object, as in scene files>}}. docs/data-files.md
// has the whole format.

#include "engine/data/Asset.h"
#include "engine/data/Prefab.h"
#include "engine/data/TypeRegistry.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class AssetDatabase {
 public:
  // `types` must outlive the database; classes may still be added to it after this.
  AssetDatabase(std::filesystem::path assetsFolder, const TypeRegistry& types);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // The database of the running engine. At most one exists at a time.
  [[nodiscard]] static AssetDatabase& Current();
  [[nodiscard]] static AssetDatabase* TryCurrent() { return current_; }

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
  [[nodiscard]] const TypeRegistry& types() const { return types_; }

  // An asset or prefab by path. Null with `error` set ("<file>: <where>: <problem>") when the
  // path is refused, the file cannot be read or built, or it holds another class than T.
  template <class T = Asset>
    requires std::is_base_of_v<Asset, T>
  std::shared_ptr<T> Load(std::string_view path, std::string& error) {
    std::shared_ptr<Asset> asset = LoadFile(path, error, true);
    if (!asset) return nullptr;
    if constexpr (std::is_same_v<T, Asset>) {
      return asset;
    } else {
      auto typed = std::dynamic_pointer_cast<T>(asset);
      if (!typed) error = MismatchMessage(*asset, T::TypeName);
      return typed;
    }
  }
  std::shared_ptr<Prefab> LoadPrefab(std::string_view path, std::string& error) { return Load<Prefab>(path, error); }

  // The root of a prefab, for Ref fields ({"prefab": path}). Unlike Load it also answers for a
  // prefab whose own fields are being read (a spawner that spawns its own kind): a Ref is a
  // handle, so it keeps nothing alive. Null with `error` set.
  GameObject* LoadPrefabRoot(std::string_view path, std::string& error);

  // A built-in resource by file name: resources/<name>.asset.json, else resources/<name>.prefab.json.
  // Null when neither exists (logged once per name, as Info), when the name is not a plain file
  // name, or when the file cannot be loaded (logged as Error). See Resources for the typed form.
  std::shared_ptr<Asset> LoadResource(std::string_view name);

  // The file on disk for a path relative to the assets folder, through the one check of
  // AssetPath.h; nullopt with `error` set when the path is refused. Also the key of the cache,
  // in `normalized` ("prefabs/Ball.prefab.json").
  [[nodiscard]] std::optional<std::filesystem::path> Resolve(std::string_view path, std::string& error,
                                                             std::string* normalized = nullptr) const;

  [[nodiscard]] static std::string MismatchMessage(const Asset& asset, std::string_view wanted);

 private:
  struct Entry {
    std::shared_ptr<Asset> asset;  // null when loading failed
    std::string error;
  };

  // `owning`: the caller keeps a shared_ptr. An owning reference back to an asset whose fields
  // are being read is refused: the two would keep each other alive forever.
  std::shared_ptr<Asset> LoadFile(std::string_view path, std::string& error, bool owning);
  std::shared_ptr<Asset> ReadAssetFile(const std::string& key, const Json& document, const std::string& shownAs,
                                       std::string& error);
  std::shared_ptr<Asset> ReadPrefabFile(const std::string& key, const Json& document, const std::string& shownAs,
                                        std::string& error);

  static AssetDatabase* current_;

  std::filesystem::path folder_;
  const TypeRegistry& types_;
  std::unordered_map<std::string, Entry> cache_;
  std::unordered_map<std::string, std::shared_ptr<Asset>> resources_;  // by name; null: none
  std::vector<std::string> building_;  // prefabs whose objects are being created, outermost first
  std::vector<std::string> reading_;   // assets and prefabs whose fields are being read
};

}  // namespace engine
