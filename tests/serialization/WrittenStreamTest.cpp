// tests/serialization/written holds streams our own writer wrote, each beside the JSON of the
// values it holds: records with every field set, and the shapes the formatter's fixtures do not
// reach (lists long enough for both kinds of null run, one empty list of two, a stored empty
// string). Writing those values again must give the same bytes, so that no change to the codec
// alters what the player's files hold.

#include "NrbfTestSupport.h"
#include "app/SaveTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace nrbf_test;

namespace {

const std::filesystem::path kWritten = NALO_WRITTEN_STREAMS_DIR;

std::vector<std::string> WrittenStreamNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kWritten)) {
    if (entry.path().extension() == ".dat") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class WrittenStream : public testing::TestWithParam<std::string> {
 protected:
  std::filesystem::path Path(std::string_view extension) const { return kWritten / (GetParam() + std::string(extension)); }
};

TEST_P(WrittenStream, WritingItsValuesGivesTheSameBytes) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.Path() / "written.dat";
  std::istringstream in(ReadBytes(Path(".json")));
  std::ostringstream err;
  ASSERT_EQ(nalo::SaveWrite(file, in, err), 0) << err.str();
  const std::string now = ReadBytes(file);
  const std::string before = ReadBytes(Path(".dat"));
  auto mismatch = std::mismatch(now.begin(), now.end(), before.begin(), before.end());
  EXPECT_EQ(now, before) << "first difference at byte offset " << (mismatch.first - now.begin());
}

TEST_P(WrittenStream, ReadsBackToTheValuesBesideIt) {
  std::ostringstream out, err;
  ASSERT_EQ(nalo::SaveShow(Path(".dat"), out, err), 0) << err.str();
  EXPECT_EQ(nlohmann::json::parse(out.str()), nlohmann::json::parse(ReadBytes(Path(".json"))));
}

// Our own streams take the direct way too: long lists with strings past the first 64 ids, null
// runs of both kinds, a shared empty array, a stored empty string.
TEST_P(WrittenStream, TheDirectWayAndTheObjectGraphGiveTheSameRecord) {
  ExpectReadTheDirectWay(ReadBytes(Path(".dat")), GetParam().starts_with("shop"));
}

INSTANTIATE_TEST_SUITE_P(Nrbf, WrittenStream, testing::ValuesIn(WrittenStreamNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
