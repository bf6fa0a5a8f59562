// Loading and saving the two progress files in the data folder.

#include "NrbfTestSupport.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "progression/GallerySaveData.h"
#include "serialization/ProgressStore.h"
#include "shop/ShopSaveData.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using engine::LogLevel;
using namespace nrbf_test;

namespace {

// Declared without a body, so a record type added to Records without its own Sample does not
// compile.
template <class Record>
struct Sample;

// The typed tests reach a record only through these names, which is how one test body serves both
// types.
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
  // A pointer to a member lets a test change a number in the record without knowing which type it
  // has.
  static constexpr int32_t nalo::GallerySaveData::*kCounter = &nalo::GallerySaveData::totalPlayedLevelCount;
  // A well-formed stream that holds the other record, for a file that reads well but is the wrong
  // one.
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
  static constexpr int64_t nalo::ShopSaveData::*kCounter = &nalo::ShopSaveData::coins;
  static constexpr const char* kOtherRecordFixture = "levels_progress";
};

template <class Record>
class SaveStore : public testing::Test {
 protected:
  // The old path is taken before the body sets the new one. The destructor puts it back while
  // folder_ still exists, so the application does not keep a path to a folder that is gone.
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
// Runs every TYPED_TEST below once for each type. Names from the fixture need TestFixture:: or
// this->, since the base class depends on the type.
TYPED_TEST_SUITE(SaveStore, Records);

TYPED_TEST(SaveStore, LivesInTheDataFolderUnderItsOwnName) { EXPECT_EQ(TestFixture::Store::SavePath(), this->File()); }

TYPED_TEST(SaveStore, AMissingFileGivesAFreshRecordSilently) {
  engine::LogCapture log;
  EXPECT_EQ(TestFixture::Store::LoadSettingsInternal(), TypeParam{});
  EXPECT_TRUE(log.lines().empty());
  // Loading alone must not create the file.
  EXPECT_FALSE(std::filesystem::exists(this->File()));
}

TYPED_TEST(SaveStore, ASavedRecordLoadsBackAndLeavesNoTemporaryFile) {
  TestFixture::Store::SaveSettingsInternal(Sample<TypeParam>::Value());
  EXPECT_EQ(TestFixture::Store::LoadSettingsInternal(), Sample<TypeParam>::Value());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(this->folder_.Path())) {
    names.push_back(entry.path().filename().string());
  }
  // The whole folder is compared, so a leftover temporary file fails the test, and so would a
  // backup made by a first save.
  EXPECT_EQ(names, std::vector<std::string>{Sample<TypeParam>::kFileName});
}

TYPED_TEST(SaveStore, ADamagedFileIsKeptByteForByteAndTheBackupIsRestored) {
  using Store = typename TestFixture::Store;
  const TypeParam older = Sample<TypeParam>::Value();
  TypeParam newer = older;
  // The two records differ by one in a single number, enough to tell which of the two files a load
  // came from.
  newer.*Sample<TypeParam>::kCounter += 1;
  const struct {
    const char* what;
    std::string (*apply)(std::string);
  } damages[] = {
      {"byte missing", [](std::string b) { return b.erase(b.size() - 1); }},
      {"byte extra", [](std::string b) { return b + '\0'; }},
      {"byte flipped", [](std::string b) { return b.replace(0, 1, 1, char(b[0] ^ 0x01)); }},
  };
  for (const auto& damage : damages) {
    // An emptied folder lets the kept copy be .damaged-1 again for the next kind of damage.
    for (const auto& entry : std::filesystem::directory_iterator(this->folder_.Path())) std::filesystem::remove(entry);
    Store::SaveSettingsInternal(older);
    // The second save turns the first file into the backup, which is why the load below is
    // expected to give `older`.
    Store::SaveSettingsInternal(newer);
    const std::string damaged = damage.apply(ReadBytes(this->File()));
    WriteBytes(this->File(), damaged);

    engine::LogCapture log;
    EXPECT_EQ(Store::LoadSettingsInternal(), older) << damage.what;
    // A restore logs one line, and it names both the kept copy and the backup as the source.
    ASSERT_EQ(log.lines().size(), 1u) << damage.what;
    EXPECT_EQ(log.lines()[0].level, LogLevel::Exception);
    const std::string kept = this->File().string() + ".damaged-1";
    EXPECT_NE(log.lines()[0].text.find(kept), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("starting from its backup"), std::string::npos) << log.lines()[0].text;
    // The first save after the start, as a level load makes, keeps it too.
    Store::SaveSettingsInternal(older);
    // The copy must still hold the damaged bytes after a save has written a new file and dealt
    // with the backup.
    EXPECT_EQ(ReadBytes(kept), damaged) << damage.what;
  }
}

TYPED_TEST(SaveStore, ADamagedBackupTooGivesAFreshRecordAndBothCopiesAreKept) {
  using Store = typename TestFixture::Store;
  // This stream is intact but holds the other record type, so it has to be treated as damage just
  // as the empty backup is.
  const std::string foreign = ReadBytes(FixturePath(Sample<TypeParam>::kOtherRecordFixture, ".dat"));
  WriteBytes(this->File(), foreign);
  WriteBytes(this->File().string() + ".bak", "");
  engine::LogCapture log;
  EXPECT_EQ(Store::LoadSettingsInternal(), TypeParam{});
  // Two bad files still give a single log line.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("starting from fresh"), std::string::npos) << log.lines()[0].text;
  // After this save both bad files must be found under their own .damaged-1 names, and the new
  // record must load.
  Store::SaveSettingsInternal(Sample<TypeParam>::Value());
  EXPECT_EQ(ReadBytes(this->File().string() + ".damaged-1"), foreign);
  EXPECT_EQ(ReadBytes(this->File().string() + ".bak.damaged-1"), "");
  EXPECT_EQ(Store::LoadSettingsInternal(), Sample<TypeParam>::Value());
}

TYPED_TEST(SaveStore, SpecialFilesAreRefusedAndNamedWithoutHanging) {
  using Store = typename TestFixture::Store;
  // Reading /dev/zero would never reach an end, and opening a pipe that has no writer would block,
  // so the store has to look at the kind of file before it reads.
  const struct {
    void (*make)(const std::filesystem::path&);
    const char* message;
  } cases[] = {
      {[](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }, "is not a regular file"},
      {[](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
      {[](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "is a directory"},
  };
  for (const auto& c : cases) {
    // Clears what the previous round made. remove() takes away the link itself and not its target,
    // and also works on an empty directory.
    std::filesystem::remove(this->File());
    c.make(this->File());
    engine::LogCapture log;
    EXPECT_EQ(Store::LoadSettingsInternal(), TypeParam{});
    ASSERT_EQ(log.lines().size(), 1u);
    // The path and the reason are matched as one piece, so the message must tie the reason to this
    // file.
    EXPECT_NE(log.lines()[0].text.find(this->File().string() + "' " + c.message), std::string::npos)
        << log.lines()[0].text;
  }
}

TYPED_TEST(SaveStore, AFailedSaveIsLoggedAndLeavesTheOldFile) {
  // A folder where the file should be: it can be neither read nor replaced.
  std::filesystem::create_directory(this->File());
  engine::LogCapture log;
  TestFixture::Store::SaveSettingsInternal(Sample<TypeParam>::Value());
  // Exactly one entry: a failed save must be reported, and only once.
  EXPECT_EQ(log.Count(LogLevel::Exception), 1);
  EXPECT_TRUE(std::filesystem::is_directory(this->File()));
  EXPECT_EQ(TestFixture::Store::LoadSettingsInternal(), TypeParam{});
  // The load fails on the same folder, gives a fresh record and adds the second entry.
  EXPECT_EQ(log.Count(LogLevel::Exception), 2);
}

}  // namespace
