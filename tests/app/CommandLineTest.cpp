// The `nalo` command as people and scripts use it: its help, a headless run, a designer's
// assets folder, and what a broken scene file does to a run.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct Result {
  int status;
  std::string output;  // stdout and stderr together
};

Result RunNalo(const std::string& arguments) {
  const std::string command = std::string(NALO_BINARY) + " " + arguments + " 2>&1";
  Result result{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

class CommandLine : public ::testing::Test {
 protected:
  std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }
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
  EXPECT_NE(RunNalo("play --help").output.find("--headless"), std::string::npos);
}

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
  std::getline(events, first);
  EXPECT_NE(first.find(R"("type":"initialize")"), std::string::npos) << first;
}

TEST_F(CommandLine, AnotherAssetsFolderIsReadInstead) {
  WriteScene("Designer Level", R"({"objects": [{"name": "only"}]})");
  Result run = RunNalo("play --headless --frames 3 --assets " + Quoted(assets.Path()) + " --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(R"("scene":"Designer Level")"), std::string::npos) << run.output;
}

TEST_F(CommandLine, ASceneThatCannotBeBuiltStopsTheRunWithFilePlaceAndProblem) {
  WriteScene("Broken", R"({"objects": [{"name": "a", "children": 5}]})");
  Result run = RunNalo("play --headless --frames 3 --assets " + Quoted(assets.Path()) + " --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("Broken.scene.json: objects[0].children: expected a list, found an integer"),
            std::string::npos)
      << run.output;
}

TEST_F(CommandLine, AFieldProblemIsLoggedAndTheRunGoesOn) {
  WriteScene("Odd", R"({"objects": [{"name": "a", "components": [{"type": "NoSuchThing"}]}]})");
  Result run = RunNalo("play --headless --frames 3 --assets " + Quoted(assets.Path()) + " --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("objects[0].components[0].type: unknown component type 'NoSuchThing'"), std::string::npos)
      << run.output;
}

TEST_F(CommandLine, AWrongFlagIsRefused) {
  Result run = RunNalo("play --frames -3");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("--frames"), std::string::npos) << run.output;
}

}  // namespace
