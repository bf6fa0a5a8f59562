#pragma once
// The level check: what would make a level unplayable or surprising, found before it is saved
// or shipped. The editor's check panel and `nalo check LEVEL` run the same check:
//
//   - a reference to a prefab that cannot be loaded (a misspelt path, a missing file);
//   - a cannon level without an end line, a runner level without a finish line (it could never
//     be won); a level whose track is generated makes its own when it loads, unseen here;
//   - an invader with 0 health (it could never be shot, only avoided);
//   - a gate whose doors overlap (the cannon would pass both at once);
//   - a thing placed off the road: a gate, door, obstacle, invader or end line of the cannon
//     game; a multiplier gate, pick-up, power-up, hazard or finish line of the runner levels.
//
// Each problem is one line: where in the file (the object's place and id) and what is wrong.
// The check builds the level's scene, so a World and an AssetDatabase with the game's types
// must exist (a headless engine).

#include "editor/LevelDocument.h"

#include <string>
#include <vector>

namespace nalo::editor {

// The prefab whose instances are the road the level's things must stand on.
inline constexpr std::string_view kRoadPrefab = "prefabs/game/Track.prefab.json";

[[nodiscard]] std::vector<std::string> CheckLevel(const LevelDocument& level, const std::string& shownAs);

}  // namespace nalo::editor
