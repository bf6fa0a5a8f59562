// `nalo play --headless --autoplay` as scripts read it: one JSON line per level event on
// stdout, the outcome with its level, result, balls caught and coins shown, then the end.

#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<nlohmann::json> RunLines(const std::string& arguments) {
  const std::string command = std::string(NALO_BINARY) + " " + arguments + " 2>/dev/null";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
  }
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

}  // namespace
