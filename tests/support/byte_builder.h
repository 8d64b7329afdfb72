#pragma once
// Builds test inputs field by field, independently of the readers and writers under
// test: little-endian for the metafile and image formats, big-endian for font tables.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace torvi::testing {

enum class ByteOrder { kLittle, kBig };

template <ByteOrder Order>
class ByteBuilder {
 public:
  ByteBuilder& U8(std::uint32_t v) { return Put(v, 1); }
  ByteBuilder& U16(std::uint32_t v) { return Put(v, 2); }
  ByteBuilder& I16(std::int32_t v) { return Put(static_cast<std::uint32_t>(v), 2); }
  ByteBuilder& U32(std::uint32_t v) { return Put(v, 4); }
  ByteBuilder& I32(std::int32_t v) { return Put(static_cast<std::uint32_t>(v), 4); }
  ByteBuilder& I64(std::int64_t v) { return Put(static_cast<std::uint64_t>(v), 8); }
  ByteBuilder& F32(float v) {
    std::uint32_t raw;
    static_assert(sizeof raw == sizeof v);
    std::memcpy(&raw, &v, sizeof raw);
    return Put(raw, 4);
  }
  ByteBuilder& U16s(std::initializer_list<std::uint32_t> values) {
    for (auto v : values) U16(v);
    return *this;
  }
  ByteBuilder& I16s(std::initializer_list<std::int16_t> values) {
    for (auto v : values) I16(v);
    return *this;
  }
  ByteBuilder& I32s(std::initializer_list<std::int32_t> values) {
    for (auto v : values) I32(v);
    return *this;
  }
  ByteBuilder& Tag(std::string_view tag) {
    for (char c : tag) data.push_back(static_cast<std::uint8_t>(c));
    return *this;
  }
  ByteBuilder& Raw(const std::vector<std::uint8_t>& bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
  }
  ByteBuilder& Zeros(std::size_t count) {
    data.insert(data.end(), count, 0);
    return *this;
  }
  std::size_t Size() const { return data.size(); }
  const std::vector<std::uint8_t>& Data() const { return data; }

  std::vector<std::uint8_t> data;

 private:
  ByteBuilder& Put(std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) {
      const int shift = Order == ByteOrder::kLittle ? i : width - 1 - i;
      data.push_back(static_cast<std::uint8_t>(v >> (8 * shift)));
    }
    return *this;
  }
};

using LittleEndianBytes = ByteBuilder<ByteOrder::kLittle>;
using BigEndianBytes = ByteBuilder<ByteOrder::kBig>;

// The 14-byte file header of a BMP: "BM", the file's size, two reserved words and where
// the pixel bits start.
inline LittleEndianBytes BmpFileHeader(std::uint32_t fileSize, std::uint32_t bitsOffset) {
  LittleEndianBytes b;
  b.Tag("BM").U32(fileSize).U32(0).U32(bitsOffset);
  return b;
}

// A 24-bit bottom-up BMP file with a 40-byte info header and no colour table. The
// pixels are 0xRRGGBB, top row first; any left out are black.
inline std::vector<std::uint8_t> Bmp24(std::int32_t width, std::int32_t height,
                                       const std::vector<std::uint32_t>& pixels = {}) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  LittleEndianBytes b = BmpFileHeader(54 + stride * static_cast<std::uint32_t>(height), 54);
  b.U32(40).I32(width).I32(height).U16(1).U16(24).Zeros(24);
  for (std::int32_t y = height - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::size_t at =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      const std::uint32_t rgb = at < pixels.size() ? pixels[at] : 0;
      b.U8(rgb & 0xFF).U8((rgb >> 8) & 0xFF).U8((rgb >> 16) & 0xFF);
    }
    b.Zeros(stride - static_cast<std::uint32_t>(width) * 3);
  }
  return b.data;
}

}  // namespace torvi::testing
