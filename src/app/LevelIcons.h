#pragma once
// `nalo screenshots --level-icons`: the gallery's pictures of the levels. For each level of the
// catalogue in use, the level's scene is loaded as the player first sees it (the cannon at the
// start, the track ahead), without the menus, and drawn into sprites/gallery/<ID>.png of the assets
// folder; catalogue entries without a picture are given theirs in every GalleryConfiguration
// asset of resources/. A level a designer adds gets its picture by running the command again.

#include <filesystem>

namespace engine {
class Engine;
class ManualClock;
class RenderSystem;
}  // namespace engine

namespace nalo {

// Exit status: 0 when every picture was written and named, 1 when a picture or a catalogue file
// could not be written, 2 when the catalogue is missing or a level's scene did not load.
int DrawLevelIcons(engine::Engine& engine, engine::ManualClock& clock, engine::RenderSystem& render);

}  // namespace nalo
