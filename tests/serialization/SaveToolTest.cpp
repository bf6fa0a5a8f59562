// `nalo save show` and `nalo save write`.

#include "NrbfTestSupport.h"
#include "app/SaveTool.h"
#include "progression/GallerySaveData.h"
#include "shop/ShopSaveData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace nrbf_test;

namespace {

// Result of one command run: its exit code, then what it printed to each stream. The error text
// doubles as the message of failed assertions. `out` stays empty for a write, since SaveWrite is
// given no output stream.
struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

// Runs the command in process, with string streams in place of the console, so that a test can
// check the JSON and the error text apart from each other.
ToolRun Show(const std::filesystem::path& file) {
  std::ostringstream out, err;
  int code = nalo::SaveShow(file, out, err);
  return {code, out.str(), err.str()};
}

// Takes the input as raw text, not as a JSON object, so that a test can also pass text that does
// not parse.
ToolRun Write(const std::filesystem::path& file, const std::string& json) {
  std::istringstream in(json);
  std::ostringstream err;
  int code = nalo::SaveWrite(file, in, err);
  return {code, "", err.str()};
}

// Two round trips for each record: JSON to file and back to JSON, then file bytes to the game's
// record and back to bytes.
TEST(SaveTool, WriteThenShowGivesBackTheSameObject) {
  testing_support::TempDir dir;
  // The values sit on the edges of their types: 2147483647 and -2147483648 for 32-bit fields,
  // INT64_MAX for coins. An empty list has to be spelled json::array(), because empty braces would
  // make a JSON null.
  const nlohmann::json records[] = {
      {{"kind", "levels"},
       {"passedLevels", {"Ünïcode", "", "Level \"2\"\n"}},
       {"highscores", {-1, 2147483647, 0}},
       {"activeLevelIndex", -5},
       {"activeLevelID", "日本"},
       {"stage", 3},
       {"checkpoint", 1},
       {"totalPlayedLevelCount", 99}},
      {{"kind", "shop"},
       {"coins", INT64_MAX},
       {"unlockedItems", {"a", "b"}},
       {"equippedItems", nlohmann::json::array()},
       {"nextFreeUnlock", nullptr},
       {"nextFreeUnlockProgress", -2147483648}},
      // Nulls inside lists, in runs and next to empty strings; an empty and a null string.
      {{"kind", "levels"},
       {"passedLevels", {nullptr, "", "a", nullptr, nullptr, "", nullptr}},
       {"highscores", {1, 2, 3, 4, 5, 6, 7}},
       {"activeLevelIndex", 0},
       {"activeLevelID", ""},
       {"stage", 0},
       {"checkpoint", 0},
       {"totalPlayedLevelCount", 0}},
      {{"kind", "levels"},
       {"passedLevels", {nullptr}},
       {"highscores", {0}},
       {"activeLevelIndex", 0},
       {"activeLevelID", nullptr},
       {"stage", 0},
       {"checkpoint", 0},
       {"totalPlayedLevelCount", 0}},
      {{"kind", "shop"},
       {"coins", 0},
       {"unlockedItems", {nullptr, nullptr}},
       {"equippedItems", {"", nullptr, "hat"}},
       {"nextFreeUnlock", ""},
       {"nextFreeUnlockProgress", 0}},
  };
  // Every record goes to the same save.dat, so each write after the first also replaces an
  // existing file, sometimes one of the other kind.
  for (const nlohmann::json& record : records) {
    SCOPED_TRACE(record.dump());
    ToolRun write = Write(dir.Path() / "save.dat", record.dump());
    ASSERT_EQ(write.code, 0) << write.err;
    ToolRun show = Show(dir.Path() / "save.dat");
    ASSERT_EQ(show.code, 0) << show.err;
    // Compares parsed values, so the spacing and key order of the printed text do not matter.
    EXPECT_EQ(nlohmann::json::parse(show.out), record);
    // The stream read into the game's record and written again is the same stream.
    const std::string bytes = ReadBytes(dir.Path() / "save.dat");
    std::string again, error;
    // The kind picks the class that reads the bytes. In both branches the result is tested before
    // it is used, so a failed read ends the test with its error instead of a null access.
    if (record["kind"] == "levels") {
      auto levels = nalo::GallerySaveData::Deserialize(bytes, error);
      ASSERT_TRUE(levels && levels->Serialize(again, error)) << error;
    } else {
      auto shop = nalo::ShopSaveData::Deserialize(bytes, error);
      ASSERT_TRUE(shop && shop->Serialize(again, error)) << error;
    }
    // Stricter than the JSON comparison above: two streams can hold equal values and still differ
    // in how, say, a run of nulls is stored.
    EXPECT_EQ(again, bytes);
  }
}

TEST(SaveTool, ShowRefusesWhatIsNoProgressFileAndSaysWhy) {
  testing_support::TempDir dir;
  const std::string good = ReadBytes(FixturePath("levels_progress", ".dat"));
  // The expected message names offset 551, not the cut at 600: the error points to where the
  // reader stood when too few bytes were left for what it wanted.
  WriteBytes(dir.Path() / "truncated.dat", good.substr(0, 600));
  // A complete NRBF stream whose root is a string object (record type 6, id 1) followed by the end
  // record (11). It parses, so the refusal must come from the check of the root's type.
  WriteBytes(dir.Path() / "foreign.dat", StreamBuilder().Header().U8(6).I32(1).Lps("just text").U8(11).Bytes());
  std::filesystem::create_directory(dir.Path() / "folder.dat");
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"missing.dat", "No such file or directory"},
      {"folder.dat", "is a directory"},
      {"truncated.dat", "bytes are left, at byte offset 551"},
      {"foreign.dat", "the root object is not a class"},
  };
  for (const Case& c : cases) {
    ToolRun show = Show(dir.Path() / c.file);
    EXPECT_EQ(show.code, 1) << c.file;
    // A refused file must leave the output empty, so that a caller who pipes it never gets part of
    // a record.
    EXPECT_EQ(show.out, "") << c.file;
    EXPECT_NE(show.err.find(c.file), std::string::npos) << show.err;
    EXPECT_NE(show.err.find(c.message), std::string::npos) << show.err;
  }
}

TEST(SaveTool, ShowReadsTheBackupAndTheDamagedCopiesThatWriteKeeps) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.Path() / "levels.dat";
  nlohmann::json first = FixtureJson("levels_progress");
  first["kind"] = "levels";
  // The two records differ only in the stage, which is what tells the backup from the current
  // file.
  nlohmann::json second = first;
  second["stage"] = 7;
  ASSERT_EQ(Write(file, first.dump()).code, 0);
  ASSERT_EQ(Write(file, second.dump()).code, 0);
  // The suffix follows the full name, giving levels.dat.bak. The second write put the first record
  // there.
  ToolRun backup = Show(file.string() + ".bak");
  ASSERT_EQ(backup.code, 0) << backup.err;
  EXPECT_EQ(nlohmann::json::parse(backup.out), first);

  const std::string good = ReadBytes(file);
  // One missing byte at the end is enough to make the file unreadable. The next write still
  // succeeds and keeps the broken file as levels.dat.damaged-1.
  WriteBytes(file, good.substr(0, good.size() - 1));
  ASSERT_EQ(Write(file, first.dump()).code, 0);
  ToolRun damaged = Show(file.string() + ".damaged-1");
  EXPECT_EQ(damaged.code, 1);
  EXPECT_NE(damaged.err.find("levels.dat.damaged-1' is damaged"), std::string::npos) << damaged.err;
}

// If write and show had different size limits, one could produce a file that the other refuses.
TEST(SaveTool, WriteTakesWhatTheReaderTakes) {
  // A thousand copies of a thousand-character id: a small stream, a megabyte once read.
  testing_support::TempDir dir;
  nlohmann::json levels = FixtureJson("levels_progress");
  levels["kind"] = "levels";
  levels["passedLevels"] = std::vector<std::string>(1000, std::string(1000, 'L'));
  ToolRun write = Write(dir.Path() / "levels.dat", levels.dump());
  ASSERT_EQ(write.code, 0) << write.err;
  ToolRun show = Show(dir.Path() / "levels.dat");
  ASSERT_EQ(show.code, 0) << show.err;
  EXPECT_EQ(nlohmann::json::parse(show.out), levels);
}

TEST(SaveTool, WriteRefusesMalformedInputAndLeavesTheFileAsItWas) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.Path() / "configuration.dat";
  const std::string before = "the old file";
  // These bytes are no valid save, so any write that got through would change them.
  WriteBytes(file, before);
  nlohmann::json shop = FixtureJson("shop_typical");
  // Changes or adds one key in a fresh copy of the valid record, so each case has a single reason
  // to be refused.
  auto with = [&](const char* key, const nlohmann::json& value) {
    nlohmann::json changed = shop;
    changed[key] = value;
    return changed.dump();
  };
  nlohmann::json missing = shop;
  missing.erase("coins");
  struct Case {
    std::string json;
    const char* message;
  } cases[] = {
      {"{\"kind\": \"shop\",", "not valid JSON"},
      {"[1, 2]", "must be a JSON object with a \"kind\""},
      {with("kind", "settings"), "\"kind\" is \"settings\""},
      {missing.dump(), "field 'coins' is missing"},
      {with("coin", 5), "field 'coin' is not a field of this record"},
      {with("coins", 1.5), "field 'coins' must be an integer"},
      {with("coins", 18446744073709551615u), "field 'coins' must be an integer"},
      {with("nextFreeUnlockProgress", 2147483648), "field 'nextFreeUnlockProgress' must be an integer"},
      {with("unlockedItems", {"a", 1}), "field 'unlockedItems' must be an array of strings"},
      {with("nextFreeUnlock", 7), "field 'nextFreeUnlock' must be a string or null"},
  };
  // The numbers lie just outside their fields: 18446744073709551615 does not fit a signed 64-bit
  // integer, and 2147483648 is one above the 32-bit maximum. The key 'coin' is added beside a
  // valid 'coins', so only a check for unknown keys can catch it.
  for (const Case& c : cases) {
    ToolRun write = Write(file, c.json);
    EXPECT_EQ(write.code, 1) << c.json;
    EXPECT_NE(write.err.find(c.message), std::string::npos) << c.json << " -> " << write.err;
  }
  nlohmann::json levels = FixtureJson("levels_progress");
  // One below the 32-bit minimum, placed second so that a check of the first element alone would
  // miss it.
  levels["highscores"] = {1, -2147483649};
  ToolRun write = Write(file, levels.dump());
  EXPECT_EQ(write.code, 1);
  EXPECT_NE(write.err.find("field 'highscores' must be an array of 32-bit integers"), std::string::npos) << write.err;
  // Covers all eleven refused writes at once, since they share this file.
  EXPECT_EQ(ReadBytes(file), before);
}

TEST(SaveTool, WriteIntoAMissingFolderFailsWithoutCreatingIt) {
  testing_support::TempDir dir;
  ToolRun write = Write(dir.Path() / "absent" / "levels.dat", FixtureJson("levels_fresh").dump());
  EXPECT_EQ(write.code, 1);
  EXPECT_NE(write.err.find("absent"), std::string::npos) << write.err;
  // Looks for the folder itself, so a folder created before the failure would be noticed too.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "absent"));
}

}  // namespace
