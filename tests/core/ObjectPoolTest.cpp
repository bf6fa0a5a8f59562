/*
 * Takes an object pool through its cycle: filled when the scene loads, emptied by Spawn, refilled
 * by Despawn. Spawn does not take the scene object the pool was made from; it takes one of the
 * pool's copies, in use or idle, as the key to its kind and may return a different copy. Despawn
 * switches a copy off and puts it back under the pool, at once or after a delay that runs through
 * DelayManager.
 */
#include "core/ObjectPool.h"

#include "core/DelayManager.h"
#include "engine/scene/World.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using nalo::ObjectPool;
using testing_support::TestEngine;

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Coin, pool and holder stand at different places, so a copy that wrongly took over a parent's
    // offset would show in its position.
    t.LoadSceneJson(R"({"objects": [
      {"id": "coin", "name": "Coin", "position": [1, 2, 3]},
      {"id": "pool", "name": "Pool", "position": [10, 0, 0],
       "components": [{"type": "ObjectPool", "fields": {"ObjectPoolItems": [{"Object": {"ref": "coin"}, "Count": 3}]}}]},
      {"id": "holder", "name": "Holder", "position": [0, 5, 0]}
    ]})");
    coin = t.World().activeScene().FindObject("Coin");
    pool = t.World().activeScene().FindObject("Pool");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(pool, nullptr);
  }

  // Counts the pool's children. A copy spawned without a parent stays among them, so child i is
  // idle only as long as it has not been handed out.
  GameObject& IdleCopy(int i) const { return pool->transform().GetChild(i).gameObject(); }

  TestEngine t;
  GameObject* coin = nullptr;
  GameObject* pool = nullptr;
};

TEST_F(ObjectPoolTest, ThePoolMakesItsCopiesInactiveUnderItselfAtTheirPlace) {
  ASSERT_EQ(pool->transform().childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(IdleCopy(i).name(), "Coin(Pooling)");
    EXPECT_FALSE(IdleCopy(i).activeSelf());
    EXPECT_FLOAT_EQ(IdleCopy(i).transform().position().z, 3.f);
  }
}

TEST_F(ObjectPoolTest, SpawningByTheTemplateGivesNothingAndByACopyGivesAnIdleCopy) {
  EXPECT_EQ(ObjectPool::Spawn(coin), nullptr);
  EXPECT_EQ(ObjectPool::Spawn(nullptr), nullptr);

  GameObject& idle = IdleCopy(0);
  GameObject* spawned = ObjectPool::Spawn(&idle);
  ASSERT_NE(spawned, nullptr);
  EXPECT_TRUE(spawned->activeSelf());
  EXPECT_EQ(spawned->transform().parent(), &pool->transform());
  EXPECT_NE(spawned, coin);
}

TEST_F(ObjectPoolTest, SpawningPastTheIdleCopiesMakesNewTopLevelOnes) {
  GameObject* copy = &IdleCopy(0);
  // Uses up the three copies made at load; the fourth Spawn has to build one, which has no parent
  // until it is despawned.
  for (int i = 0; i < 3; ++i) ASSERT_NE(ObjectPool::Spawn(copy), nullptr);
  GameObject* fresh = ObjectPool::Spawn(copy);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->transform().parent(), nullptr);
  EXPECT_EQ(fresh->name(), "Coin(Pooling)");
  // The new copy belongs to the pool like the others.
  ObjectPool::Despawn(fresh);
  EXPECT_FALSE(fresh->activeSelf());
  EXPECT_EQ(fresh->transform().parent(), &pool->transform());
}

TEST_F(ObjectPoolTest, SpawnUnderAParentKeepsTheWorldPlacement) {
  GameObject* holder = t.World().activeScene().FindObject("Holder");
  GameObject* spawned = ObjectPool::Spawn(&IdleCopy(0), &holder->transform());
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->transform().parent(), &holder->transform());
  EXPECT_FLOAT_EQ(spawned->transform().position().x, 1.f);
  // World y stays 2 under a holder at y 5, which makes the local y 2 - 5 = -3. Likewise x stays 1
  // although the copy came from a pool at x 10.
  EXPECT_FLOAT_EQ(spawned->transform().localPosition().y, -3.f);
}

TEST_F(ObjectPoolTest, DespawningAnObjectThePoolDidNotMakeLeavesItAlone) {
  ObjectPool::Despawn(coin);
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(coin->transform().parent(), nullptr);
  EXPECT_EQ(pool->transform().childCount(), 3);
}

TEST_F(ObjectPoolTest, IdleCopiesDestroyedElsewhereAreNeverHandedOut) {
  GameObject* copies[] = {&IdleCopy(0), &IdleCopy(1), &IdleCopy(2)};
  GameObject* inUse = ObjectPool::Spawn(copies[0]);
  ASSERT_EQ(inUse, copies[2]);  // the copy made last is on top of the stack
  t.World().DestroyImmediate(*copies[0]);
  t.World().DestroyImmediate(*copies[1]);
  // Both remaining idle copies are gone, so the pool must pass over their entries and make a new
  // one. The copy in use still works as the key.
  GameObject* spawned = ObjectPool::Spawn(inUse);
  ASSERT_NE(spawned, nullptr);
  EXPECT_FALSE(spawned->isRetired());
  EXPECT_NE(spawned, inUse);
}

TEST_F(ObjectPoolTest, ADelayedDespawnWaitsItsTimeAndALevelLoadCancelsIt) {
  GameObject* a = ObjectPool::Spawn(&IdleCopy(0));
  GameObject* b = ObjectPool::Spawn(&IdleCopy(1));
  ObjectPool::Despawn(a, 0.5f);
  t.StepSeconds(0.3);
  EXPECT_TRUE(a->activeSelf());
  // 0.6 s have now passed in total, beyond the 0.5 s delay.
  t.StepSeconds(0.3);
  EXPECT_FALSE(a->activeSelf());

  ObjectPool::Despawn(b, 0.5f);
  // KillAll stands in for the level load. It drops the pending despawn, so b stays active past its
  // time.
  nalo::DelayManager::KillAll();
  t.StepSeconds(1);
  EXPECT_TRUE(b->activeSelf());
}

}  // namespace
