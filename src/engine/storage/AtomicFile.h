#pragma once
// Whole-file reads and crash-safe whole-file writes for the player's files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to a temporary file in the same folder, syncs it to disk, renames it over
// `path` and syncs the folder, so that a crash or a power cut leaves either the old file or
// the new one, never half of one. On failure returns false, fills `error` with a sentence
// that names the file, and leaves any old file untouched.
[[nodiscard]] bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                       std::string& error);

// The whole file, or nothing with `error` filled (a missing file is an error too; callers that
// treat it differently check for existence first).
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& error);

}  // namespace engine
