// SIGTERM and SIGINT stop a run at the end of a frame: it leaves as a normal quit does (the end
// line, the player's files in place), says on stderr what stopped it and exits with 128 + the
// signal's number.

#include "NaloProcess.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct StopCase {
  const char* name;
  std::vector<std::string> arguments;  // "{data}" stands for a fresh data folder
  const char* awaited;                 // the stdout line that shows the run under way
  int signal;
  int status;
  const char* message;
};

TEST(StopSignal, EndsTheRunAfterItsFrameSavesAndExitsWith128PlusTheSignal) {
  // --frames bounds a run whose signal went unheard, so that the test ends either way.
  const std::vector<std::string> bot{"play", "--headless", "--autoplay", "--frames", "30000", "--data-dir", "{data}"};
  const StopCase cases[] = {
      {"headless bot, SIGTERM", bot, R"("event":"level_started")", SIGTERM, 143, "stopped by SIGTERM"},
      {"headless bot, SIGINT", bot, R"("event":"level_loaded")", SIGINT, 130, "stopped by SIGINT"},
  };
  for (const StopCase& c : cases) {
    testing_support::TempDir data;
    std::vector<std::string> arguments = c.arguments;
    for (std::string& a : arguments) {
      if (a == "{data}") a = data.Path().string();
    }
    const app_tests::StoppedRun run = app_tests::RunNaloUntil(arguments, c.awaited, c.signal);
    ASSERT_TRUE(run.signalled) << c.name << ": no " << c.awaited << " in\n" << run.out << run.err;
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << "\n" << run.err;
    const size_t end = run.out.find(R"({"event":"end")");
    ASSERT_NE(end, std::string::npos) << c.name << ": the loop did not end\n" << run.out;
    const nlohmann::json endLine = nlohmann::json::parse(run.out.substr(end, run.out.find('\n', end) - end), nullptr, false);
    EXPECT_LT(endLine.value("frames", 30000), 30000) << c.name << ": the run went on to its --frames";
    // What the game keeps is whole: the stored preferences read back and the progress is there.
    std::ifstream prefs(data.Path() / "prefs.json");
    EXPECT_FALSE(nlohmann::json::parse(prefs, nullptr, false).is_discarded()) << c.name;
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "levels.dat")) << c.name;
  }
}

TEST(StopSignal, StopsTheScreenshotsCommandAfterThePicturesWrittenSoFar) {
  testing_support::TempDir out;
  const app_tests::StoppedRun run =
      app_tests::RunNaloUntil({"screenshots", "--out", out.Path().string()}, R"("event":"screenshot")", SIGTERM);
  ASSERT_TRUE(run.signalled) << run.out << run.err;
  EXPECT_EQ(run.status, 143) << run.err;
  EXPECT_NE(run.err.find("stopped by SIGTERM"), std::string::npos) << run.err;
  EXPECT_TRUE(std::filesystem::exists(out.Path() / "main-menu.png"));
  EXPECT_FALSE(std::filesystem::exists(out.Path() / "dialog.png")) << "the run went on to its last picture";
}

}  // namespace
