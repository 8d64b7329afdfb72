/*
 * Checks a map that keeps int keys in ascending order and gives access by sorted position as well
 * as by key. Random adds are mirrored in a std::map, whose iteration order supplies the expected
 * positions; a second test covers capacity and index limits.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "foundation/collections/sorted_int_map.h"

namespace torvi {
namespace {

TEST(SortedIntMapTest, StaysSortedAgainstAStandardMap) {
  std::mt19937 rng(7);
  SortedIntMap<std::int32_t> map(0);
  std::map<std::int32_t, std::int32_t> model;
  for (int i = 0; i < 3000; ++i) {
    // The remainder is made signed before the subtraction, giving keys from -2500 to 2499. Drawing
    // 3000 times from 5000 keys makes duplicates certain in practice.
    const auto key = static_cast<std::int32_t>(rng() % 5000) - 2500;
    if (model.count(key)) {
      EXPECT_THROW(map.Add(key, i), ArgumentException);
    } else {
      map.Add(key, i);
      model[key] = i;
    }
  }
  ASSERT_EQ(map.Count(), static_cast<std::int32_t>(model.size()));
  std::int32_t index = 0;
  for (const auto& [key, value] : model) {
    EXPECT_EQ(map.KeyAt(index), key);
    EXPECT_EQ(map.ValueAt(index), value);
    ++index;
  }
  EXPECT_EQ(*map.Lookup(model.begin()->first), model.begin()->second);
  EXPECT_EQ(map.Lookup(9999), nullptr);
  // A missing key yields the complement of its insertion position; this one sorts before
  // everything, so position 0.
  EXPECT_EQ(map.IndexOfKey(-9999), ~0);
}

TEST(SortedIntMapTest, CapacityRules) {
  SortedIntMap<> map;
  EXPECT_EQ(map.Capacity(), 16);
  map.SetCapacity(0);  // an empty map gets fresh 16-element arrays, not empty ones
  EXPECT_EQ(map.Capacity(), 16);
  SortedIntMap<std::int32_t> zero(0);
  zero.Add(5, 50);  // growth from nothing
  EXPECT_EQ(zero.Capacity(), 16);
  // Keys 0 to 4 go in front of 5, pushing it to index 5.
  for (std::int32_t k = 0; k < 5; ++k) zero.InsertAt(k, k, k);  // the caller keeps the order
  EXPECT_THROW(zero.SetCapacity(zero.Count() - 1), ArgumentOutOfRangeException);
  EXPECT_THROW(zero.InsertAt(zero.Count() + 1, 99, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(zero.KeyAt(zero.Count()), ArgumentOutOfRangeException);
  EXPECT_THROW(zero.ValueAt(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(SortedIntMap<>(-1), ArgumentOutOfRangeException);
  zero.SetCapacity(zero.Count());
  EXPECT_EQ(zero.KeyAt(5), 5);
  EXPECT_EQ(zero.ValueAt(5), 50);
}

}  // namespace
}  // namespace torvi
