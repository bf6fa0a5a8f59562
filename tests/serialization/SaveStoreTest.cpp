// Loading and saving the two progress files in the data folder.

#include "NrbfTestSupport.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "progression/GallerySaveData.h"
#include "serialization/ProgressStore.h"
#include "shop/ShopSaveData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using engine::LogLevel;
using namespace nrbf_test;

namespace {

template <class Record>
struct Sample;

template <>
struct Sample<nalo::GallerySaveData> {
  static nalo::GallerySaveData Value() {
    return {.passedLevels = {"Level1", "Level2"},
            .highscores = {12, 30},
            .activeLevelIndex = 2,
            .activeLevelID = "Level3",
            .stage = 0,
            .checkpoint = 2,
            .totalPlayedLevelCount = 2};
  }
  static constexpr const char* kFileName = "levels.dat";
  static constexpr const char* kOtherRecordFixture = "shop_typical";
};

template <>
struct Sample<nalo::ShopSaveData> {
  static nalo::ShopSaveData Value() {
    return {.coins = 300,
            .unlockedItems = {"hat_default", "hat_crown"},
            .equippedItems = {"hat_crown"},
            .nextFreeUnlock = "skin_gold",
            .nextFreeUnlockProgress = 3};
  }
  static constexpr const char* kFileName = "configuration.dat";
  static constexpr const char* kOtherRecordFixture = "levels_progress";
};

template <class Record>
class SaveStore : public testing::Test {
 protected:
  SaveStore() : previous_(engine::Application::PersistentDataPath()) {
    engine::Application::SetPersistentDataPath(folder_.Path());
  }
  ~SaveStore() override { engine::Application::SetPersistentDataPath(previous_); }

  using Store = nalo::ProgressStore<Record>;

  std::filesystem::path File() const { return folder_.Path() / Sample<Record>::kFileName; }

  testing_support::TempDir folder_;
  std::filesystem::path previous_;
};

using Records = testing::Types<nalo::GallerySaveData, nalo::ShopSaveData>;
TYPED_TEST_SUITE(SaveStore, Records);

TYPED_TEST(SaveStore, LivesInTheDataFolderUnderItsOwnName) { EXPECT_EQ(TestFixture::Store::SavePath(), this->File()); }

TYPED_TEST(SaveStore, AMissingFileGivesAFreshRecordSilently) {
  engine::LogCapture log;
  EXPECT_EQ(TestFixture::Store::LoadSettingsInternal(), TypeParam{});
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(std::filesystem::exists(this->File()));
}

TYPED_TEST(SaveStore, ASavedRecordLoadsBackAndLeavesNoTemporaryFile) {
  TestFixture::Store::SaveSettingsInternal(Sample<TypeParam>::Value());
  EXPECT_EQ(TestFixture::Store::LoadSettingsInternal(), Sample<TypeParam>::Value());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(this->folder_.Path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{Sample<TypeParam>::kFileName});
}

TYPED_TEST(SaveStore, ADamagedOrForeignFileGivesAFreshRecordAndOneExceptionUntilTheNextSave) {
  const std::string good = ReadBytes(FixturePath(Sample<TypeParam>::kOtherRecordFixture, ".dat"));
  const std::string damaged[] = {"", "not a stream at all", good, good.substr(0, good.size() / 2)};
  for (const std::string& bytes : damaged) {
    WriteBytes(this->File(), bytes);
    engine::LogCapture log;
    EXPECT_EQ(TestFixture::Store::LoadSettingsInternal(), TypeParam{});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Exception);
    EXPECT_NE(log.lines()[0].text.find(this->File().string()), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(ReadBytes(this->File()), bytes);
  }
  TestFixture::Store::SaveSettingsInternal(Sample<TypeParam>::Value());
  engine::LogCapture log;
  EXPECT_EQ(TestFixture::Store::LoadSettingsInternal(), Sample<TypeParam>::Value());
  EXPECT_TRUE(log.lines().empty());
}

TYPED_TEST(SaveStore, AFailedSaveIsLoggedAndLeavesTheOldFile) {
  // A folder where the file should be: it can be neither read nor replaced.
  std::filesystem::create_directory(this->File());
  engine::LogCapture log;
  TestFixture::Store::SaveSettingsInternal(Sample<TypeParam>::Value());
  EXPECT_EQ(log.Count(LogLevel::Exception), 1);
  EXPECT_TRUE(std::filesystem::is_directory(this->File()));
  EXPECT_EQ(TestFixture::Store::LoadSettingsInternal(), TypeParam{});
  EXPECT_EQ(log.Count(LogLevel::Exception), 2);
}

}  // namespace
