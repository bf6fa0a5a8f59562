// Damaged progress files: every truncation and every single-bit flip of every fixture.

#include "NrbfTestSupport.h"
#include "progression/GallerySaveData.h"
#include "serialization/NrbfReader.h"
#include "shop/ShopSaveData.h"

#include <gtest/gtest.h>

using namespace nrbf_test;

namespace {

bool IsShop(const std::string& stem) { return stem.starts_with("shop"); }

// Reads `bytes` as the fixture's record. A refusal must say where; an acceptance must give a
// record that writes and reads back to itself.
template <class Record>
void ExpectCleanOutcome(const std::string& bytes, const std::string& context, int& accepted) {
  std::string error;
  std::optional<Record> record = Record::Deserialize(bytes, error);
  if (!record) {
    EXPECT_NE(error.find("at byte offset"), std::string::npos) << context << ": " << error;
    return;
  }
  ++accepted;
  std::string again;
  ASSERT_TRUE(record->Serialize(again, error)) << context << ": " << error;
  std::optional<Record> reread = Record::Deserialize(again, error);
  ASSERT_TRUE(reread) << context << ": " << error;
  EXPECT_EQ(*reread, *record) << context;
}

class DamagedFixture : public testing::TestWithParam<std::string> {};

TEST_P(DamagedFixture, EveryTruncationIsRefusedSayingWhere) {
  const std::string bytes = ReadBytes(FixturePath(GetParam(), ".dat"));
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    std::string error;
    std::string_view prefix(bytes.data(), length);
    EXPECT_FALSE(nalo::NrbfReader::Read(prefix, error)) << "first " << length << " bytes";
    EXPECT_NE(error.find("at byte offset"), std::string::npos) << length << ": " << error;
  }
}

TEST_P(DamagedFixture, EveryBitFlipIsRefusedCleanlyOrReadsToAStableRecord) {
  const std::string bytes = ReadBytes(FixturePath(GetParam(), ".dat"));
  int accepted = 0;
  for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = bytes;
      damaged[offset] = static_cast<char>(damaged[offset] ^ (1 << bit));
      const std::string context = "bit " + std::to_string(bit) + " at byte offset " + std::to_string(offset);
      if (IsShop(GetParam())) {
        ExpectCleanOutcome<nalo::ShopSaveData>(damaged, context, accepted);
      } else {
        ExpectCleanOutcome<nalo::GallerySaveData>(damaged, context, accepted);
      }
    }
  }
  // Flips inside numbers and text still read, flips in the structure do not: both happen.
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, static_cast<int>(bytes.size()) * 8);
}

INSTANTIATE_TEST_SUITE_P(Nrbf, DamagedFixture, testing::ValuesIn(FixtureNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
