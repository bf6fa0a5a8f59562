// Live round trips against the standard formatter (Mono), both ways.

#include "NrbfTestSupport.h"
#include "app/SaveTool.h"
#include "progression/GallerySaveData.h"
#include "shop/ShopSaveData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

using namespace nrbf_test;

namespace {

// Records that reach the corners of the format: long and multi-byte strings, empty strings,
// extreme numbers, equal strings in several places, and lists long enough for the longest
// kind of null run.
std::vector<nlohmann::json> DemandingRecords() {
  nlohmann::json levels = {{"kind", "levels"},           {"activeLevelIndex", INT32_MIN},
                           {"activeLevelID", "Level_0"}, {"stage", INT32_MAX},
                           {"checkpoint", -1},           {"totalPlayedLevelCount", 513}};
  levels["passedLevels"] = nlohmann::json::array();
  levels["highscores"] = nlohmann::json::array();
  for (int i = 0; i < 513; ++i) {
    levels["passedLevels"].push_back(i % 100 == 7 ? std::string(300, 'x') : "Level_" + std::to_string(i % 200));
    levels["highscores"].push_back(i * 1000003);
  }
  levels["passedLevels"][1] = "";
  levels["passedLevels"][2] = "Niveau é 日本 😀 \t \"quoted\" \\ ";
  nlohmann::json shop = {{"kind", "shop"},
                         {"coins", INT64_MIN},
                         {"unlockedItems", {"hat_default", "hat_default", std::string(20000, 'h')}},
                         {"equippedItems", {"hat_default"}},
                         {"nextFreeUnlock", "hat_default"},
                         {"nextFreeUnlockProgress", INT32_MAX}};
  nlohmann::json richShop = shop;
  richShop["coins"] = INT64_MAX;
  richShop["equippedItems"] = nlohmann::json::array();
  richShop["nextFreeUnlock"] = "";
  // What the game's shop writes after a session: the tabs' defaults unlocked when the catalogue
  // was taken, a purchase and a free unlock, the worn items in the active list's order, and the
  // free unlock's next target with the steps counted so far.
  nlohmann::json gameShop = {{"kind", "shop"},
                             {"coins", 450},
                             {"unlockedItems", {"skin_default", "hat_none", "shield_plain", "skin_coral", "hat_cap"}},
                             {"equippedItems", {"hat_crown", "shield_plain", "skin_coral"}},
                             {"nextFreeUnlock", "shield_dots"},
                             {"nextFreeUnlockProgress", 5}};
  return {levels, shop, richShop, gameShop};
}

std::vector<nlohmann::json> AllRecords() {
  std::vector<nlohmann::json> records = DemandingRecords();
  for (const std::string& stem : FixtureNames()) records.push_back(FixtureJson(stem));
  return records;
}

class Interop : public testing::Test {
 protected:
  void SetUp() override {
    if (!nrbf_test::Interop::Available()) GTEST_SKIP() << "Mono was not found when the build was configured";
  }
  testing_support::TempDir dir_;
};

TEST_F(Interop, TheStandardFormatterReadsWhatOurWriterWrites) {
  const std::filesystem::path file = dir_.Path() / "ours.dat";
  for (const nlohmann::json& record : AllRecords()) {
    std::istringstream in(record.dump());
    std::ostringstream err;
    ASSERT_EQ(nalo::SaveWrite(file, in, err), 0) << err.str();
    std::string output;
    ASSERT_EQ(nrbf_test::Interop::Run("show '" + file.string() + "'", output), 0) << record.dump().substr(0, 200);
    EXPECT_EQ(nlohmann::json::parse(output), record) << output.substr(0, 200);
  }
}

TEST_F(Interop, OurReaderReadsWhatTheStandardFormatterWrites) {
  const std::filesystem::path json = dir_.Path() / "record.json";
  const std::filesystem::path file = dir_.Path() / "theirs.dat";
  for (const nlohmann::json& record : AllRecords()) {
    WriteBytes(json, record.dump());
    std::string output;
    ASSERT_EQ(nrbf_test::Interop::Run("write '" + json.string() + "' '" + file.string() + "'", output), 0)
        << record.dump().substr(0, 200);
    std::ostringstream out, err;
    ASSERT_EQ(nalo::SaveShow(file, out, err), 0) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str()), record) << out.str().substr(0, 200);
  }
}

}  // namespace
