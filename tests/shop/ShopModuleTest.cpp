/*
 * Checks the life of the progress record: loading at creation, coin changes, saving, resetting and
 * recovery from unreadable files, plus the loading of the built-in configurations. Tests put a
 * file at the save path first and create the module afterwards, because the module reads it at
 * that moment. Results are then compared both in the module and through a fresh read of the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/scene/World.h"
#include "shop/ShopModule.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using nalo::ShopModule;
using nalo::ShopSaveData;
using testing_support::TestEngine;

class ShopModuleTest : public ::testing::Test {
 protected:
  // A module as at start-up: created, so it loads the progress file; its coin events counted.
  ShopModule& NewModule() {
    ShopModule& shop = *t.World().CreateObject("Shop").AddComponent<ShopModule>();
    // Subscribed after creation, so anything raised while loading would not be counted. Modules
    // from earlier rounds of a loop stay in the world and share this counter.
    shop.IncrementCoinEvent.Add([this] { ++coinEvents; });
    return shop;
  }

  ShopModule& ModuleWith(const ShopSaveData& record) {
    ShopModule::SaveSettingsInternal(record);
    return NewModule();
  }

  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // module reads them; binary mode keeps them unaltered.
  static void WriteFile(std::string_view bytes) { std::ofstream(ShopModule::SavePath(), std::ios::binary) << bytes; }
  [[nodiscard]] static bool SaveFileExists() { return fs::exists(ShopModule::SavePath()); }

  TestEngine t;
  int coinEvents = 0;
};

// Reading a missing file is a normal start: no exception is logged and no file appears.
TEST_F(ShopModuleTest, AFirstStartHasNoCoinsNothingUnlockedAndWritesNothing) {
  ShopModule& shop = NewModule();
  EXPECT_EQ(ShopModule::SavePath(), t.DataFolder() / "configuration.dat");
  EXPECT_EQ(shop.Coins(), 0);
  EXPECT_EQ(shop.Progress(), ShopSaveData{});
  EXPECT_FALSE(shop.IsCustomizationUnlocked("hat_default"));
  EXPECT_FALSE(SaveFileExists());
  EXPECT_EQ(t.Log().Count(LogLevel::Exception), 0);
}

TEST_F(ShopModuleTest, IncrementingCoinsClampsAtZeroSavesWhenAskedAndRaisesTheEventForEveryNonZeroAmount) {
  struct Case {
    int64_t before;
    int64_t amount;
    bool save;
    int64_t after;
    int events;
  };
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  // An amount of 0 neither saves nor raises the event, but 0 - 5 does both although the balance
  // stays 0. kMax - 1 + 5 stops at kMax instead of overflowing, and a stored -40 plus 10 gives
  // -30, raised to 0.
  for (const Case& c : {Case{300, -500, true, 0, 1}, Case{300, 0, true, 300, 0}, Case{300, 250, false, 550, 1},
                        Case{0, -5, true, 0, 1}, Case{kMax - 1, 5, true, kMax, 1}, Case{-40, 10, true, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.amount);
    ShopSaveData stored;
    stored.coins = c.before;
    ShopModule& shop = ModuleWith(stored);
    coinEvents = 0;
    // ModuleWith has just written this file; removing it means that a file found afterwards can
    // only come from IncrementCoins.
    fs::remove(ShopModule::SavePath());

    shop.IncrementCoins(c.amount, c.save);
    EXPECT_EQ(shop.Coins(), c.after);
    EXPECT_EQ(coinEvents, c.events);
    const bool written = c.save && c.amount != 0;
    ASSERT_EQ(SaveFileExists(), written);
    if (written) {
      EXPECT_EQ(ShopModule::LoadSettingsInternal().coins, c.after);
    }
  }
}

TEST_F(ShopModuleTest, ANewRunFindsTheStoredCoinsAndUnlockedItems) {
  ShopModule& first = NewModule();
  first.IncrementCoins(1234, true);

  // Copying the first module's progress carries the 1234 coins into the record that ModuleWith
  // writes.
  ShopSaveData record = first.Progress();
  record.unlockedItems = {"hat_default", "hat_crown"};
  ShopModule& next = ModuleWith(record);
  EXPECT_EQ(next.Coins(), 1234);
  EXPECT_TRUE(next.IsCustomizationUnlocked("hat_crown"));
  // IDs match as whole strings and by case, so neither a different capital nor a prefix counts.
  EXPECT_FALSE(next.IsCustomizationUnlocked("Hat_Crown"));
  EXPECT_FALSE(next.IsCustomizationUnlocked("hat"));
}

TEST_F(ShopModuleTest, AFileWrittenByTheFormatterLoads) {
  // Has to come before the module is created, since that is when the file is read.
  fs::copy_file(fs::path(NALO_TEST_FIXTURES_DIR) / "nrbf" / "shop_typical.dat", ShopModule::SavePath());
  ShopModule& shop = NewModule();
  EXPECT_EQ(shop.Coins(), 1234);
  EXPECT_EQ(shop.Progress().equippedItems, (std::vector<std::string>{"hat_crown", "skin_default"}));
  EXPECT_EQ(shop.Progress().nextFreeUnlock, "skin_gold");
  EXPECT_EQ(shop.Progress().nextFreeUnlockProgress, 7);
  for (const char* id : {"hat_default", "skin_default", "hat_crown"})
    EXPECT_TRUE(shop.IsCustomizationUnlocked(id)) << id;
  EXPECT_FALSE(shop.IsCustomizationUnlocked("skin_gold"));
}

TEST_F(ShopModuleTest, ATruncatedOrForeignFileGivesAFreshRecordOneLoggedExceptionAndIsReplacedAtTheNextSave) {
  ShopSaveData stored;
  stored.coins = 90;
  stored.unlockedItems = {"hat_crown"};
  std::string bytes;
  std::string error;
  ASSERT_TRUE(stored.Serialize(bytes, error)) << error;
  std::string foreign;
  {
    std::ifstream in(fs::path(NALO_TEST_FIXTURES_DIR) / "nrbf" / "levels_progress.dat", std::ios::binary);
    foreign.assign(std::istreambuf_iterator<char>(in), {});
  }
  // A fixture that failed to open would leave this empty, and the loop would then test an empty
  // file instead of a foreign one.
  ASSERT_FALSE(foreign.empty());

  // The first file breaks off halfway through a valid record; the second is complete but holds a
  // different kind of record.
  for (const std::string& damaged : {bytes.substr(0, bytes.size() / 2), foreign}) {
    WriteFile(damaged);
    // The log runs on across both rounds, so each is measured against its own starting count.
    const int exceptionsBefore = t.Log().Count(LogLevel::Exception);
    ShopModule& shop = NewModule();
    EXPECT_EQ(t.Log().Count(LogLevel::Exception), exceptionsBefore + 1);
    EXPECT_EQ(shop.Progress(), ShopSaveData{});
    EXPECT_FALSE(shop.IsCustomizationUnlocked("hat_crown"));

    // Saving over the damaged file must work, and the unchanged exception count below shows that
    // the new file reads back without trouble.
    shop.IncrementCoins(5, true);
    EXPECT_EQ(ShopModule::LoadSettingsInternal().coins, 5);
    EXPECT_EQ(t.Log().Count(LogLevel::Exception), exceptionsBefore + 1);
  }
}

TEST_F(ShopModuleTest, ResettingDeletesTheFileAndStartsFresh) {
  ShopSaveData stored;
  stored.coins = 70;
  stored.unlockedItems = {"hat_crown"};
  ShopModule& shop = ModuleWith(stored);
  ASSERT_TRUE(shop.IsCustomizationUnlocked("hat_crown"));
  shop.ResetSettings();
  // Resetting removes the file and does not write an empty one in its place.
  EXPECT_FALSE(SaveFileExists());
  EXPECT_EQ(shop.Progress(), ShopSaveData{});
  EXPECT_FALSE(shop.IsCustomizationUnlocked("hat_crown"));
  // Saving after the reset must not bring back the 70 coins or the unlocked hat from earlier
  // state.
  shop.SaveSettings();
  EXPECT_EQ(ShopModule::LoadSettingsInternal(), ShopSaveData{});
}

TEST(ShopResources, TheBuiltInShopConfigurationsLoad) {
  TestEngine t;
  for (const char* name : {"Default Shop Config", "ShopConfiguration"}) {
    auto configuration = engine::Resources::Load<nalo::ShopConfiguration>(name);
    ASSERT_NE(configuration, nullptr) << name;
    EXPECT_TRUE(configuration->AutoSaveFreeUnlockProgress()) << name;
    EXPECT_EQ(configuration->VideoAdForCoinsRemoteKey(), "shop_reward") << name;
    EXPECT_EQ(configuration->VideoAdForCoinsDefaultAmount(), 500) << name;
  }
  EXPECT_EQ(t.Log().Count(LogLevel::Error), 0);
}

}  // namespace
