#pragma once
// The one gate between a path that outside data names and the file system. Every reader of
// the assets folder (scenes, the scene list, prefabs, assets, resources, textures, meshes and
// the buffers their glTF files name, sounds, fonts) finds its file here, so "nothing outside
// assets/ is read" holds in one place: a path is refused when it is absolute, holds "..", or
// leads out of the folder once its links are followed.
//
// Messages name the path as it was written and never what a link points at, so that a refusal
// shows nothing of a file outside the folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The normal form of a path relative to the assets folder ("prefabs/Ball.prefab.json"), from its
// text alone. Nullopt with `error` set when the text is empty, absolute, holds "..", '\' or a
// NUL, or names the folder itself.
[[nodiscard]] std::optional<std::string> AssetKey(std::string_view path, std::string& error);

// True when `file`, with every link on its way followed, lies inside `folder` (and is not the
// folder itself). A file that does not exist yet counts by where its existing part leads.
[[nodiscard]] bool LeadsInside(const std::filesystem::path& folder, const std::filesystem::path& file);

// The file for `path` relative to `folder`: AssetKey, then LeadsInside. Nullopt with `error` set
// when refused; `key` receives AssetKey's normal form.
[[nodiscard]] std::optional<std::filesystem::path> ResolveAssetPath(const std::filesystem::path& folder,
                                                                    std::string_view path, std::string& error,
                                                                    std::string* key = nullptr);

// For readers handed a whole path that lies in the assets folder as written (the scene
// manager's files): false with `error` ("<shownAs>: ...") when a link leads it out. Files that
// are outside the folder as written are a program's own choice and pass.
[[nodiscard]] bool StaysInAssets(const std::filesystem::path& folder, const std::filesystem::path& file,
                                 const std::string& shownAs, std::string& error);

}  // namespace engine
