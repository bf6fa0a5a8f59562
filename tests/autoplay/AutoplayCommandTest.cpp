// `nalo play --headless --autoplay` as scripts read it: one JSON line per level event on
// stdout, the outcome with its level, result, balls caught and coins shown, then the end; and
// a level that can never end, given up after --level-timeout.

#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace {

// `nalo ARGUMENTS` with its standard error sent to `errorTo`: what it printed, and its status.
std::string RunNalo(const std::string& arguments, const char* errorTo, int* status) {
  const std::string command = std::string(NALO_BINARY) + " " + arguments + " 2>" + errorTo;
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int raw = pclose(pipe);
    if (status != nullptr) *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  return output;
}

std::vector<nlohmann::json> RunLines(const std::string& arguments, int* status = nullptr) {
  const std::string output = RunNalo(arguments, "/dev/null", status);
  std::vector<nlohmann::json> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << "not a JSON line: " << line;
    if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
  }
  return lines;
}

TEST(AutoplayCommand, APlayedLevelPrintsItsEventsAndOutcomeAsJsonLinesAndEnds) {
  testing_support::TempDir data;
  const auto lines = RunLines("play --headless --autoplay --levels 1 --seed 3 --data-dir '" + data.Path().string() + "'");
  std::vector<std::string> events;
  for (const auto& line : lines) events.push_back(line.value("event", ""));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(events.front(), "level_loaded");
  EXPECT_EQ(lines.front()["level"], "level_01");
  EXPECT_NE(std::find(events.begin(), events.end(), "level_started"), events.end());

  const auto outcome = std::find(events.begin(), events.end(), "outcome");
  ASSERT_NE(outcome, events.end());
  const nlohmann::json& line = lines[static_cast<size_t>(outcome - events.begin())];
  EXPECT_EQ(line["level"], "level_01");
  EXPECT_EQ(line["result"], "win");
  EXPECT_GT(line["balls_caught"].get<int>(), 0);
  EXPECT_EQ(line["coins_shown"].get<int>(), 20 * line["balls_caught"].get<int>());
  // The run ends after the outcome, once the next level is on its way (the progress is saved).
  EXPECT_EQ(events.back(), "end");
  EXPECT_EQ(lines.back()["scene"], "level_02");
}

// The bot's flag: a player it does not know, and the flag where no bot steers, are refused with
// status 2 and a reason, before anything runs.
TEST(AutoplayCommand, TheBotFlagRefusesAnUnknownPlayerAndAPlayWithoutASteeringBot) {
  struct Case {
    const char* arguments;
    const char* reason;
  };
  for (const Case& c : {Case{"--autoplay --bot fast", "fast"}, Case{"--bot average", "is for the bot"},
                        Case{"--autoplay-no-steer --bot average", "never steers"}}) {
    int status = -1;
    const std::string output = RunNalo(std::string("play --headless --frames 1 ") + c.arguments, "&1", &status);
    EXPECT_EQ(status, 2) << c.arguments << ": " << output;
    EXPECT_NE(output.find("--bot"), std::string::npos) << c.arguments << ": " << output;
    EXPECT_NE(output.find(c.reason), std::string::npos) << c.arguments << ": " << output;
  }
}

// A cannon that never moves, on a track with no end line and no kill zone: its balls roll off
// and fall for ever, so the level has no way to be won or lost.
constexpr const char* kEndlessLevel = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"prefab": "prefabs/game/GameSystems.prefab.json"},
  {"prefab": "prefabs/game/GameCamera.prefab.json", "fields": {"FollowCamera": {"target": {"ref": "cannon"}}}},
  {"prefab": "prefabs/game/Track.prefab.json", "position": [0, -0.5, 10], "scale": [8, 1, 30]},
  {"prefab": "prefabs/game/Cannon.prefab.json", "id": "cannon", "fields": {"MovementController": {"desiredSpeed": 0}}}
]})";

TEST(AutoplayCommand, ALevelThatCannotEndIsGivenUpAfterTheLevelTimeoutWithStatus3) {
  testing_support::TempDir assets;
  testing_support::TempDir data;
  std::filesystem::copy(NALO_TEST_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
  std::ofstream(assets.Path() / "scenes" / "level_01.scene.json") << kEndlessLevel;

  int status = -1;
  const auto lines = RunLines("play --headless --autoplay --level-timeout 3 --frames 5000 --assets '" +
                                  assets.Path().string() + "' --data-dir '" + data.Path().string() + "'",
                              &status);
  EXPECT_EQ(status, 3);
  const auto outcome =
      std::find_if(lines.begin(), lines.end(), [](const nlohmann::json& l) { return l.value("event", "") == "outcome"; });
  ASSERT_NE(outcome, lines.end());
  EXPECT_EQ((*outcome)["level"], "level_01");
  EXPECT_EQ((*outcome)["result"], "timeout");
  // Given up at 3 s of game time from the level's load, not at the end of --frames.
  EXPECT_LT((*outcome)["frame"].get<int>(), 60 * 4);
  EXPECT_EQ(lines.back().value("event", ""), "end");
}

}  // namespace
