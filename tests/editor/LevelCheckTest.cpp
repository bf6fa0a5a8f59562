// The level check on every shipped level (none has a problem) and on a table of broken ones,
// each naming its problem; `nalo check` prints the same lines and exits 1.

#include "EditorFixture.h"

#include "editor/EditorCommands.h"
#include "editor/LevelCheck.h"

#include <cstdio>
#include <functional>
#include <sstream>
#include <sys/wait.h>

namespace editor_test {
namespace {

using nalo::editor::Document;
using nalo::editor::LevelDocument;

// Keeps an editor running while a level is checked, although CheckLevel is handed only the
// document and a name. With boot off and a manual clock, no session is opened here.
class LevelCheck : public ::testing::Test {
 protected:
  LevelCheck() {
    std::string error;
    editor = nalo::editor::EditorEngine::Start({.assets = NALO_TEST_ASSETS_DIR, .manualClock = true, .boot = false}, error);
    EXPECT_TRUE(editor) << error;
  }
  std::unique_ptr<nalo::editor::EditorEngine> editor;
};

// Returns a reference into the level, so an assignment through it changes the document. There is
// no entry to refer to for an unknown id, so it throws, and the test framework reports that as a
// failure.
Document& Entry(LevelDocument& level, const std::string& id) {
  for (Document& entry : level.objects()) {
    if (entry.value("id", "") == id) return entry;
  }
  throw std::runtime_error("no entry " + id);
}

TEST_F(LevelCheck, EveryShippedLevelPasses) {
  int levels = 0;
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(NALO_TEST_ASSETS_DIR) / "scenes")) {
    const std::string name = file.path().filename().string();
    // Only names with these three beginnings are checked; other files in the folder, such as the
    // scene list, are passed over.
    if (name.rfind("level_", 0) != 0 && name.rfind("runner_", 0) != 0 && name.rfind("track_", 0) != 0) continue;
    ++levels;
    std::string error;
    auto level = LevelDocument::Read(file.path(), error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(nalo::editor::CheckLevel(*level, name), std::vector<std::string>{}) << name;
  }
  // Without a lower bound, a folder in which no name matched would pass with nothing checked.
  EXPECT_GE(levels, 10);
}

TEST_F(LevelCheck, EachBrokenLevelNamesItsProblem) {
  // Each case breaks one thing in a level that otherwise passes. The level comes last with a
  // default, so only the runner cases have to name theirs.
  const struct {
    const char* what;
    std::function<void(LevelDocument&)> breakIt;
    const char* expected;
    const char* level = "level_01";
  } cases[] = {
      {"no end line",
       [](LevelDocument& l) {
         auto& objects = l.objects();
         for (size_t i = 0; i < objects.size(); ++i) {
           if (objects[i].value("id", "") == "end-line") objects.erase(i);
         }
       },
       "there is no end line"},
      {"an invader with 0 health",
       [](LevelDocument& l) { Entry(l, "invader-1")["fields"]["InvaderBehaviour"]["invaderHealth"] = 0; },
       "'invader-1': an invader with 0 health can never be shot down"},
      {"a gate whose doors overlap",
       [](LevelDocument& l) {
         // The gate gets a further door at x = -3 through its children. It overlaps the left door
         // that the prefab already has, and the message names both.
         Entry(l, "gate-1")["children"] = Document::array({{{"prefab", "prefabs/game/DowngradeDoor.prefab.json"},
                                                            {"name", "Extra Door"}, {"position", {-3, 0, 0}}}});
       },
       "'gate-1': the gate's doors 'Left Door' and 'Extra Door' overlap"},
      {"an obstacle off the road",
       [](LevelDocument& l) { Entry(l, "obstacle-1")["position"] = {6, 0, 22}; },
       "'obstacle-1': the obstacle is off the road"},
      {"an invader past the road's end",
       [](LevelDocument& l) { Entry(l, "invader-1")["position"] = {0, 0, 120}; },
       "'invader-1': the invader is off the road"},
      {"a missing prefab",
       [](LevelDocument& l) { Entry(l, "gate-1")["prefab"] = "prefabs/game/Gaet.prefab.json"; },
       "].prefab: no prefab 'prefabs/game/Gaet.prefab.json'"},
      {"a field naming a missing prefab",
       [](LevelDocument& l) { Entry(l, "systems")["fields"]["Anything"]["ballPrefab"] = {{"prefab", "prefabs/None.prefab.json"}}; },
       "].fields.Anything.ballPrefab: no prefab 'prefabs/None.prefab.json'"},
      {"a runner level without its finish line",
       [](LevelDocument& l) {
         auto& objects = l.objects();
         for (size_t i = 0; i < objects.size(); ++i) {
           if (objects[i].value("id", "") == "finish") objects.erase(i);
         }
       },
       "there is no finish line", "runner_02"},
      {"a pick-up beside the road",
       [](LevelDocument& l) { Entry(l, "gold-4")["position"] = {-3.5, 0, 21}; },
       "'gold-4': the pick-up is off the road", "runner_02"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Read afresh for each case, so one break does not carry over into the next; the change stays
    // in memory and the shipped file is not written.
    auto level = LevelDocument::Read(ShippedLevel(c.level), error);
    ASSERT_TRUE(level) << error;
    c.breakIt(*level);
    const std::vector<std::string> problems = nalo::editor::CheckLevel(*level, c.level);
    // Exactly one problem: the break must be found and must not set off a second message. The
    // assertion also stops the test before front() is called on an empty list.
    ASSERT_EQ(problems.size(), 1u) << c.what << ": " << ::testing::PrintToString(problems);
    // A search and not an equality, since a message may begin with the entry's index, as in
    // "objects[3]...", which depends on the level.
    EXPECT_NE(problems.front().find(c.expected), std::string::npos) << c.what << ": " << problems.front();
  }
}

// Runs the program through the shell and adds what it prints to output, with errors merged into
// the same stream. Returns the exit code, or -1 if the program did not exit normally, for instance
// when a signal ended it.
int RunNalo(const std::string& arguments, std::string& output) {
  FILE* pipe = popen((std::string(NALO_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // pclose gives a wait status and not the exit code itself, so the macros below have to unpack
  // it.
  const int raw = pclose(pipe);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(CheckCommand, PrintsOneLinePerProblemAndExitsOneAndPassesAShippedLevel) {
  testing_support::TempDir folder;
  std::string error;
  auto level = LevelDocument::Read(ShippedLevel("level_02"), error);
  ASSERT_TRUE(level) << error;
  for (Document& entry : level->objects()) {
    // Every invader placed from this prefab gets 0 health, so the number of lines printed depends
    // on the level and is not fixed here.
    if (entry.value("prefab", "") == "prefabs/game/Invader.prefab.json") entry["fields"]["InvaderBehaviour"]["invaderHealth"] = 0;
  }
  const auto file = folder.Path() / "broken.scene.json";
  ASSERT_TRUE(level->Write(file, error)) << error;

  std::string output;
  // The quotes keep a path with spaces together as one argument for the shell.
  EXPECT_EQ(RunNalo("check '" + file.string() + "'", output), 1);
  std::istringstream lines(output);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_EQ(line.rfind(file.string() + ": objects[", 0), 0u) << line;
    EXPECT_NE(line.find("an invader with 0 health"), std::string::npos) << line;
  }
  // With no output at all the loop above would have checked nothing.
  EXPECT_GE(count, 1);

  std::string passed;
  EXPECT_EQ(RunNalo("check level_02", passed), 0) << passed;
  // A level that passes prints nothing, neither as output nor as an error.
  EXPECT_EQ(passed, "");
  std::string missing;
  // A file that cannot be read exits with 2, which sets it apart from a level with problems.
  EXPECT_EQ(RunNalo("check '" + (folder.Path() / "none.scene.json").string() + "'", missing), 2) << missing;
}

}  // namespace
}  // namespace editor_test
