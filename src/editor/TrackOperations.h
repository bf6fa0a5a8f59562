#pragma once
// The track generators' build operations as designers run them, from `nalo track` or the
// editor's track panel: an operation on the level's live road generator (or its path or object
// generator), then the generator's object tree written back as the level's entry, in the level
// files' layout, so that the level stores the track as it stands (what the generators' modules
// make, meshes and placed copies, is made again when the level loads).

#include "editor/LevelDocument.h"

#include <string_view>

namespace nalo {
class GeneratorBase;
class RoadGenerator;
}  // namespace nalo

namespace nalo::editor {

// The operations by their names: "generate", "add", "remove-last", "delete-all", "update".
inline constexpr std::string_view kTrackOperations[] = {"generate", "add", "remove-last", "delete-all", "update"};
// The generators by their names: "road", "path", "objects".
inline constexpr std::string_view kTrackGenerators[] = {"road", "path", "objects"};

// The generator an operation is for; the path and object generators are made when missing.
// Null for a name that is none of them.
[[nodiscard]] GeneratorBase* TrackTarget(RoadGenerator& road, std::string_view generator);
// Runs the operation, then updates what follows the edited generator: the path first, then the
// road's parts and the rows on it. False (nothing run) for an unknown operation or generator.
bool RunTrackOperation(RoadGenerator& road, std::string_view generator, std::string_view operation);
// The road generator's object as a level entry: its tree as it stands, under the entry's id
// (its objects' ids made from it) and keeping the entry's parent.
[[nodiscard]] Document WriteTrackEntry(const RoadGenerator& road, const Document& entry);

}  // namespace nalo::editor
