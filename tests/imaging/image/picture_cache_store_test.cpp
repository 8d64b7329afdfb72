#include "imaging/image/picture_cache_store.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"

namespace torvi::imaging {
namespace {

TEST(PictureCacheStoreTest, EqualContentHashesAlikeAndEachArrayIsHashedOnce) {
  PictureCacheStore store;
  auto a = std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'a', 'b', 'c'});
  auto b = std::make_shared<const std::vector<std::uint8_t>>(*a);
  const std::int32_t first = store.ContentHash(a);
  EXPECT_EQ(store.ContentHash(b), first);
  // MD4("abc") = a448017aaf21d8525fc10ae87aa6729d, folded by XOR of its LE words.
  EXPECT_EQ(static_cast<std::uint32_t>(first), 0x7a0148a4u ^ 0x52d821afu ^ 0xe80ac15fu ^ 0x9d72a67au);
  (*a)[0] = 'z';  // the stored value belongs to the array object, not its content
  EXPECT_EQ(store.ContentHash(a), first);
  EXPECT_THROW(store.ContentHash(nullptr), ArgumentNullException);
}

}  // namespace
}  // namespace torvi::imaging
