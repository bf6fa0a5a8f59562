// Damaged progress files: every truncation and every single-bit flip of every fixture, read
// both ways (directly and through the object graph).

#include "NrbfTestSupport.h"
#include "progression/GallerySaveDataSchema.h"
#include "serialization/NrbfReader.h"
#include "shop/ShopSaveDataSchema.h"

#include <string_view>
#include <type_traits>

#include <gtest/gtest.h>

using namespace nrbf_test;

namespace {

bool IsShop(const std::string& stem) { return stem.starts_with("shop"); }

template <class Record>
const auto& SchemaOf() {
  if constexpr (std::is_same_v<Record, nalo::ShopSaveData>) {
    return nalo::ShopSaveDataSchema();
  } else {
    return nalo::GallerySaveDataSchema();
  }
}

// The direct way may only take what the object graph takes, and must give the same record.
template <class Record>
void ExpectDirectAgreesWithTheGraph(std::string_view bytes, const std::string& context) {
  Record direct;
  if (!SchemaOf<Record>().ReadDirect(bytes, direct)) return;
  std::string error;
  std::optional<nalo::NrbfGraph> graph = nalo::NrbfReader::Read(bytes, error);
  ASSERT_TRUE(graph) << context << ": the direct way took a stream the reader refuses: " << error;
  std::optional<Record> viaGraph = SchemaOf<Record>().FromGraph(*graph, error);
  ASSERT_TRUE(viaGraph) << context << ": the direct way took a record the graph refuses: " << error;
  EXPECT_EQ(direct, *viaGraph) << context;
}

// Reads `bytes` as the fixture's record. A refusal must say where; an acceptance must give a
// record that writes and reads back to itself.
template <class Record>
void ExpectCleanOutcome(const std::string& bytes, const std::string& context, int& accepted) {
  ExpectDirectAgreesWithTheGraph<Record>(bytes, context);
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
    nalo::GallerySaveData levels;
    nalo::ShopSaveData shop;
    EXPECT_FALSE(nalo::GallerySaveDataSchema().ReadDirect(prefix, levels) ||
                 nalo::ShopSaveDataSchema().ReadDirect(prefix, shop))
        << "first " << length << " bytes";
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
