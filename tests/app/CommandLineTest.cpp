// The `nalo` command as people and scripts use it: its help, a headless run, a designer's
// assets folder, and what a broken scene file does to a run. Its flags: FlagsTest.cpp.

#include "NaloProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using app_tests::Result;
using app_tests::RunNalo;

// Gives each test its own assets and data folders, so a run neither finds progress left by another
// test nor writes into the assets it reads.
class CommandLine : public ::testing::Test {
 protected:
  // The single quotes keep a path with spaces as one shell argument; the path itself must not
  // contain a single quote.
  std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }
  // Writes a scene list with this one name and the scene file it refers to, so the scene is also
  // the first and the one a run boots. The name goes into the JSON unescaped and must hold no
  // quotes or backslashes.
  void WriteScene(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(assets.Path() / "scenes");
    std::ofstream(assets.Path() / "scenes" / "scenes.json") << R"({"scenes": [")" + name + R"("]})";
    std::ofstream(assets.Path() / "scenes" / (name + ".scene.json")) << text;
  }
  testing_support::TempDir assets;
  testing_support::TempDir data;
};

TEST_F(CommandLine, HelpListsTheCommands) {
  Result help = RunNalo("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("play"), std::string::npos);
  EXPECT_NE(help.output.find("save"), std::string::npos);
  const std::string playHelp = RunNalo("play --help").output;
  // Looks for single words rather than the full text, so the help can be reworded as long as these
  // stay.
  for (const char* part : {"--headless", "--level-timeout", "Exit status", "143"}) {
    EXPECT_NE(playHelp.find(part), std::string::npos) << part << " is not in:\n" << playHelp;
  }
}

// No assets folder is given, so this run uses the default one.
TEST_F(CommandLine, AHeadlessRunBootsTheFirstSceneAndEndsAfterItsFrames) {
  Result run = RunNalo("play --headless --frames 10 --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(R"("event":"end","frames":10)"), std::string::npos) << run.output;
}

TEST_F(CommandLine, AHeadlessRunOfTheGameLeavesTheProgressAndTheStartUpEvents) {
  Result run = RunNalo("play --headless --seconds 5 --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "levels.dat"));
  std::ifstream events(data.Path() / "analytics.jsonl");
  std::string first;
  // Only the first line is read: the initialize event has to come before all others.
  std::getline(events, first);
  EXPECT_NE(first.find(R"("type":"initialize")"), std::string::npos) << first;
}

TEST_F(CommandLine, AnotherAssetsFolderIsReadInstead) {
  WriteScene("Designer Level", R"({"objects": [{"name": "only"}]})");
  Result run = RunNalo("play --headless --frames 3 --assets " + Quoted(assets.Path()) + " --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(R"("scene":"Designer Level")"), std::string::npos) << run.output;
}

// A number where the list of children belongs leaves no scene to build, so the run ends with
// status 2. The message must give the file, the path to the value inside it, and both the expected
// and the found kind.
TEST_F(CommandLine, ASceneThatCannotBeBuiltStopsTheRunWithFilePlaceAndProblem) {
  WriteScene("Broken", R"({"objects": [{"name": "a", "children": 5}]})");
  Result run = RunNalo("play --headless --frames 3 --assets " + Quoted(assets.Path()) + " --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("Broken.scene.json: objects[0].children: expected a list, found an integer"),
            std::string::npos)
      << run.output;
}

// The counterpart of the broken scene: the lists are well formed and only a component's type is
// unknown, so the problem is reported with its path while the run still ends with status 0.
TEST_F(CommandLine, AFieldProblemIsLoggedAndTheRunGoesOn) {
  WriteScene("Odd", R"({"objects": [{"name": "a", "components": [{"type": "NoSuchThing"}]}]})");
  Result run = RunNalo("play --headless --frames 3 --assets " + Quoted(assets.Path()) + " --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("objects[0].components[0].type: unknown component type 'NoSuchThing'"), std::string::npos)
      << run.output;
}

}  // namespace
