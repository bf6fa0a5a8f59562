/*
 * Tests a pool template that gets its objects from a factory function and can tell a callback
 * about each push and pop. The constructor fills the pool to its initial size in shuffled order,
 * Pop takes an idle object or makes one when none is left, and Push gives one back. It is tried
 * with shared pointers and with engine references, where an idle object may have been destroyed in
 * the meantime.
 */
#include "core/SimplePool.h"

#include "engine/base/Random.h"
#include "engine/scene/World.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using engine::GameObject;
using engine::Ref;
using nalo::SimplePool;
using testing_support::TestEngine;

struct Token {
  int id = 0;
};

// Counts what the pool makes and what its callbacks see.
struct Maker {
  int made = 0;
  int pushed = 0;
  int popped = 0;
  std::shared_ptr<Token> Make() { return std::make_shared<Token>(Token{++made}); }
};

TEST(SimplePool, FillsToItsInitialSizeAndMakesAnotherOnceEmpty) {
  Maker m;
  SimplePool<std::shared_ptr<Token>> pool(
      16, [&] { return m.Make(); }, [&](const auto&) { ++m.pushed; }, [&](const auto&) { ++m.popped; });
  EXPECT_EQ(pool.Count(), 16);
  // Filling goes through the push callback too, once for each new object.
  EXPECT_EQ(m.pushed, 16);
  std::vector<int> ids;
  for (int i = 0; i < 16; ++i) ids.push_back(pool.Pop()->id);
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_EQ(m.made, 16);
  std::ranges::sort(ids);
  EXPECT_EQ(ids.front(), 1);
  EXPECT_EQ(ids.back(), 16);
  // Sorted ids running from 1 to 16 without equal neighbours mean that each token came out exactly
  // once, whatever the shuffle did.
  EXPECT_EQ(std::ranges::adjacent_find(ids), ids.end());  // each handed out once

  EXPECT_EQ(pool.Pop()->id, 17);
  // The token made on demand counts as popped as well: 16 + 1.
  EXPECT_EQ(m.popped, 17);
}

TEST(SimplePool, PushingBOntoAPoolHoldingAHandsOutAFirst) {
  // The size of 0 keeps made tokens out, so only the pushed ones can come back.
  SimplePool<std::shared_ptr<Token>> pool(0, [] { return std::make_shared<Token>(); });
  auto a = std::make_shared<Token>(Token{1});
  auto b = std::make_shared<Token>(Token{2});
  pool.Push(a);
  pool.Push(b);
  pool.Push(nullptr);  // ignored
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_EQ(pool.Pop(), a);
  EXPECT_EQ(pool.Pop(), b);
}

TEST(SimplePool, HandsOutInShuffledOrderWithoutDrawingTheGamesRandomNumbers) {
  engine::Random::Seed(7);
  const float expected = engine::Random::Value();
  // The same seed again: the next value equals the expected one only if filling and popping draw
  // nothing from the shared generator.
  engine::Random::Seed(7);
  int next = 0;
  SimplePool<std::shared_ptr<Token>> pool(8, [&] { return std::make_shared<Token>(Token{next++}); });
  std::vector<int> order;
  for (int i = 0; i < 8; ++i) order.push_back(pool.Pop()->id);
  EXPECT_NE(order, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(engine::Random::Value(), expected);  // a seeded run plays the same with pools or without
}

TEST(SimplePool, APopSkipsIdleObjectsThatWereDestroyed) {
  TestEngine t;
  std::vector<Ref<GameObject>> made;
  SimplePool<Ref<GameObject>> pool(4, [&] {
    Ref<GameObject> object(t.World().CreateObject("pooled"));
    made.push_back(object);
    return object;
  });
  for (size_t i = 0; i < 3; ++i) t.World().DestroyImmediate(*made[i]);

  EXPECT_EQ(pool.Pop(), made[3]);  // the one still alive, wherever the shuffle put it
  Ref<GameObject> next = pool.Pop();
  EXPECT_TRUE(next);
  // Four from the fill and one from the second Pop, which found nothing alive.
  EXPECT_EQ(made.size(), 5u);  // a new one: the destroyed ones were dropped
  EXPECT_EQ(pool.Count(), 0);
}

TEST(SimplePool, APopulateWhoseFirstObjectComesBackEmptyStops) {
  int calls = 0;
  SimplePool<std::shared_ptr<Token>> pool(5, [&]() -> std::shared_ptr<Token> {
    ++calls;
    return nullptr;
  });
  // An empty first object ends the fill, so the other four calls are not made.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(pool.Count(), 0);
}

}  // namespace
