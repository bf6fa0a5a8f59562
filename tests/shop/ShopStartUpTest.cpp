/*
 * Boots the whole template on a temporary assets folder and follows the shop through start-up. The
 * two configuration files differ only in their video payout, 100 or 700, so the amount reveals
 * which one the module holds. The progress record is saved before booting, because the shop loads
 * it when it is created.
 */
#include <gtest/gtest.h>

#include <string>

#include "assembly/TemplateRoot.h"
#include "shop/ShopModule.h"
#include "support/TemplateAssets.h"
#include "support/TestEngine.h"

namespace {

using nalo::NaloTemplate;
using testing_support::TemplateAssets;
using testing_support::TestEngine;

std::string ShopConfigurationPaying(int coins) {
  return R"({"type": "ShopConfiguration", "fields": {"m_videoAdForCoinsDefaultAmount": )" + std::to_string(coins) +
         "}}";
}

// The game's resources, with the two shop configurations told apart by what a video pays.
class ShopStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.Write("resources/Default Shop Config.asset.json", ShopConfigurationPaying(100));
    assets.Write("resources/ShopConfiguration.asset.json", ShopConfigurationPaying(700));
    assets.WriteScenes({{"Level", R"({"objects": [{"name": "Ground"}]})"}});
  }

  TemplateAssets assets;
};

TEST_F(ShopStartUp, TheTemplatePublishesTheShopWhichTakesTheDefaultThenTheGameConfiguration) {
  // Created before the record is saved, as it provides the temporary data folder; being local, it
  // is also destroyed before the fixture's assets.
  TestEngine t(assets.Path());
  nalo::ShopSaveData stored;
  stored.coins = 42;
  nalo::ShopModule::SaveSettingsInternal(stored);
  nalo::InstallTemplate(t.Engine());
  std::string error;
  ASSERT_TRUE(t.Engine().Boot(error)) << error;

  nalo::ShopModule* shop = NaloTemplate::Shop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->gameObject().name(), "Shop");
  EXPECT_EQ(shop->transform().parent(), nullptr);
  EXPECT_EQ(shop->Coins(), 42);  // loaded at creation
  ASSERT_NE(shop->Configuration(), nullptr);
  // Right after booting the shop holds the default configuration; the first frame below replaces
  // it with the game's own.
  EXPECT_EQ(shop->Configuration()->VideoAdForCoinsDefaultAmount(), 100);

  t.Step();
  EXPECT_EQ(shop->Configuration()->VideoAdForCoinsDefaultAmount(), 700);
  t.LoadSceneJson(R"({"objects": [{"name": "Other level"}]})", "Other");
  t.Step(2);
  // The same object must outlive the change of scene, as callers reach the shop through this
  // pointer.
  EXPECT_EQ(NaloTemplate::Shop(), shop);
}

}  // namespace
