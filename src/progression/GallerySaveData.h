#pragma once
// The player's progress through the level catalogue, kept in "levels.dat" in the data folder
// as the formatter's serialization of one NaloTemplateNamespace.GalleryModule+SaveData object
// (docs/save-files.md shows the layout). The gallery module keeps one in memory and rewrites
// the whole file after every change.

#include "serialization/NrbfNullMarks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

class NrbfGraph;

struct GallerySaveData {
  static constexpr std::string_view kClassName = "NaloTemplateNamespace.GalleryModule+SaveData";
  static constexpr std::string_view kFileName = "levels.dat";
  static constexpr std::string_view kDescription = "level progress";

  std::vector<std::string> passedLevels;  // IDs with a submitted score, in order of first submission
  std::vector<int32_t> highscores;        // best score of each passed level, same position as its ID
  int32_t activeLevelIndex = 0;           // catalogue position of the active level
  std::string activeLevelID;              // empty: no active level yet (stored as null)
  int32_t stage = 0;                      // completed stages
  int32_t checkpoint = 0;                 // position of the active level within its stage
  int32_t totalPlayedLevelCount = 0;      // next-level steps since the progress was created
  // Which of the strings above the file holds as null rather than "" (or the reverse for
  // activeLevelID): the codec's, so that a record read and written back keeps its values.
  NrbfNullMarks storedNulls;

  bool operator==(const GallerySaveData&) const = default;

  // The record as an MS-NRBF stream, appended to `out`. Fails only for a record too large
  // for the format (a string over 256 MiB, a list over 2^30 entries).
  [[nodiscard]] bool Serialize(std::string& out, std::string& error) const;
  [[nodiscard]] static std::optional<GallerySaveData> Deserialize(std::string_view bytes, std::string& error);
  // The record held by an already read graph; fails if its root is of another class.
  [[nodiscard]] static std::optional<GallerySaveData> FromGraph(const NrbfGraph& graph, std::string& error);
};

}  // namespace nalo
