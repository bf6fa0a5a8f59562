#pragma once
// EditorSession: one level open in the editor, without any window. It holds the level's
// document, the command stack every edit goes through, and the live scene built from the
// document, frozen while editing (no frame runs: nothing moves, no game rule acts) and played
// with the real level flow during a play-test. The window (EditorApp) and the tests drive it
// through the same operations.
//
// The scene follows the document: an edit marks it stale and Sync rebuilds it, once per frame
// however many edits came in; a transform edit moves the live object at once without a rebuild.

#include "editor/CommandStack.h"
#include "editor/FieldRows.h"
#include "editor/LevelDocument.h"
#include "editor/SceneLink.h"

#include <glm/vec3.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace nalo::bot {
class AutoplayBot;
class BotInput;
}  // namespace nalo::bot

namespace nalo::editor {

// The placement keys of an entry, as the level file writes them.
enum class Placement { Position, Rotation, Scale };

class EditorSession {
 public:
  // `engine` is booted with the game's types and template; `botInput`, when given, is its input
  // source and lets a play-test hand the pointer to the bot.
  EditorSession(engine::Engine& engine, std::filesystem::path file, LevelDocument level, bot::BotInput* botInput);
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  // Reads the level file; null with `error` naming the file and the problem.
  static std::unique_ptr<EditorSession> Open(engine::Engine& engine, const std::filesystem::path& file,
                                             bot::BotInput* botInput, std::string& error);

  [[nodiscard]] const LevelDocument& level() const { return level_; }
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }
  [[nodiscard]] const std::string& sceneName() const { return sceneName_; }
  [[nodiscard]] const CommandStack& commands() const { return commands_; }
  [[nodiscard]] bool hasUnsavedEdits() const { return !commands_.isClean(); }

  // ---- edits (each one command, undoable) ----
  void Do(Command command);
  bool Undo();
  bool Redo();
  void SealMerging() { commands_.Seal(); }
  // Sets what `at` names in the document ("/objects/3/fields/InvaderBehaviour/invaderHealth").
  void SetValue(const Pointer& at, Document value, std::string label, std::string mergeKey = {});
  // Removes a value the document writes, so that the default applies again.
  void ResetValue(const Pointer& at, std::string label);
  // Places an instance of a prefab on the road (under the "course" when the level has one),
  // with a fresh id made from the prefab's name; returns its entry's index.
  size_t AddPrefab(const std::string& prefabPath, glm::vec3 position);
  void RemoveEntry(size_t index);
  // Places an entry (its local values, as in the file); `merge` joins a drag into one command.
  void Place(size_t index, Placement what, glm::vec3 value, bool merge);
  [[nodiscard]] glm::vec3 PlacementOf(size_t index, Placement what) const;

  // ---- saving and checking ----
  // Writes the document atomically over the level file; false with `error` set.
  bool Save(std::string& error);
  [[nodiscard]] std::vector<std::string> Check() const;
  [[nodiscard]] std::vector<ComponentRows> Inspect(size_t index) { return rows_.Of(level_, index); }

  // ---- the scene ----
  // Rebuilds the live scene when the document changed since the last build. False with
  // `error` set when the document does not make a scene (the last good scene stays).
  bool Sync(std::string& error);
  [[nodiscard]] const SceneLink& link() const { return link_; }
  // The live object of an entry; null when the scene does not hold it (a failed build).
  [[nodiscard]] engine::GameObject* LiveEntry(size_t index) const;

  // ---- the track of a level whose road is generated ----
  // The entry whose object holds the level's RoadGenerator; none for other levels.
  [[nodiscard]] std::optional<size_t> TrackEntry() const;
  // Runs a build operation ("generate", "add", "remove-last", "delete-all", "update") on a
  // generator ("road", "path", "objects") of the live track and stores the track as it stands
  // as one command. False with `error` set when the level has no track or the name is unknown.
  bool RunTrack(std::string_view generator, std::string_view operation, std::string& error);

  // ---- play-testing ----
  // Plays the document as it stands with the real level flow, from the main menu; with `bot`
  // the autoplay bot takes the pointer. Stop returns to editing with the document untouched.
  bool StartPlay(bool bot, std::string& error);
  void StopPlay();
  [[nodiscard]] bool playing() const { return playing_; }
  // One frame of the play-test (the bot's steps around the engine's).
  void PlayFrame();
  [[nodiscard]] bot::AutoplayBot* playBot() const { return bot_.get(); }

 private:
  [[nodiscard]] std::string FreshId(const std::string& stem) const;
  // After an edit inside the track's entry: while the generator's autoRefresh is set, the track
  // is updated and stored again (its own undo step, or the same as the edit's drag).
  void RefreshTrackAfter(const Pointer& at, const std::string& mergeKey);
  void Activate(std::unique_ptr<engine::Scene> scene);
  void FreezeCameras();

  engine::Engine& engine_;
  std::filesystem::path file_;
  std::string sceneName_;
  LevelDocument level_;
  CommandStack commands_;
  FieldRows rows_;
  SceneLink link_;
  bool stale_ = true;
  bool playing_ = false;
  std::string playName_;  // the scene name the play-test runs under
  bot::BotInput* botInput_;
  std::unique_ptr<bot::AutoplayBot> bot_;
};

}  // namespace nalo::editor
