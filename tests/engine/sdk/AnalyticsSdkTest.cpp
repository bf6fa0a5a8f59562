/*
 * Checks that each analytics event becomes one JSON line in a file and also reaches every live
 * capture. The fixture points the application's data path at a temporary folder, so the SDK's
 * static calls write there, and puts the old path back afterwards. Further tests cover a file that
 * cannot be written and the move of a full file to the old-file path.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::AnalyticsCapture;
using engine::AnalyticsSdk;
using engine::ProgressionStatus;

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  // parse throws on a malformed line, so a broken file fails the test instead of yielding fewer
  // entries.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class AnalyticsSdkTest : public ::testing::Test {
 protected:
  // The old path is saved in the initialiser list, before the body replaces it. The setting is
  // shared by the whole process, so the destructor has to restore it.
  AnalyticsSdkTest() : previous_(engine::Application::PersistentDataPath()) {
    engine::Application::SetPersistentDataPath(folder_.Path());
  }
  ~AnalyticsSdkTest() override { engine::Application::SetPersistentDataPath(previous_); }

  testing_support::TempDir folder_;
  std::filesystem::path previous_;
};

TEST_F(AnalyticsSdkTest, EveryEventIsOneJsonLineInTheDataFolderAndInEachCapture) {
  // Opened before Initialize, so it sees all four events, while inner sees just the one sent
  // during its scope.
  AnalyticsCapture outer;
  AnalyticsSdk::Initialize();
  {
    AnalyticsCapture inner;
    AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Start, "LEVEL_1_STARTED");
    EXPECT_EQ(inner.events().size(), 1u);
  }
  AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Complete, "level_03", "checkpoint_01", 40);
  AnalyticsSdk::AddDesignEvent("open_menu:menu_shop");

  EXPECT_EQ(AnalyticsSdk::FilePath(), folder_.Path() / "analytics.jsonl");
  const auto lines = ReadLines(AnalyticsSdk::FilePath());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["type"], "initialize");
  EXPECT_EQ(lines[1]["type"], "progression");
  EXPECT_EQ(lines[1]["status"], "start");
  EXPECT_EQ(lines[1]["progression01"], "LEVEL_1_STARTED");
  // Values that were not passed are left out of the line altogether, not written as null.
  EXPECT_FALSE(lines[1].contains("progression02"));
  EXPECT_FALSE(lines[1].contains("score"));
  EXPECT_EQ(lines[2]["status"], "complete");
  EXPECT_EQ(lines[2]["progression02"], "checkpoint_01");
  EXPECT_EQ(lines[2]["score"], 40);
  EXPECT_EQ(lines[3]["type"], "design");
  EXPECT_EQ(lines[3]["eventId"], "open_menu:menu_shop");

  ASSERT_EQ(outer.events().size(), 4u);
  EXPECT_EQ(nlohmann::json::parse(outer.events()[3].jsonLine), lines[3]);
  EXPECT_EQ(outer.Progressions(), (std::vector<std::string>{"LEVEL_1_STARTED", "level_03"}));
  EXPECT_EQ(outer.DesignEvents(), std::vector<std::string>{"open_menu:menu_shop"});
}

TEST_F(AnalyticsSdkTest, AnEventThatCannotBeWrittenIsLoggedAndStillCaptured) {
  std::filesystem::create_directory(AnalyticsSdk::FilePath());  // a folder where the file should be
  engine::LogCapture log;
  AnalyticsCapture capture;
  // The byte 0xff never occurs in valid UTF-8, and nlohmann's default dump throws on it. The event
  // must still yield a line, of which only the readable part is compared.
  AnalyticsSdk::AddDesignEvent("broken\xff");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "could not be written"));
  ASSERT_EQ(capture.events().size(), 1u);
  EXPECT_NE(capture.events()[0].jsonLine.find("broken"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(AnalyticsSdkTest, AFullFileMovesToTheOldFileBeforeTheNextLine) {
  const std::filesystem::path file = AnalyticsSdk::FilePath();
  // Ten bytes below the limit: the next line is longer than that, as its event id alone has 18
  // characters, so it cannot fit.
  const std::string full(AnalyticsSdk::kMaxFileBytes - 10, 'x');
  std::ofstream(file, std::ios::binary) << full;
  std::ofstream(AnalyticsSdk::OldFilePath(), std::ios::binary) << "older still";

  AnalyticsSdk::AddDesignEvent("after_the_rotation");
  std::ifstream old(AnalyticsSdk::OldFilePath(), std::ios::binary);
  // The old file now holds exactly the full one; its earlier text "older still" was replaced, not
  // added to.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), full);
  std::vector<nlohmann::json> lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["eventId"], "after_the_rotation");

  AnalyticsSdk::AddDesignEvent("appended");
  EXPECT_EQ(ReadLines(file).size(), 2u) << "a file with room is appended to";
}

}  // namespace
