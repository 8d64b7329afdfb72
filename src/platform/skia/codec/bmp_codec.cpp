// BMP files and the device-independent bitmaps inside icons, read with the layer's
// own reader: uncompressed 1, 4, 8, 16, 24 and 32 bits per pixel, with bit-field
// masks, and run-length encoded 4- and 8-bit files. Fields are named as the format
// names them.

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/formats/bitmap_info_header.h"
#include "platform/skia/codec/codec_internal.h"

namespace torvi::sk::detail {
namespace {

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;
constexpr std::uint32_t BI_ALPHABITFIELDS = 6;

// BITMAPFILEHEADER: 14 bytes in front of a file's info header.
struct BitmapFileHeader {
  std::uint16_t bfType;     // "BM"
  std::uint32_t bfSize;     // file size; not trusted
  std::uint32_t bfOffBits;  // offset of the pixel array from the start of the file

  static BitmapFileHeader Read(ByteReader& r) {
    BitmapFileHeader h{};
    h.bfType = r.U16LE();
    h.bfSize = r.U32LE();
    r.Skip(4);  // bfReserved1, bfReserved2
    h.bfOffBits = r.U32LE();
    return h;
  }
};

// One bit field: its shift and width, and the scale to eight bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  std::uint8_t Get(std::uint32_t value) const {
    if (max == 0) return 0;
    const std::uint64_t v = (value & mask) >> shift;
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(255, (v * 255 + max / 2) / max));
  }
};

struct DibLayout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // of the colour image, without an icon's mask
  bool topDown = false;
  int bitCount = 0;
  std::vector<std::uint8_t> palette;  // BGRA entries
  std::array<std::uint32_t, 4> masks{};
  std::uint64_t pixelOffset = 0;  // from the start of the span
  std::uint64_t rowBytes = 0;
  bool icon = false;
  bool hasAlpha = false;
  bool runLength = false;  // BI_RLE8 or BI_RLE4: the pixels are expanded before decoding
};

// Expands run-length encoded pixels into uncompressed bottom-up rows. Pixels the
// stream skips (deltas, early line ends) keep palette index 0; runs past the right
// edge or the last row are dropped.
std::vector<std::uint8_t> ExpandRunLength(ByteReader r, const DibLayout& d) {
  const auto width = static_cast<std::uint64_t>(d.width);
  const auto height = static_cast<std::uint64_t>(d.height);
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(d.rowBytes * height), 0);
  const bool four = d.bitCount == 4;
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  auto put = [&](unsigned index) {
    if (x < width && y < height) {
      std::uint8_t& byte = rows[static_cast<std::size_t>(y * d.rowBytes + (four ? x / 2 : x))];
      if (four) {
        byte = static_cast<std::uint8_t>(x % 2 == 0 ? (byte & 0x0F) | (index << 4) : (byte & 0xF0) | (index & 0x0F));
      } else {
        byte = static_cast<std::uint8_t>(index);
      }
    }
    ++x;
  };
  while (y < height && r.Remaining() >= 2) {
    const std::uint8_t count = r.U8();
    const std::uint8_t value = r.U8();
    if (count > 0) {
      for (unsigned i = 0; i < count && x < width; ++i) put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      if (r.Remaining() < 2) break;
      x += r.U8();
      y += r.U8();
    } else {  // absolute run of value pixels, padded to a 16-bit boundary
      const std::uint64_t bytes = four ? (value + 1) / 2 : value;
      if (r.Remaining() < bytes) break;
      auto literal = r.ReadBytes(bytes);
      for (unsigned i = 0; i < value; ++i)
        put(four ? (i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 0x0F) : literal[i]);
      if (bytes % 2 != 0 && r.Remaining() > 0) r.Skip(1);
    }
  }
  return rows;
}

// Reads the info header at the reader's position and what follows it. For a file,
// pixelOffset is bfOffBits; inside an icon the pixels follow the palette.
bool ParseDib(ByteReader& r, bool icon, std::uint64_t fileOffBits, DibLayout& out) {
  BitmapInfoHeader h = BitmapInfoHeader::Read(r);
  const bool core = h.IsCore();
  if (!core && h.biSize < BitmapInfoHeader::kShortestInfoSize) return false;
  // Headers too short to hold their bit fields are followed by them.
  if (h.maskCount == 0) {
    const std::uint32_t following = h.biCompression == BI_ALPHABITFIELDS ? 4 : h.biCompression == BI_BITFIELDS ? 3 : 0;
    for (std::uint32_t i = 0; i < following; ++i) h.masks[i] = r.U32LE();
  }
  out.icon = icon;
  out.bitCount = h.biBitCount;
  out.width = h.biWidth;
  out.topDown = h.biHeight < 0;
  out.height = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
  if (icon) out.height /= 2;
  if (out.width <= 0 || out.height <= 0) return false;

  switch (h.biBitCount) {
    case 4:
    case 8:
      out.runLength =
          (h.biBitCount == 8 && h.biCompression == BI_RLE8) || (h.biBitCount == 4 && h.biCompression == BI_RLE4);
      // Run-length rows always run bottom-up.
      if ((h.biCompression != BI_RGB && !out.runLength) || (out.runLength && (out.topDown || icon))) return false;
      break;
    case 1:
    case 24:
      if (h.biCompression != BI_RGB) return false;
      break;
    case 16:
    case 32:
      if (h.biCompression == BI_BITFIELDS || h.biCompression == BI_ALPHABITFIELDS) {
        out.masks = h.masks;
      } else if (h.biCompression == BI_RGB) {
        out.masks = h.biBitCount == 16 ? std::array<std::uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0}
                                       : std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
        // Icons keep alpha in the fourth byte of 32-bit pixels.
        if (icon && h.biBitCount == 32) out.masks[3] = 0xFF000000u;
      } else {
        return false;
      }
      break;
    default: return false;  // embedded JPEG or PNG bitmaps are not read
  }
  if (h.biBitCount <= 8) {
    const std::uint64_t maxEntries = std::uint64_t{1} << h.biBitCount;
    const std::uint64_t entries = h.biClrUsed == 0 ? maxEntries : std::min<std::uint64_t>(h.biClrUsed, 256);
    const std::uint64_t entrySize = core ? 3 : 4;
    r.RequireElements(entries, entrySize);
    out.palette.resize(static_cast<std::size_t>(maxEntries) * 4, 0);
    for (std::uint64_t i = 0; i < entries; ++i) {
      auto entry = r.ReadBytes(entrySize);
      if (i >= maxEntries) continue;
      std::copy_n(entry.begin(), 3, out.palette.begin() + static_cast<std::ptrdiff_t>(i * 4));
      out.palette[static_cast<std::size_t>(i * 4 + 3)] = 255;
    }
  }
  out.pixelOffset = icon ? r.Position() : fileOffBits;
  if (out.pixelOffset < r.Position() && !icon) {
    // Some writers leave bfOffBits wrong; the pixels then follow the palette.
    out.pixelOffset = r.Position();
  }
  out.rowBytes = (static_cast<std::uint64_t>(out.width) * h.biBitCount + 31) / 32 * 4;
  out.hasAlpha = icon || out.masks[3] != 0;
  if (!AcceptableSize(out.width, out.height)) return false;
  // Uncompressed rows are counted against the bytes there: a file cut short keeps the
  // rows that arrived, but one holding less than half of them is a header claiming a
  // size its data never had, and is refused before its pixels are allocated.
  const std::uint64_t stored = r.Size() > out.pixelOffset ? r.Size() - out.pixelOffset : 0;
  if (!out.runLength) return stored / out.rowBytes * 2 >= static_cast<std::uint64_t>(out.height);
  // Run-length data paints at most 255 pixels for every two bytes; its escapes can
  // leave any number unpainted, so a few bytes could otherwise ask for a gigabyte of
  // pixels. The same rule holds: data that could paint less than half of them is refused.
  const auto declared = static_cast<std::uint64_t>(out.width) * static_cast<std::uint64_t>(out.height);
  return declared <= stored * 255;
}

class DibDecoder final : public Codec::Decoder {
 public:
  explicit DibDecoder(DibLayout layout) : layout_(std::move(layout)) {}

  CodecResult Decode(std::span<const std::uint8_t> bytes, Bitmap& dst) const override {
    const DibLayout& d = layout_;
    if (dst.Width() != d.width || dst.Height() != d.height) return CodecResult::kInvalidParameters;
    if (d.pixelOffset > bytes.size()) return CodecResult::kErrorInInput;
    const auto stored = bytes.subspan(static_cast<std::size_t>(d.pixelOffset));
    std::vector<std::uint8_t> expanded;
    if (d.runLength) expanded = ExpandRunLength(ByteReader(stored), d);
    const ByteReader pixels(d.runLength ? std::span<const std::uint8_t>(expanded) : stored);
    const auto height = static_cast<std::uint64_t>(d.height);
    const std::uint64_t rowsThere = std::min<std::uint64_t>(height, pixels.Remaining() / d.rowBytes);
    if (rowsThere == 0) return CodecResult::kErrorInInput;

    const Channel channels[4] = {Channel(d.masks[0]), Channel(d.masks[1]), Channel(d.masks[2]), Channel(d.masks[3])};
    // An icon's AND mask follows the colour rows; it decides transparency unless the
    // 32-bit pixels carry alpha of their own.
    bool ownAlpha = false;
    if (d.icon && d.bitCount == 32) {
      for (std::uint64_t row = 0; row < rowsThere && !ownAlpha; ++row) {
        auto src = pixels.Slice(row * d.rowBytes, d.rowBytes).Bytes();
        for (std::size_t x = 0; x < static_cast<std::size_t>(d.width) && !ownAlpha; ++x) ownAlpha = src[x * 4 + 3] != 0;
      }
    }
    const bool useMask = d.icon && !ownAlpha;
    const std::uint64_t maskRowBytes = (static_cast<std::uint64_t>(d.width) + 31) / 32 * 4;
    const std::uint64_t maskStart = height * d.rowBytes;
    const std::uint64_t maskRows =
        pixels.Remaining() > maskStart
            ? std::min<std::uint64_t>(height, (pixels.Remaining() - maskStart) / maskRowBytes)
            : 0;

    const auto width = static_cast<std::size_t>(d.width);
    std::vector<std::uint8_t> out(width * 4);
    for (std::uint64_t fileRow = 0; fileRow < rowsThere; ++fileRow) {
      auto src = pixels.Slice(fileRow * d.rowBytes, d.rowBytes).Bytes();
      for (std::size_t x = 0; x < width; ++x) DecodePixel(src, x, channels, out.data() + x * 4);
      if (useMask) {
        // Rows without mask data stay opaque.
        auto mask = fileRow < maskRows ? pixels.Slice(maskStart + fileRow * maskRowBytes, maskRowBytes).Bytes()
                                       : std::span<const std::uint8_t>();
        for (std::size_t x = 0; x < width; ++x) {
          const bool clear = !mask.empty() && ((mask[x / 8] >> (7 - x % 8)) & 1);
          out[x * 4 + 3] = clear ? 0 : 255;
        }
      }
      WriteRow(dst, ImageRow(fileRow), out.data(), RowLayout::kBgra);
    }
    if (rowsThere == height) return CodecResult::kSuccess;
    std::fill(out.begin(), out.end(), 0);
    if (dst.IsOpaque()) {
      for (std::size_t x = 0; x < width; ++x) out[x * 4 + 3] = 255;
    }
    for (std::uint64_t fileRow = rowsThere; fileRow < height; ++fileRow) {
      WriteRow(dst, ImageRow(fileRow), out.data(), RowLayout::kBgra);
    }
    return CodecResult::kIncompleteInput;
  }

 private:
  // Rows are stored bottom-up unless the height was negative.
  std::int32_t ImageRow(std::uint64_t fileRow) const {
    return static_cast<std::int32_t>(layout_.topDown ? fileRow
                                                     : static_cast<std::uint64_t>(layout_.height) - 1 - fileRow);
  }

  // Writes pixel x of a file row as BGRA.
  void DecodePixel(std::span<const std::uint8_t> row, std::size_t x, const Channel channels[4],
                   std::uint8_t* out) const {
    const int bits = layout_.bitCount;
    if (bits <= 8) {
      const std::size_t bitPos = x * static_cast<std::size_t>(bits);
      const unsigned index = (row[bitPos / 8] >> (8 - bits - static_cast<int>(bitPos % 8))) & ((1u << bits) - 1);
      std::copy_n(layout_.palette.begin() + index * 4, 4, out);
      // Entries past biClrUsed are black.
      out[3] = 255;
      return;
    }
    if (bits == 24) {
      std::copy_n(row.begin() + static_cast<std::ptrdiff_t>(x * 3), 3, out);
      out[3] = 255;
      return;
    }
    std::uint32_t v = 0;
    if (bits == 16) {
      v = row[x * 2] | (std::uint32_t{row[x * 2 + 1]} << 8);
    } else {
      v = row[x * 4] | (std::uint32_t{row[x * 4 + 1]} << 8) | (std::uint32_t{row[x * 4 + 2]} << 16) |
          (std::uint32_t{row[x * 4 + 3]} << 24);
    }
    out[2] = channels[0].Get(v);
    out[1] = channels[1].Get(v);
    out[0] = channels[2].Get(v);
    out[3] = channels[3].mask ? channels[3].Get(v) : 255;
  }

  DibLayout layout_;
};

std::unique_ptr<Codec::Decoder> Make(std::span<const std::uint8_t> bytes, bool icon, HeaderInfo& info) {
  try {
    ByteReader r(bytes);
    std::uint64_t offBits = 0;
    if (!icon) {
      const BitmapFileHeader file = BitmapFileHeader::Read(r);
      if (file.bfType != 0x4D42) return nullptr;
      offBits = file.bfOffBits;
    }
    DibLayout layout;
    if (!ParseDib(r, icon, offBits, layout)) return nullptr;
    info = {static_cast<std::int32_t>(layout.width), static_cast<std::int32_t>(layout.height), !layout.hasAlpha};
    return std::make_unique<DibDecoder>(std::move(layout));
  } catch (const Exception&) {
    return nullptr;  // a header cut short or malformed
  }
}

}  // namespace

std::unique_ptr<Codec::Decoder> MakeBmpDecoder(std::span<const std::uint8_t> bytes, HeaderInfo& info) {
  return Make(bytes, false, info);
}

std::unique_ptr<Codec::Decoder> MakeIconDibDecoder(std::span<const std::uint8_t> bytes, HeaderInfo& info) {
  return Make(bytes, true, info);
}

}  // namespace torvi::sk::detail
