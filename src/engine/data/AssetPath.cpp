/*
 * Turns a path written in data into a file under the assets folder, or refuses it with a message.
 * The text of the path is judged first, without touching the disk; then the file and the folder
 * are compared again with their links followed, and both steps must pass. A file whose real place
 * cannot be worked out counts as outside.
 */
#include "engine/data/AssetPath.h"

#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Compares whole path parts, not characters: seen from /a/assets, /a/assets-old/x is
// ../assets-old/x and so not below it. An empty result means that no relative path exists, and "."
// is the folder itself.
bool Below(const fs::path& folder, const fs::path& file) {
  const fs::path inside = file.lexically_relative(folder);
  return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

// Made absolute first: lexically_relative gives an empty path when only one of the two sides is
// absolute.
fs::path Real(const fs::path& path, std::error_code& ec) { return fs::weakly_canonical(fs::absolute(path, ec), ec); }

}  // namespace

std::optional<std::string> AssetKey(std::string_view path, std::string& error) {
  const std::string quoted = "'" + std::string(path) + "'";
  if (path.empty()) {
    error = "an empty asset path";
    return std::nullopt;
  }
  if (path.find('\0') != std::string_view::npos) {
    error = "an asset path with a NUL character";
    return std::nullopt;
  }
  if (path.find('\\') != std::string_view::npos) {
    error = quoted + " uses '\\'; asset paths separate folders with '/'";
    return std::nullopt;
  }
  const fs::path relative(path);
  if (relative.has_root_path()) {
    error = quoted + " is absolute; asset paths are relative to the assets folder";
    return std::nullopt;
  }
  // Must run before normalising, which would fold "a/../b" into "b" and hide the "..".
  for (const fs::path& part : relative) {
    if (part == "..") {
      error = quoted + " contains '..'; asset paths stay inside the assets folder";
      return std::nullopt;
    }
  }
  // Different spellings get one key: "prefabs//./Ball.prefab.json" becomes
  // "prefabs/Ball.prefab.json".
  const fs::path normal = relative.lexically_normal();
  if (normal.empty() || normal == ".") {
    error = quoted + " names the assets folder itself, not a file in it";
    return std::nullopt;
  }
  return normal.generic_string();
}

bool LeadsInside(const fs::path& folder, const fs::path& file) {
  std::error_code folderError, fileError;
  const fs::path realFolder = Real(folder, folderError);
  const fs::path realFile = Real(file, fileError);
  return !folderError && !fileError && Below(realFolder, realFile);
}

std::optional<fs::path> ResolveAssetPath(const fs::path& folder, std::string_view path, std::string& error,
                                         std::string* key) {
  std::optional<std::string> normal = AssetKey(path, error);
  if (!normal) return std::nullopt;
  fs::path file = folder / *normal;
  // A link inside the assets folder may point anywhere: what counts is where it leads.
  if (!LeadsInside(folder, file)) {
    error = "'" + std::string(path) + "' leads outside the assets folder";
    return std::nullopt;
  }
  // Set only on success; a refused path leaves the caller's key as it was.
  if (key != nullptr) *key = std::move(*normal);
  return file;
}

bool StaysInAssets(const fs::path& folder, const fs::path& file, const std::string& shownAs, std::string& error) {
  std::error_code ec;
  // Normalised by text alone, so links stay unfollowed and the test below is about the path as
  // written.
  const fs::path written = fs::absolute(file, ec).lexically_normal();
  const fs::path base = fs::absolute(folder, ec).lexically_normal();
  if (!Below(base, written) || LeadsInside(folder, file)) return true;
  error = shownAs + ": leads outside the assets folder";
  return false;
}

}  // namespace engine
