// The editor driven through its own commands, as the window drives it: edits go into the
// level's document and its live scene, undo and redo walk them back and forth, saving writes
// the file `nalo play` reads, and a play-test leaves the level as it was.

#include "EditorFixture.h"

#include "editor/LevelDocument.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/InvaderBehaviour.h"
#include "game/MovementController.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace editor_test {
namespace {

using nalo::editor::Document;
using nalo::editor::Placement;
using nalo::editor::Pointer;

// This json type sorts its keys, so comparing two results compares values and ignores the order of
// keys in the files. Text that does not parse throws, which fails the test.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// Finds an entry's index, which is how the session addresses entries. An unknown id records a
// failure and returns 0, because a function with a return value cannot use the ASSERT macros. An
// index holds until an entry is added or removed before it.
size_t EntryWithId(const nalo::editor::LevelDocument& level, const std::string& id) {
  for (size_t i = 0; i < level.objects().size(); ++i) {
    if (level.objects()[i].value("id", "") == id) return i;
  }
  ADD_FAILURE() << "no entry " << id;
  return 0;
}

// The result points into rows, so the caller keeps the vector in a local for as long as it uses
// the row. An empty objectPath means the entry's own object, otherwise the path of an object
// inside its prefab. Null means no such component or field.
const nalo::editor::FieldRow* Row(const std::vector<nalo::editor::ComponentRows>& rows, const std::string& type,
                                  const std::string& field, const std::string& objectPath = {}) {
  for (const auto& component : rows) {
    if (component.type != type || component.objectPath != objectPath) continue;
    for (const auto& row : component.fields) {
      if (row.name == field) return &row;
    }
  }
  return nullptr;
}

TEST(LevelFiles, EveryShippedLevelSavedWithoutEditsKeepsItsValues) {
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(NALO_TEST_ASSETS_DIR) / "scenes")) {
    // The list of scenes lies in the same folder but is not a level.
    if (entry.path().filename() == "scenes.json") continue;
    std::string error;
    auto level = nalo::editor::LevelDocument::Read(entry.path(), error);
    ASSERT_TRUE(level) << error;
    testing_support::TempDir folder;
    ASSERT_TRUE(level->Write(folder.Path() / "saved.json", error)) << error;
    EXPECT_EQ(ReadJson(folder.Path() / "saved.json"), ReadJson(entry.path())) << entry.path();
    // Key order is the file's own, so a saved file differs from the original only in spacing.
    std::ifstream saved(folder.Path() / "saved.json");
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    // Reading the saved text and writing it out again must give the same bytes. This covers key
    // order and spacing, which the comparison of values above cannot see.
    EXPECT_EQ(nalo::editor::LevelDocument::Parse(text, "saved", error)->Text(), text);
  }
}

class Session : public EditorFixture {};

TEST_F(Session, AnAddedPrefabStandsOnTheCourseAndUndoRedoTakeItAwayAndBack) {
  const std::string original = session->level().Text();
  const size_t count = session->level().objects().size();
  int obstacles = 0;
  // rfind with position 0 matches only at the start, so this adds 1 for each id that begins with
  // "obstacle-".
  for (const Document& object : session->level().objects()) obstacles += object.value("id", "").rfind("obstacle-", 0) == 0;
  const size_t added = session->AddPrefab("prefabs/game/Obstacle.prefab.json", {-1.5f, 0, 30});
  Sync();
  EXPECT_EQ(session->level().objects().size(), count + 1);
  // A reference into the document, used only before Undo takes the entry out of the array.
  const Document& entry = session->level().objects()[added];
  EXPECT_EQ(entry["id"], "obstacle-" + std::to_string(obstacles + 1)) << "the ids before it are taken";
  EXPECT_EQ(entry["parent"], "course");
  // The new entry took the end line's index and pushed it one further.
  EXPECT_EQ(session->level().objects()[added + 1]["id"], "end-line") << "added before the end line";
  ASSERT_NE(session->LiveEntry(added), nullptr);
  EXPECT_EQ(session->LiveEntry(added)->transform().localPosition(), glm::vec3(-1.5f, 0, 30));
  EXPECT_EQ(session->LiveEntry(added)->transform().parent()->gameObject().name(), "Course");

  EXPECT_TRUE(session->Undo());
  Sync();
  EXPECT_EQ(session->level().Text(), original);
  // The link between entries and live objects has one element per entry, so its size shows that
  // the scene followed the document.
  EXPECT_EQ(session->link().size(), count);
  EXPECT_TRUE(session->Redo());
  Sync();
  EXPECT_EQ(session->link().size(), count + 1);
  // One command was undone and redone, so nothing is left to redo.
  EXPECT_FALSE(session->Redo());
}

TEST_F(Session, AChangedFieldReachesTheSceneAndUndoRestoresTheDocumentExactly) {
  const std::string original = session->level().Text();
  const size_t cannon = EntryWithId(session->level(), "cannon");
  const auto rows = session->Inspect(cannon);
  const nalo::editor::FieldRow* speed = Row(rows, "MovementController", "desiredSpeed");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->kind, engine::FieldKind::Number);
  const Document& cannonEntry = session->level().objects()[cannon];
  // The expected flag is worked out from the document itself, so the test holds whether or not the
  // level sets a speed for its cannon. Each contains guards the lookup after it.
  EXPECT_EQ(speed->written, cannonEntry.contains("fields") && cannonEntry["fields"].contains("MovementController") &&
                                cannonEntry["fields"]["MovementController"].contains("desiredSpeed"))
      << "written only where the level itself sets it";
  // Copied as a number, since the component may be replaced when the scene is rebuilt after the
  // edit.
  const float before = session->LiveEntry(cannon)->GetComponent<nalo::MovementController>()->desiredSpeed;
  EXPECT_EQ(speed->value, static_cast<double>(before)) << "the value in play, through the field's codec";

  session->SetValue(speed->at, 7.5, "Set speed");
  Sync();
  EXPECT_EQ(session->level().objects()[cannon]["fields"]["MovementController"]["desiredSpeed"], 7.5);
  // 7.5 has an exact float form, so the document's double and the component's float can be
  // compared directly.
  EXPECT_EQ(session->LiveEntry(cannon)->GetComponent<nalo::MovementController>()->desiredSpeed, 7.5f);
  // The rows from before describe the old state; a fresh Inspect is needed to see the field marked
  // as written.
  const auto edited = session->Inspect(cannon);
  const nalo::editor::FieldRow* written = Row(edited, "MovementController", "desiredSpeed");
  ASSERT_NE(written, nullptr);
  EXPECT_TRUE(written->written);

  session->Undo();
  Sync();
  // Setting the value may have had to create "fields" and the component's object around it. Undo
  // has to remove those as well, or the text would differ from the original.
  EXPECT_EQ(session->level().Text(), original) << "no empty \"fields\" left behind";
  EXPECT_EQ(session->LiveEntry(cannon)->GetComponent<nalo::MovementController>()->desiredSpeed, before);
}

TEST_F(Session, TheInspectorShowsEnumsColoursAndObjectsInsideAnInstance) {
  size_t sun = 0;
  for (size_t i = 0; i < session->level().objects().size(); ++i) {
    // The light is looked up by name, as EntryWithId reads only ids.
    if (session->level().objects()[i].value("name", "") == "Sun") sun = i;
  }
  const auto rows = session->Inspect(sun);
  const nalo::editor::FieldRow* type = Row(rows, "Light", "type");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->kind, engine::FieldKind::Enum);
  EXPECT_NE(std::find(type->choices.begin(), type->choices.end(), "Directional"), type->choices.end());
  const nalo::editor::FieldRow* color = Row(rows, "Light", "color");
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->kind, engine::FieldKind::Colour);

  // The end line's score stack, inside its prefab: an edit goes under "inside" by its path.
  const size_t end = EntryWithId(session->level(), "end-line");
  const nalo::editor::FieldRow* inside = nullptr;
  const auto endRows = session->Inspect(end);
  for (const auto& component : endRows) {
    // Whichever component of the score stack has fields will do, as only the path of the row is
    // checked.
    if (component.objectPath == "Score Stack" && !component.fields.empty()) inside = &component.fields.front();
  }
  ASSERT_NE(inside, nullptr);
  // The path starts at the end line's own entry, so the edit changes this one instance and not the
  // prefab that other levels may share.
  EXPECT_EQ(inside->at.to_string().rfind("/objects/" + std::to_string(end) + "/inside/Score Stack/", 0), 0u)
      << inside->at.to_string();
}

TEST_F(Session, ADragIsOneUndoStepAndMovesTheLiveObjectWithoutARebuild) {
  const size_t gate = EntryWithId(session->level(), "gate-1");
  // The address is kept to show that placing does not rebuild the object: no Sync runs before it
  // is compared below.
  engine::GameObject* live = session->LiveEntry(gate);
  const glm::vec3 start = session->PlacementOf(gate, Placement::Position);
  // Each offset counts from the start and not from the last position, so the drag ends 2 along z,
  // not 3.5. The last argument lets the three moves merge into one command.
  for (float dz : {0.5f, 1.f, 2.f}) session->Place(gate, Placement::Position, start + glm::vec3(0, 0, dz), true);
  EXPECT_EQ(session->LiveEntry(gate), live) << "the same object, moved";
  EXPECT_EQ(live->transform().localPosition(), start + glm::vec3(0, 0, 2));
  // Sealing ends the drag. The next move could merge too, but now becomes a command of its own,
  // which the first Undo below takes back alone.
  session->SealMerging();
  session->Place(gate, Placement::Position, start + glm::vec3(1, 0, 2), true);

  session->Undo();
  Sync();
  EXPECT_EQ(session->PlacementOf(gate, Placement::Position), start + glm::vec3(0, 0, 2));
  session->Undo();
  Sync();
  EXPECT_EQ(session->PlacementOf(gate, Placement::Position), start);
  // Two undos empty the stack: four moves made two commands.
  EXPECT_FALSE(session->commands().canUndo());
}

TEST_F(Session, SavingWritesTheEditsAtomicallyAndReadsBackTheSame) {
  const size_t invader = EntryWithId(session->level(), "invader-1");
  // The pointer spells out the path in the document,
  // /objects/<index>/fields/InvaderBehaviour/invaderHealth, the same form the inspector's rows
  // carry.
  session->SetValue(Pointer("/objects") / invader / "fields" / "InvaderBehaviour" / "invaderHealth", 9, "Health");
  session->AddPrefab("prefabs/game/Gate.prefab.json", {0, 0, 45});
  EXPECT_TRUE(session->hasUnsavedEdits());
  std::string error;
  ASSERT_TRUE(session->Save(error)) << error;
  EXPECT_FALSE(session->hasUnsavedEdits());
  auto reread = nalo::editor::LevelDocument::Read(file, error);
  ASSERT_TRUE(reread) << error;
  // The comparison is with the document in memory, so it covers both edits, the changed health and
  // the added gate.
  EXPECT_EQ(reread->json(), session->level().json());
  EXPECT_EQ(reread->objects()[invader]["fields"]["InvaderBehaviour"]["invaderHealth"], 9);
  session->Undo();
  // Undo steps back past the saved state, so the file and the document differ again.
  EXPECT_TRUE(session->hasUnsavedEdits());

  // A folder that cannot take the file: the message names it and the editor keeps the edits.
  auto blocked = nalo::editor::EditorSession::Open(editor->engine(), file, nullptr, error);
  // A directory already has the name of the target file, so the write cannot succeed.
  std::filesystem::create_directories(folder.Path() / "dir.scene.json");
  // This session is built from a level already in memory, because its own path is a directory with
  // nothing to read.
  nalo::editor::EditorSession elsewhere(editor->engine(), folder.Path() / "dir.scene.json", blocked->level(), nullptr);
  EXPECT_FALSE(elsewhere.Save(error));
  EXPECT_NE(error.find("dir.scene.json"), std::string::npos) << error;
}

TEST_F(Session, APlayTestRunsTheRealLevelFlowAndStoppingLeavesTheLevelAsItWas) {
  const size_t cannon = EntryWithId(session->level(), "cannon");
  // Moves the cannon to z = 2 before play, as one unmerged command. The check for z above 3 then
  // needs it to roll more than one unit, and the checks after StopPlay need this position and not
  // the shipped one.
  session->Place(cannon, Placement::Position, {1, 0, 2}, false);
  // Taken after the edit: stopping returns to the level as edited, not as last saved.
  const std::string edited = session->level().Text();
  std::string error;
  ASSERT_TRUE(session->StartPlay(true, error)) << error;
  PlayFrames(240);
  engine::GameObject* playing = session->LiveEntry(cannon);
  ASSERT_NE(playing, nullptr);
  EXPECT_GT(playing->transform().localPosition().z, 3.f) << "the bot started the level and the cannon rolls";

  session->StopPlay();
  EXPECT_FALSE(session->playing());
  EXPECT_EQ(session->level().Text(), edited);
  // Back at the edited place, although the same entry had rolled on during play.
  EXPECT_EQ(session->LiveEntry(cannon)->transform().localPosition(), glm::vec3(1, 0, 2));
  EXPECT_TRUE(session->Undo()) << "the edits before the play-test are still undoable";
}

TEST_F(Session, WhenThePlayTestMovesOnToAnotherLevelTheEditorNoLongerReachesTheOldObjects) {
  std::string error;
  ASSERT_TRUE(session->StartPlay(false, error)) << error;
  PlayFrames(2);
  ASSERT_TRUE(editor->engine().scenes().LoadSceneNow("level_02", error)) << error;  // as after a win
  PlayFrames(2);
  // The scene the entries were linked to is gone, so an index gives null and not a pointer to a
  // destroyed object.
  EXPECT_EQ(session->LiveEntry(0), nullptr);
  // The GameManager entry has no position of its own: the default, not a destroyed object's.
  EXPECT_EQ(session->PlacementOf(0, Placement::Position), glm::vec3(0));
  session->StopPlay();
  // Stopping brings back the edited level without a call to Sync, and each entry has a live object
  // again.
  ASSERT_NE(session->LiveEntry(0), nullptr);
  EXPECT_EQ(session->link().size(), session->level().objects().size());
}

class RunnerSession : public EditorFixture {
 protected:
  RunnerSession() : EditorFixture("runner_02") {}
};

TEST_F(RunnerSession, TheBotPlaysARunnerLevelInThePlayTestToo) {
  const size_t runner = EntryWithId(session->level(), "runner");
  std::string error;
  ASSERT_TRUE(session->StartPlay(true, error)) << error;
  PlayFrames(240);
  ASSERT_NE(session->LiveEntry(runner), nullptr);
  // Four seconds of play take the runner from z = 0 past 3; the last check finds it back at 0.
  EXPECT_GT(session->LiveEntry(runner)->transform().position().z, 3.f) << "the bot started the run";
  session->StopPlay();
  EXPECT_EQ(session->LiveEntry(runner)->transform().position().z, 0.f);
}

}  // namespace
}  // namespace editor_test
