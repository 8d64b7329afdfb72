// Bitmap allocation, outside pixels, pixel access and conversions.
#include <gtest/gtest.h>

#include <vector>

#include "platform/skia/sk_bitmap.h"

namespace torvi::sk {
namespace {

// Exercises a bitmap from allocation through pixel access to copies, mostly with tables of inputs
// and expected results. Colours go in and come out unpremultiplied whatever the storage, so one
// expected value serves several layouts. Pixel memory is either allocated by the bitmap or
// installed with a release callback, and the tests pin down when that callback runs.
TEST(SkBitmap, AllocationRefusesWhatItCannotHold) {
  struct Row {
    const char* name;
    ImageInfo info;
    std::uint64_t rowBytes;
    bool ok;
  };
  // Three 4-byte pixels need 12 bytes a row: 11 is too short, and 14 is long enough but not a
  // multiple of 4. The 565 row needs 6, so 8 leaves padding. The cap row asks for 2^28 + 2^15
  // pixels.
  const std::vector<Row> rows = {
      {"platform premul", ImageInfo::MakeN32Premul(3, 2), 0, true},
      {"padded rows", {3, 2, ColorType::kRgb565, AlphaType::kOpaque}, 8, true},
      {"rows too short", ImageInfo::MakeN32Premul(3, 2), 11, false},
      {"rows not whole pixels", ImageInfo::MakeN32Premul(3, 2), 14, false},
      {"zero width", ImageInfo::MakeN32Premul(0, 2), 0, false},
      {"unknown type", {3, 2, ColorType::kUnknown, AlphaType::kPremul}, 0, false},
      {"unknown alpha", {3, 2, ColorType::kRgba8888, AlphaType::kUnknown}, 0, false},
      {"over the pixel cap", ImageInfo::MakeN32Premul(1 << 15, (1 << 13) + 1), 0, false},
      {"rows overflow", ImageInfo::MakeN32Premul(4, 1 << 20), std::uint64_t{1} << 40, false},
  };
  for (const Row& row : rows) {
    Bitmap b;
    EXPECT_EQ(b.TryAllocPixels(row.info, row.rowBytes), row.ok) << row.name;
    EXPECT_EQ(b.HasPixels(), row.ok) << row.name;
    if (row.ok) {
      EXPECT_EQ(b.GetPixel(0, 0) & 0x00FFFFFF, 0u) << row.name;  // zeroed (565 reads as opaque black)
    }
  }
}

TEST(SkBitmap, InstalledPixelsAreReleasedOnceEvenWhenRefused) {
  int released = 0;
  auto release = [](void* pixels, void* context) {
    ++*static_cast<int*>(context);
    delete[] static_cast<std::uint8_t*>(pixels);
  };
  {
    Bitmap b;
    ASSERT_TRUE(b.InstallPixels(ImageInfo::MakeN32Premul(2, 2), new std::uint8_t[16](), 8, release, &released));
    b.SetPixel(1, 1, 0xFF102030);
    // Row 1 starts at byte 8 and pixel 1 is 4 bytes further. Alpha is 0xFF, so premultiplying
    // leaves 0x10 unchanged.
    EXPECT_EQ(b.Pixels()[8 + 4 + 2], 0x10);  // BGRA: red third
    Bitmap moved = std::move(b);
    EXPECT_FALSE(b.HasPixels());
    EXPECT_EQ(released, 0);
  }
  EXPECT_EQ(released, 1);
  Bitmap refused;
  // Two pixels need 8 bytes a row, so 4 is refused. The callback still runs, so a caller must not
  // free the buffer after a failure.
  EXPECT_FALSE(refused.InstallPixels(ImageInfo::MakeN32Premul(2, 2), new std::uint8_t[16](), 4, release, &released));
  EXPECT_EQ(released, 2);
}

TEST(SkBitmap, PixelsReadAndWriteUnpremultipliedInEveryType) {
  struct Row {
    ColorType type;
    AlphaType alpha;
    Color in;
    Color out;
  };
  // In 565, green 0x80 becomes 32 of 63 and widens to 0x82; blue 0x40 becomes 8 of 31 and widens
  // to 0x42. Premultiplied storage keeps no colour at alpha 0, so the last row reads back as zero.
  const std::vector<Row> rows = {
      {ColorType::kBgra8888, AlphaType::kPremul, 0x80FF8000, 0x80FF8000},
      {ColorType::kRgba8888, AlphaType::kPremul, 0x80FF8000, 0x80FF8000},
      {ColorType::kBgra8888, AlphaType::kUnpremul, 0x01ABCDEF, 0x01ABCDEF},  // exact at any alpha
      {ColorType::kRgba8888, AlphaType::kOpaque, 0xFF123456, 0xFF123456},
      {ColorType::kRgb565, AlphaType::kOpaque, 0xFFFF8040, 0xFFFF8242},  // 5-6-5 bits, widened
      {ColorType::kBgra8888, AlphaType::kPremul, 0x00FFFFFF, 0x00000000},
  };
  for (const Row& row : rows) {
    Bitmap b;
    ASSERT_TRUE(b.TryAllocPixels({2, 1, row.type, row.alpha}));
    b.SetPixel(1, 0, row.in);
    b.SetPixel(5, 5, row.in);  // outside: ignored
    EXPECT_EQ(b.GetPixel(1, 0), row.out) << std::hex << row.in;
    const auto all = b.ReadUnpremulArgb();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], row.out);
    Bitmap other;
    ASSERT_TRUE(other.TryAllocPixels(b.Info()));
    EXPECT_TRUE(other.WriteUnpremulArgb(all));
    EXPECT_EQ(other.GetPixel(1, 0), row.out);
    // The bitmap holds two pixels, so three colours are refused.
    EXPECT_FALSE(other.WriteUnpremulArgb(std::vector<Color>(3)));
  }
}

TEST(SkBitmap, CopiesConvertWhereTheTypeAllows) {
  Bitmap premul;
  ASSERT_TRUE(premul.TryAllocPixels(ImageInfo::MakeN32Premul(2, 2)));
  premul.SetPixel(0, 0, 0x80FF0000);
  EXPECT_TRUE(premul.CanCopyTo(ColorType::kRgba8888));
  EXPECT_FALSE(premul.CanCopyTo(ColorType::kRgb565));  // would lose alpha
  auto rgba = premul.CopyTo(ColorType::kRgba8888);
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->ColorType(), ColorType::kRgba8888);
  EXPECT_EQ(rgba->AlphaType(), AlphaType::kPremul);
  EXPECT_EQ(rgba->GetPixel(0, 0), 0x80FF0000u);
  EXPECT_EQ(premul.CopyTo(ColorType::kRgb565), nullptr);
  auto copy = premul.DeepCopy();
  premul.SetPixel(0, 0, 0);
  EXPECT_EQ(copy->GetPixel(0, 0), 0x80FF0000u);  // independent pixels

  Bitmap opaque;
  ASSERT_TRUE(opaque.TryAllocPixels({2, 2, kPlatformColorType, AlphaType::kOpaque}));
  opaque.SetPixel(1, 1, 0xFF00FF00);
  auto rgb565 = opaque.CopyTo(ColorType::kRgb565);
  ASSERT_TRUE(rgb565);
  EXPECT_EQ(rgb565->GetPixel(1, 1), 0xFF00FF00u);
  EXPECT_FALSE(Bitmap().CanCopyTo(ColorType::kBgra8888));
}

}  // namespace
}  // namespace torvi::sk
