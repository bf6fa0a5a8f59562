// The streams in tests/fixtures/nrbf were written by the standard formatter; each has the
// values it holds as JSON beside it.

#include "NrbfTestSupport.h"
#include "app/SaveTool.h"
#include "progression/GallerySaveDataSchema.h"
#include "shop/ShopSaveDataSchema.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace nrbf_test;

namespace {

class FormatterFixture : public testing::TestWithParam<std::string> {};

TEST_P(FormatterFixture, ReadsBackToTheValuesBesideIt) {
  std::ostringstream out, err;
  ASSERT_EQ(nalo::SaveShow(FixturePath(GetParam(), ".dat"), out, err), 0) << err.str();
  // Comparing parsed JSON leaves out key order and white space, so only the values count.
  EXPECT_EQ(nlohmann::json::parse(out.str()), FixtureJson(GetParam()));
  EXPECT_EQ(err.str(), "");
}

TEST_P(FormatterFixture, WritingItsValuesGivesTheFormattersBytesExactly) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.Path() / "written.dat";
  std::istringstream in(ReadBytes(FixturePath(GetParam(), ".json")));
  std::ostringstream err;
  ASSERT_EQ(nalo::SaveWrite(file, in, err), 0) << err.str();
  const std::string ours = ReadBytes(file);
  const std::string theirs = ReadBytes(FixturePath(GetParam(), ".dat"));
  // The form with both ends stops at the end of the shorter string, so streams of different
  // lengths can be compared: if one is a prefix of the other, the offset reported is the shorter
  // length. It only serves the message; the check itself compares the whole strings.
  auto mismatch = std::mismatch(ours.begin(), ours.end(), theirs.begin(), theirs.end());
  EXPECT_EQ(ours, theirs) << "first difference at byte offset " << (mismatch.first - ours.begin());
}

// Every fixture is in the layout the direct way reads; the object graph, which reads any
// layout, must give the same record, null marks included.
TEST_P(FormatterFixture, TheDirectWayAndTheObjectGraphGiveTheSameRecord) {
  // The start of the fixture's name decides which of the two record types is read.
  ExpectReadTheDirectWay(ReadBytes(FixturePath(GetParam(), ".dat")), GetParam().starts_with("shop"));
}

// The fixture's name becomes part of the test's name, so it may hold only letters, digits and
// underscores, as googletest demands.
INSTANTIATE_TEST_SUITE_P(Nrbf, FormatterFixture, testing::ValuesIn(FixtureNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The suite above runs on whatever names it is given, so a lost fixture would simply mean fewer
// tests; the count of 8 turns that into a failure.
TEST(FormatterFixtures, AreAllThere) { EXPECT_EQ(FixtureNames().size(), 8u); }

TEST(FormatterFixtures, ASharedStringReadsIntoEveryPlaceThatRefersToIt) {
  std::string error;
  auto levels = nalo::GallerySaveData::Deserialize(ReadBytes(FixturePath("levels_wrapped_shared_id", ".dat")), error);
  ASSERT_TRUE(levels) << error;
  EXPECT_EQ(levels->activeLevelID, "Level1");
  EXPECT_EQ(levels->passedLevels, (std::vector<std::string>{"Level1", "Level2", "Level3", "Level4", "Level5"}));
  EXPECT_EQ(levels->highscores, (std::vector<int32_t>{10, 20, 30, 40, 50}));  // only _size of the 8 slots

  auto shop = nalo::ShopSaveData::Deserialize(ReadBytes(FixturePath("shop_shared_strings", ".dat")), error);
  ASSERT_TRUE(shop) << error;
  // skin_default stands in three places, the next unlock and both lists, and each must get the
  // full text.
  EXPECT_EQ(shop->nextFreeUnlock, "skin_default");
  EXPECT_EQ(shop->unlockedItems, (std::vector<std::string>{"hat_default", "skin_default"}));
  EXPECT_EQ(shop->equippedItems, shop->unlockedItems);
}

TEST(FormatterFixtures, NullsAndEmptyStringsReadAsTheGameKeepsThem) {
  std::string error;
  auto levels = nalo::GallerySaveData::Deserialize(ReadBytes(FixturePath("levels_null_entries", ".dat")), error);
  auto shop = nalo::ShopSaveData::Deserialize(ReadBytes(FixturePath("shop_null_entries", ".dat")), error);
  ASSERT_TRUE(levels && shop) << error;
  // No entry is dropped or moved: Level2 stays at index 5 of seven, and in the shop's list
  // skin_default stays at index 3 of four.
  EXPECT_EQ(levels->passedLevels, (std::vector<std::string>{"Level1", "", "", "", "", "Level2", ""}));
  EXPECT_EQ(levels->activeLevelID, "");
  EXPECT_EQ(shop->unlockedItems, (std::vector<std::string>{"", "hat_default", "", "skin_default"}));
  EXPECT_EQ(shop->nextFreeUnlock, "");
}

TEST(FormatterFixtures, AFreshStreamIsTheDefaultRecord) {
  std::string error;
  auto levels = nalo::GallerySaveData::Deserialize(ReadBytes(FixturePath("levels_fresh", ".dat")), error);
  auto shop = nalo::ShopSaveData::Deserialize(ReadBytes(FixturePath("shop_fresh", ".dat")), error);
  ASSERT_TRUE(levels && shop) << error;
  EXPECT_EQ(*levels, nalo::GallerySaveData{});
  EXPECT_EQ(*shop, nalo::ShopSaveData{});
}

}  // namespace
