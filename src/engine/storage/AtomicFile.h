#pragma once
// Bounded whole-file reads and crash-safe whole-file writes for the player's files.

#include <cstdint>
#include "engine/base/FileRead.h"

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

// The file's bytes when it is a regular file (or a link to one) of at most `maxBytes`; else
// nothing, with a sentence naming the file in `error` ("'…' is a directory", "'…' is not a
// regular file", "'…' is larger than … bytes"). It never blocks on a FIFO and never reads more
// than `maxBytes` + 1 bytes, whatever the file says its size is. A missing file is an error too;
// callers that treat it differently check for existence first.
[[nodiscard]] std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                         std::string& error);
// The same into `read` (its bytes keep their room from one read to the next): true with the
// bytes in `read.bytes`, else false with the sentence in `error`.
[[nodiscard]] bool ReadRegularFileInto(const std::filesystem::path& path, std::uintmax_t maxBytes, FileRead& read,
                                       std::string& error);

// Syncs the folder's entries to disk, so that a rename or a removal in it is durable.
void SyncFolder(const std::filesystem::path& folder);

// Removes the temporary files WriteFileAtomically leaves in `folder` when a run is killed in the
// middle of a write (".NAME.XXXXXX"), those last changed before `before`, so that a write of
// this run is never touched.
void RemoveStaleTemporaries(const std::filesystem::path& folder, std::filesystem::file_time_type before);

}  // namespace engine
