/*
 * Checks the cache that turns a hatch style and two colours into an encoded 8 x 8 tile. The tests
 * watch it from two sides: the decoded pixels show that a tile is right, while shared pointers and
 * the render counter show whether it was reused or rendered again. Cache and counter live for the
 * whole process, so each test that counts takes the counter's value first and compares
 * differences, and uses colours that the other tests do not.
 */
#include "imaging/image/hatch_pattern_cache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "foundation/errors.h"
#include "platform/skia/sk_codec.h"

namespace torvi::imaging {
namespace {

// The 53 hatch patterns written out apart from the library's own table: bytes 0..7,
// byte 0 the bottom row.
const char* const kPublished[53] = {
    "00 00 00 00 00 00 00 FF", "80 80 80 80 80 80 80 80", "01 02 04 08 10 20 40 80", "80 40 20 10 08 04 02 01",
    "80 80 80 80 80 80 80 FF", "81 42 24 18 18 24 42 81", "00 00 00 08 00 00 00 80", "00 08 00 80 00 08 00 80",
    "00 22 00 88 00 22 00 88", "22 88 22 88 22 88 22 88", "11 AA 44 AA 11 AA 44 AA", "15 AA 55 AA 51 AA 55 AA",
    "55 AA 55 AA 55 AA 55 AA", "55 BB 55 EE 55 BB 55 EE", "DD 77 DD 77 DD 77 DD 77", "FF DD FF 77 FF DD FF 77",
    "FF FE FF EF FF FE FF EF", "7F FF FF FF F7 FF FF FF", "11 22 44 88 11 22 44 88", "88 44 22 11 88 44 22 11",
    "99 33 66 CC 99 33 66 CC", "99 CC 66 33 99 CC 66 33", "83 07 0E 1C 38 70 E0 C1", "C1 E0 70 38 1C 0E 07 83",
    "88 88 88 88 88 88 88 88", "00 00 00 FF 00 00 00 FF", "55 55 55 55 55 55 55 55", "00 FF 00 FF 00 FF 00 FF",
    "CC CC CC CC CC CC CC CC", "00 00 FF FF 00 00 FF FF", "00 00 11 22 44 88 00 00", "00 00 88 44 22 11 00 00",
    "00 00 00 0F 00 00 00 F0", "08 08 08 08 80 80 80 80", "04 20 01 10 02 40 08 80", "8D 0C C0 D8 1B 03 30 B1",
    "18 24 42 81 18 24 42 81", "C0 25 18 00 C0 25 18 00", "81 42 24 18 08 04 02 01", "08 08 08 FF 80 80 80 FF",
    "51 22 14 88 45 22 54 88", "F0 F0 F0 F0 55 AA 55 AA", "80 01 80 00 10 08 10 00", "00 80 00 80 00 80 00 AA",
    "00 22 00 08 00 22 00 80", "01 01 02 0C 30 48 84 03", "99 FF 66 FF 99 FF 66 FF", "F8 F8 98 77 8F 8F 89 77",
    "88 88 88 FF 88 88 88 FF", "99 66 66 99 99 66 66 99", "0F 0F 0F 0F F0 F0 F0 F0", "01 82 44 28 10 28 44 82",
    "00 10 38 7C FE 7C 38 10",
};

constexpr std::uint32_t kFore = 0xFF102030;
constexpr std::uint32_t kBack = 0xFFE0D0C0;

HatchBrush Brush(std::int32_t style, std::uint32_t fore = kFore, std::uint32_t back = kBack) {
  return HatchBrush(style, ArgbColor::Make(fore), ArgbColor::Make(back));
}

TEST(HatchPatternCacheTest, EveryTileMatchesItsPatternBitForBit) {
  for (int style = 0; style < 53; ++style) {
    SCOPED_TRACE(style);
    unsigned bytes[8];
    // Eight conversions mean that the whole row of text was parsed; with fewer, some of the bytes
    // would be read uninitialised below.
    ASSERT_EQ(std::sscanf(kPublished[style], "%x %x %x %x %x %x %x %x", &bytes[0], &bytes[1], &bytes[2], &bytes[3],
                          &bytes[4], &bytes[5], &bytes[6], &bytes[7]),
              8);
    const auto png = HatchPatternCache::Get(Brush(style));
    auto tile = sk::DecodeBitmap(*png);
    ASSERT_TRUE(tile && tile->HasPixels());
    ASSERT_EQ(tile->Width(), 8);
    ASSERT_EQ(tile->Height(), 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Row 0 of the tile is the top one, hence 7 - y, and the high bit of a byte is the
        // leftmost pixel. For style 3, y = 0 picks byte 7, 0x01, and 0x80 >> 7 matches it, so the
        // only foreground pixel of the top row is at x = 7.
        const bool set = (bytes[7 - y] & (0x80u >> x)) != 0;
        ASSERT_EQ(tile->GetPixel(x, y), set ? kFore : kBack) << "x " << x << " y " << y;
      }
    }
  }
}

TEST(HatchPatternCacheTest, ATileIsRenderedOncePerStyleAndColours) {
  const std::int64_t before = HatchPatternCache::RenderCount();
  const auto first = HatchPatternCache::Get(Brush(7, 0xFF0000FF, 0xFFFFFF00));
  const auto again = HatchPatternCache::Get(Brush(7, 0xFF0000FF, 0xFFFFFF00));
  // The same pointer, not merely equal bytes: the second call must hand out the stored tile.
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(HatchPatternCache::RenderCount(), before + 1);
  // Swapped colours and another style are other tiles.
  EXPECT_NE(HatchPatternCache::Get(Brush(7, 0xFFFFFF00, 0xFF0000FF)).get(), first.get());
  EXPECT_NE(HatchPatternCache::Get(Brush(8, 0xFF0000FF, 0xFFFFFF00)).get(), first.get());
  // One rendering for the first key and one for each of the two variants; the repeated request
  // adds none.
  EXPECT_EQ(HatchPatternCache::RenderCount(), before + 3);
}

TEST(HatchPatternCacheTest, ThreadsAskingForOneKeyShareOneRendering) {
  const std::int64_t before = HatchPatternCache::RenderCount();
  // Sized before the threads start, so each thread writes its own element and the vector never
  // reallocates under them.
  std::vector<HatchPatternCache::Bytes> got(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < got.size(); ++i) {
    threads.emplace_back([&got, i] { got[i] = HatchPatternCache::Get(Brush(40, 0xFF123456, 0xFF654321)); });
  }
  for (auto& t : threads) t.join();
  for (const auto& bytes : got) EXPECT_EQ(bytes.get(), got[0].get());
  // Eight requests may raise the counter by one only, so threads that arrive while the tile is
  // being rendered must get that result instead of rendering their own.
  EXPECT_EQ(HatchPatternCache::RenderCount(), before + 1);
}

TEST(HatchPatternCacheTest, StyleOutsideTheTableIsRefused) {
  // Valid styles are 0 to 52, so 53 and -1 are the nearest values outside on either side.
  EXPECT_THROW(HatchPatternCache::Get(Brush(53)), ArgumentException);
  EXPECT_THROW(HatchPatternCache::Get(Brush(-1)), ArgumentException);
}

// Fills the process-wide table, so it comes last.
TEST(HatchPatternCacheTest, AFullTableStillServesTilesWithoutGrowing) {
  // Requested before the table fills up, so that the last check can show that this entry is still
  // stored.
  const HatchPatternCache::Bytes kept = HatchPatternCache::Get(Brush(3, 0xFF000001, 0xFF000002));
  // Each pass has a new foreground colour, so the loop alone asks for kMaxEntries different keys.
  for (std::uint32_t colour = 0; colour < HatchPatternCache::kMaxEntries; ++colour) {
    HatchPatternCache::Get(Brush(12, 0xFF000000 | colour, 0xFFFFFFFF));
  }
  const std::int64_t before = HatchPatternCache::RenderCount();
  // Alpha 0xFE keeps this key apart from those of the loop, which have alpha 0xFF, so it cannot be
  // in the table yet.
  const auto first = HatchPatternCache::Get(Brush(12, 0xFE000000, 0xFFFFFFFF));
  const auto again = HatchPatternCache::Get(Brush(12, 0xFE000000, 0xFFFFFFFF));
  // Both calls render, because a full table takes no new entry. The tiles are therefore compared
  // by content here, not by pointer.
  EXPECT_EQ(HatchPatternCache::RenderCount(), before + 2);
  EXPECT_EQ(*first, *again);
  // A full table keeps what it holds: the early tile comes back as the same object, not evicted to
  // make room.
  EXPECT_EQ(HatchPatternCache::Get(Brush(3, 0xFF000001, 0xFF000002)).get(), kept.get());
}

}  // namespace
}  // namespace torvi::imaging
