#pragma once
// Loading and saving one progress record file ("levels.dat", "configuration.dat"), the same way
// for every record: a missing file is fresh progress; a file that cannot be read or is not the
// record gives fresh progress and one logged exception, and stays on disk until the next save;
// saving replaces the file atomically.
//
// Record is a type with `static std::optional<Record> Deserialize(std::string_view, std::string&)`
// and `bool Serialize(std::string&, std::string&) const`.

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace nalo {

// A file this large is no progress file; refusing it spares reading it whole.
inline constexpr std::uintmax_t kMaxProgressFileBytes = 64u << 20;

// `what` names the record in log lines ("level progress").
template <class Record>
Record LoadProgressFile(const std::filesystem::path& path, std::string_view what) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  if (!exists && !ec) return {};
  std::string error;
  std::optional<Record> data;
  if (ec) {
    error = "cannot look for the file: " + ec.message();
  } else if (std::uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > kMaxProgressFileBytes) {
    error = "the file is " + std::to_string(size) + " bytes, far more than a progress file holds";
  } else if (std::optional<std::string> bytes = engine::ReadWholeFile(path, error)) {
    data = Record::Deserialize(*bytes, error);
  }
  if (data) return std::move(*data);
  engine::Log::Exception(
      fmt::format("Cannot read the {} '{}': {}; starting from fresh progress", what, path.string(), error));
  return {};
}

template <class Record>
void SaveProgressFile(const std::filesystem::path& path, const Record& record, std::string_view what) {
  std::string bytes;
  std::string error;
  if (!record.Serialize(bytes, error) || !engine::WriteFileAtomically(path, bytes, error)) {
    engine::Log::Exception(fmt::format("Cannot save the {}: {}", what, error));
  }
}

}  // namespace nalo
