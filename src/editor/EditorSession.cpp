/*
 * Keeps a level document, its command history and the live scene built from it in step. An edit
 * becomes a command on the JSON and marks the scene stale; Sync later rebuilds the scene from the
 * document. Place takes a shortcut and moves the live object itself. StartPlay builds a scene of
 * its own from the same document, which play only reads, and StopPlay has the editing scene built
 * again. Sync does nothing during play, so the stale flag waits until the play-test ends. Live
 * objects and document entries are matched by index.
 */
#include "editor/EditorSession.h"

#include "core/DelayManager.h"
#include "core/NaloBehaviour.h"
#include "core/NaloTemplate.h"
#include "editor/LevelCheck.h"
#include "editor/TrackOperations.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/bot/AutoplayBot.h"
#include "game/bot/BotInput.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryModule.h"
#include "runner/RunnerStrategy.h"
#include "track/TrackStrategy.h"
#include "track/RoadGenerator.h"

#include <algorithm>
#include <cctype>

namespace nalo::editor {
namespace {

// Indexed by the Placement value cast to int, so the order has to follow that enum.
constexpr const char* kPlacementKeys[] = {"position", "rotation", "scale"};

glm::vec3 DefaultPlacement(Placement what) { return what == Placement::Scale ? glm::vec3(1.f) : glm::vec3(0.f); }

std::string EntryName(const Document& entry) {
  for (const char* key : {"id", "name"}) {
    if (entry.contains(key) && entry[key].is_string()) return entry[key].get<std::string>();
  }
  return "object";
}

// "prefabs/game/BallGate.prefab.json" -> "ballgate"
std::string IdStem(const std::string& prefabPath) {
  std::string stem = std::filesystem::path(prefabPath).filename().string();
  // Cutting at the first dot removes both extensions at once.
  stem = stem.substr(0, stem.find('.'));
  // tolower is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return stem.empty() ? "object" : stem;
}

}  // namespace

// `sceneName_` is cut from the member `file_`, as the parameter has been moved from by then; this
// relies on `file_` being declared first. A file named a.scene.json gives the scene name "a".
EditorSession::EditorSession(engine::Engine& engine, std::filesystem::path file, LevelDocument level,
                             bot::BotInput* botInput)
    : engine_(engine),
      file_(std::move(file)),
      sceneName_(file_.filename().string().substr(0, file_.filename().string().find('.'))),
      level_(std::move(level)),
      botInput_(botInput) {}

EditorSession::~EditorSession() {
  // A session that ends during play still has to withdraw the scene text StartPlay set.
  if (playing_) engine_.SetSceneText(playName_, {});
}

std::unique_ptr<EditorSession> EditorSession::Open(engine::Engine& engine, const std::filesystem::path& file,
                                                   bot::BotInput* botInput, std::string& error) {
  std::optional<LevelDocument> level = LevelDocument::Read(file, error);
  if (!level) return nullptr;
  return std::make_unique<EditorSession>(engine, file, std::move(*level), botInput);
}

// ---- edits ---------------------------------------------------------------------------------

void EditorSession::Do(Command command) {
  // Only the document and the history change here, so several edits between two Syncs cost one
  // rebuild.
  commands_.Do(level_.json(), std::move(command));
  stale_ = true;
}

bool EditorSession::Undo() {
  const bool undone = commands_.Undo(level_.json());
  // An undo with nothing to take back leaves the flag as it was: it forces no rebuild and hides no
  // earlier edit.
  stale_ = stale_ || undone;
  return undone;
}

bool EditorSession::Redo() {
  const bool redone = commands_.Redo(level_.json());
  stale_ = stale_ || redone;
  return redone;
}

void EditorSession::SetValue(const Pointer& at, Document value, std::string label, std::string mergeKey) {
  // Writing the value already there adds no step to the history.
  if (level_.json().contains(at) && level_.json()[at] == value) return;
  // The merge key is copied, not moved, because the track refresh on the next line passes it on.
  Do(Command{.label = std::move(label), .changes = {SetChange(level_.json(), at, std::move(value))}, .mergeKey = mergeKey});
  RefreshTrackAfter(at, mergeKey);
}

void EditorSession::ResetValue(const Pointer& at, std::string label) {
  if (!level_.json().contains(at)) return;
  // A Change without `after` removes the value, and one without `before` inserts it, as in
  // AddPrefab. The old value is kept so that undo can restore it.
  Do(Command{.label = std::move(label), .changes = {Change{.at = at, .before = level_.json()[at], .after = std::nullopt}}});
}

// Takes the first free number, so gaps are filled: with gate-1 and gate-3 in use, gate-2 comes
// next. The loop ends because the used ids are finite.
std::string EditorSession::FreshId(const std::string& stem) const {
  std::vector<std::string> used;
  for (const Document& entry : level_.objects()) {
    if (entry.is_object() && entry.contains("id") && entry["id"].is_string()) used.push_back(entry["id"].get<std::string>());
  }
  for (int n = 1;; ++n) {
    std::string id = stem + "-" + std::to_string(n);
    if (std::find(used.begin(), used.end(), id) == used.end()) return id;
  }
}

size_t EditorSession::AddPrefab(const std::string& prefabPath, glm::vec3 position) {
  Document entry = Document::object();
  entry["prefab"] = prefabPath;
  entry["id"] = FreshId(IdStem(prefabPath));
  bool course = false;
  // A default of null makes entries without an id compare unequal instead of throwing.
  for (const Document& other : level_.objects()) course = course || (other.is_object() && other.value("id", Document()) == "course");
  if (course) entry["parent"] = "course";
  entry["position"] = VectorDocument(position);
  // Before the end line and the kill zones, so that the file reads in the order of the road.
  size_t index = level_.objects().size();
  for (size_t i = 0; i < level_.objects().size(); ++i) {
    const Document& other = level_.objects()[i];
    if (other.is_object() && other.value("prefab", Document()) == "prefabs/game/EndLine.prefab.json") {
      index = i;
      break;
    }
  }
  // The label must be made first: the next line moves `entry` away.
  const std::string label = "Add '" + entry["id"].get<std::string>() + "'";
  Do(Command{.label = label, .changes = {Change{.at = Pointer("/objects") / index, .before = std::nullopt, .after = std::move(entry)}}});
  return index;
}

// The whole entry is copied into `before`, so undo can put it back as it was. Later entries move
// down by one, and a caller holding an index has to drop or adjust it.
void EditorSession::RemoveEntry(size_t index) {
  const Document& entry = level_.objects().at(index);
  Do(Command{.label = "Remove '" + EntryName(entry) + "'",
             .changes = {Change{.at = Pointer("/objects") / index, .before = entry, .after = std::nullopt}}});
}

// Three sources in order: the level's own three numbers, the live object, then the default. A
// quaternion has four numbers, so it fails the first test and is read as angles from the live
// object.
glm::vec3 EditorSession::PlacementOf(size_t index, Placement what) const {
  const Document& entry = level_.objects().at(index);
  const char* key = kPlacementKeys[static_cast<int>(what)];
  if (entry.contains(key)) {
    const Document& value = entry[key];
    if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() && value[2].is_number()) {
      return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    }
  }
  // Else where the loader put it: an instance without a placement of its own stands where its
  // prefab's root does, and a rotation may be written as a quaternion.
  if (engine::GameObject* live = LiveEntry(index)) {
    const engine::Transform& t = live->transform();
    if (what == Placement::Position) return t.localPosition();
    if (what == Placement::Scale) return t.localScale();
    return t.localEulerAngles();
  }
  // Reached when no live object is linked at this index, as for an entry just appended and not yet
  // synced.
  return DefaultPlacement(what);
}

void EditorSession::Place(size_t index, Placement what, glm::vec3 value, bool merge) {
  const char* key = kPlacementKeys[static_cast<int>(what)];
  const Pointer at = Pointer("/objects") / index / key;
  const std::string label = std::string(what == Placement::Position ? "Move" : what == Placement::Rotation ? "Rotate" : "Scale") +
                            " '" + EntryName(level_.objects().at(index)) + "'";
  // Read before SetValue, which marks the scene stale. The flag may be cleared below only if the
  // scene was in step before this edit; else an earlier change would never reach it.
  const bool wasStale = stale_;
  // The label doubles as merge key: moves of 'gate-1' share one, while its rotations or moves of
  // another object do not.
  SetValue(at, VectorDocument(value), label, merge ? label : std::string());
  // A placement needs no rebuild: the live object moves now.
  if (engine::GameObject* live = LiveEntry(index); live != nullptr && !wasStale && !playing_) {
    engine::Transform& t = live->transform();
    if (what == Placement::Position) t.SetLocalPosition(value);
    if (what == Placement::Rotation) t.SetLocalEulerAngles(value);
    if (what == Placement::Scale) t.SetLocalScale(value);
    stale_ = false;
  }
}

// ---- saving and checking -------------------------------------------------------------------

bool EditorSession::Save(std::string& error) {
  // The history is marked clean only after a successful write, so a failed save still counts as
  // unsaved.
  if (!level_.Write(file_, error)) return false;
  commands_.MarkClean();
  return true;
}

std::vector<std::string> EditorSession::Check() const { return CheckLevel(level_, file_.string()); }

// ---- the scene -----------------------------------------------------------------------------

engine::GameObject* EditorSession::LiveEntry(size_t index) const {
  return index < link_.size() ? link_.entry(index) : nullptr;
}

void EditorSession::Activate(std::unique_ptr<engine::Scene> scene) {
  engine_.scenes().ActivateScene(std::move(scene));
}

void EditorSession::FreezeCameras() {
  // The level's own cameras follow the cannon in play; while editing, the editor's view shows it.
  link_.ForEachObject([](engine::GameObject& object, size_t) {
    // Only the live objects are switched off, not the document, so the scene built for play has
    // its cameras as the level sets them.
    if (auto* camera = object.GetComponent<engine::Camera>()) camera->SetEnabled(false);
  });
}

// True also means there was nothing to do or a play-test is running, so it is no sign of a
// rebuild.
bool EditorSession::Sync(std::string& error) {
  if (!stale_ || playing_) return true;
  SceneLink link;
  // Built into a local link first: when the level cannot be built, the old scene and its links
  // stay, and the flag stays set for another try.
  if (!link.Build(level_, sceneName_, error)) return false;
  std::unique_ptr<engine::Scene> scene = link.TakeScene();
  link_ = std::move(link);
  Activate(std::move(scene));
  // This goes over `link_`, so it has to come after the new link is in place.
  FreezeCameras();
  stale_ = false;
  return true;
}

// ---- the track -----------------------------------------------------------------------------

std::optional<size_t> EditorSession::TrackEntry() const {
  // Looks at the linked entries' own objects and returns the first with a road generator; before a
  // scene is built there is none.
  for (size_t i = 0; i < link_.size(); ++i) {
    if (const engine::GameObject* entry = link_.entry(i); entry != nullptr && entry->GetComponent<RoadGenerator>()) return i;
  }
  return std::nullopt;
}

bool EditorSession::RunTrack(std::string_view generator, std::string_view operation, std::string& error) {
  if (playing_) {
    error = "stop the play-test first";
    return false;
  }
  // The operation works on the live road and its result is written to the entry with the same
  // index, so scene and document must agree first.
  if (!Sync(error)) return false;
  const std::optional<size_t> track = TrackEntry();
  if (!track) {
    error = "the level has no road generator";
    return false;
  }
  RoadGenerator& road = *LiveEntry(*track)->GetComponent<RoadGenerator>();
  if (!RunTrackOperation(road, generator, operation)) {
    error = "nothing to run for '" + std::string(operation) + "' on the " + std::string(generator) + " generator";
    return false;
  }
  const Document& before = level_.objects()[*track];
  // The live road has already changed; this records the result as one undoable step and has the
  // next Sync rebuild from it.
  Do(Command{.label = "Track: " + std::string(generator) + " " + std::string(operation),
             .changes = {Change{.at = Pointer("/objects") / *track, .before = before, .after = WriteTrackEntry(road, before)}}});
  return true;
}

void EditorSession::RefreshTrackAfter(const Pointer& at, const std::string& mergeKey) {
  // Most levels have no generated road: they are not rebuilt here.
  std::string error;
  if (playing_ || !TrackEntry() || !Sync(error)) return;
  // Asked again because Sync may have replaced the scene since the test above.
  const std::optional<size_t> track = TrackEntry();
  if (!track) return;
  const Pointer entryAt = Pointer("/objects") / *track;
  // Only edits inside the track's own entry count. The closing slash matters: without it
  // /objects/1 would also match /objects/12/name.
  if (at.to_string().rfind(entryAt.to_string() + "/", 0) != 0) return;
  RoadGenerator& road = *LiveEntry(*track)->GetComponent<RoadGenerator>();
  if (!road.autoRefresh) return;
  RunTrackOperation(road, "road", "update");
  const Document& before = level_.objects()[*track];
  Document after = WriteTrackEntry(road, before);
  // An update that changes nothing must not add a step to the history.
  if (after == before) return;
  // Do is called directly, as SetValue would start this refresh again.
  Do(Command{.label = "Update the track", .changes = {Change{.at = entryAt, .before = before, .after = std::move(after)}},
             .mergeKey = mergeKey});
}

// ---- play-testing --------------------------------------------------------------------------

bool EditorSession::StartPlay(bool bot, std::string& error) {
  if (playing_) return true;
  // The level flow plays the gallery's active level: this one when the catalogue lists it, else
  // the edited level stands in for the active one.
  playName_ = sceneName_;
  if (GalleryModule* gallery = NaloTemplate::Gallery()) {
    if ((*gallery)[sceneName_] != nullptr) {
      gallery->SetActiveLevel(sceneName_);
    } else if (const auto* active = gallery->ActiveLevel()) {
      playName_ = active->ID;
    }
  }
  SceneLink link;
  // Building comes before the engine's text and `link_` are touched, so a level that cannot be
  // built leaves the editing scene in place.
  if (!link.Build(level_, playName_, error)) return false;
  // The engine gets the document as it is in memory, so unsaved edits are played too.
  engine_.SetSceneText(playName_, level_.json().dump());
  link_ = std::move(link);
  Activate(link_.TakeScene());
  playing_ = true;
  // Without a bot input the request for a bot is passed over and the play-test runs by hand.
  if (bot && botInput_ != nullptr) {
    // The bot plays every kind of level, as in `nalo play --autoplay`: a track's rider before the
    // runner's strategy, since a track's rider has a runner too.
    bot_ = std::make_unique<bot::AutoplayBot>(botInput_->Finger(), bot::AutoplaySettings{});
    bot_->AddStrategy(std::make_unique<bot::TrackStrategy>());
    bot_->AddStrategy(std::make_unique<bot::RunnerStrategy>());
  }
  return true;
}

// The bot's two calls enclose the engine's frame; without a bot only the frame runs.
void EditorSession::PlayFrame() {
  if (bot_) bot_->BeforeFrame();
  engine_.RunFrame();
  if (bot_) bot_->AfterFrame();
}

void EditorSession::StopPlay() {
  if (!playing_) return;
  // The bot goes first, before the play-test it drives is taken down.
  bot_.reset();
  engine_.SetSceneText(playName_, {});
  // Cleared before the Sync below, which does nothing while playing.
  playing_ = false;
  // What a level change clears, so that nothing of the play-test acts on the editing view.
  NaloBehaviour::TriggerLevelClosed();
  DelayManager::KillAll();
  engine::Tweens::KillAll(false);
  engine::Time::SetTimeScale(1);
  // Set even when nothing was edited: the scene on show is the play-test's, as the game left it,
  // and has to be replaced.
  stale_ = true;
  std::string error;
  Sync(error);
}

}  // namespace nalo::editor
