#include "imaging/image/dib_header.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/errors.h"
#include "foundation/formats/bitmap_info_header.h"

namespace torvi::imaging {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutI32(std::vector<std::uint8_t>& out, std::int32_t v) { Put32(out, static_cast<std::uint32_t>(v)); }

// Reads up to count bytes of colour table; a core header's three-byte entries are
// widened to the four-byte entries of the header we write.
std::vector<std::uint8_t> ReadPalette(const DibHeader& header, ByteReader& reader, std::int64_t size) {
  std::vector<std::uint8_t> palette;
  if (size <= 0) return palette;
  if (header.coreHeader && header.bitCount <= 8) {
    const std::uint64_t entries = static_cast<std::uint64_t>(size) / 4;
    const std::uint64_t available = std::min<std::uint64_t>(entries, reader.Remaining() / 3);
    palette.reserve(static_cast<std::size_t>(entries * 4));
    for (std::uint64_t i = 0; i < available; ++i) {
      auto rgb = reader.ReadBytes(3);
      palette.insert(palette.end(), rgb.begin(), rgb.end());
      palette.push_back(0);
    }
    return palette;
  }
  const std::uint64_t take = std::min<std::uint64_t>(static_cast<std::uint64_t>(size), reader.Remaining());
  auto bytes = reader.ReadBytes(take);
  return {bytes.begin(), bytes.end()};
}

}  // namespace

DibHeader DibHeader::Read(ByteReader& reader) {
  const BitmapInfoHeader info = BitmapInfoHeader::Read(reader);
  DibHeader h;
  h.coreHeader = info.IsCore();
  h.width = info.biWidth;
  h.height = info.biHeight;
  h.planes = info.biPlanes;
  h.bitCount = info.biBitCount;
  h.compression = info.biCompression;
  h.sizeImage = info.biSizeImage;
  h.xPelsPerMeter = info.biXPelsPerMeter;
  h.yPelsPerMeter = info.biYPelsPerMeter;
  h.colorsUsed = info.biClrUsed;
  h.colorsImportant = info.biClrImportant;
  return h;
}

std::int32_t DibHeader::PaletteSize() const {
  if ((bitCount == 32 || bitCount == 16) && compression == 3) return 12;
  if (bitCount > 8) return 0;
  // colorsUsed comes from the file. A table may list more entries than the bit count
  // addresses (writers pad it), and the bits follow all of them, so it is kept as long
  // as it says; only more than 256 entries, which no DIB needs, is cut.
  const std::uint32_t all = 1u << bitCount;
  const std::uint32_t entries = colorsUsed != 0 ? std::min(colorsUsed, std::max(all, 256u)) : all;
  return static_cast<std::int32_t>(4 * entries);
}

void DibHeader::WriteTo(std::vector<std::uint8_t>& out) const {
  PutI32(out, HeaderSize());
  PutI32(out, width);
  PutI32(out, height);
  Put16(out, planes);
  Put16(out, bitCount);
  Put32(out, compression);
  Put32(out, sizeImage);
  PutI32(out, xPelsPerMeter);
  PutI32(out, yPelsPerMeter);
  Put32(out, colorsUsed);
  Put32(out, colorsImportant);
}

void DibV4Header::WriteTo(std::vector<std::uint8_t>& out) const {
  DibHeader::WriteTo(out);
  Put32(out, redMask);
  Put32(out, greenMask);
  Put32(out, blueMask);
  Put32(out, alphaMask);
  Put32(out, colorSpaceType);
  out.insert(out.end(), endpoints.begin(), endpoints.end());
  Put32(out, gammaRed);
  Put32(out, gammaGreen);
  Put32(out, gammaBlue);
}

DibV4Header DibHeader::ToV4Header() const {
  DibV4Header v4;
  v4.width = width;
  v4.height = height;
  v4.planes = planes;
  v4.sizeImage = sizeImage;
  v4.xPelsPerMeter = xPelsPerMeter;
  v4.yPelsPerMeter = yPelsPerMeter;
  v4.colorsUsed = colorsUsed;
  v4.colorsImportant = colorsImportant;
  v4.bitCount = 32;
  v4.compression = 3;
  v4.redMask = 0x00FF0000;
  v4.greenMask = 0x0000FF00;
  v4.blueMask = 0x000000FF;
  v4.alphaMask = 0xFF000000;
  v4.colorSpaceType = 0x57696E20;  // "Win " little-endian
  return v4;
}

std::uint64_t DibHeader::ExpectedBitsSize() const {
  const std::uint64_t w = static_cast<std::uint64_t>(std::llabs(width));
  const std::uint64_t h = static_cast<std::uint64_t>(std::llabs(height));
  if (w == 0 || h == 0) return 0;
  if (w > kMaxImagePixels || h > kMaxImagePixels || w * h > kMaxImagePixels) {
    throw ArgumentException("The bitmap is larger than the largest image the library accepts.");
  }
  const std::uint64_t bits = std::max<std::uint16_t>(bitCount, 1);
  const std::uint64_t stride = (w * bits + 31) / 32 * 4;
  return stride * h;
}

std::vector<std::uint8_t> DibHeader::ToBmpFile(std::span<const std::uint8_t> palette, ByteReader& reader,
                                               std::int64_t bitsLength) const {
  if (bitsLength < 0) throw ArgumentOutOfRangeException("The length of the bits is negative.", "bitsLength");
  // The length comes from the data: beyond what the header can describe and what the
  // data holds it could only add zeros, so it is bounded by the larger of the two
  // (compressed bits may exceed the uncompressed size).
  const std::uint64_t bound = std::max<std::uint64_t>(ExpectedBitsSize(), reader.Remaining());
  std::uint64_t length = std::min<std::uint64_t>(static_cast<std::uint64_t>(bitsLength), bound);
  // Zeros are only ever added to complete the row the data ends in (uncompressed bits
  // cut short inside a row are padded to whole rows, so the decoder, which reads whole
  // rows, keeps the part that is there), and never more than the data itself or 1 MiB:
  // a small record declaring a huge bitmap must not become a huge buffer of zeros.
  const std::uint64_t available = std::min<std::uint64_t>(length, reader.Remaining());
  const bool uncompressed = coreHeader || compression == 0 || compression == 3;
  const std::uint64_t expected = ExpectedBitsSize();
  length = available;
  if (uncompressed && available < expected) {
    const std::uint64_t stride = expected / static_cast<std::uint64_t>(std::llabs(height));
    const std::uint64_t padded = std::min(expected, (available + stride - 1) / stride * stride);
    if (padded - available <= std::max<std::uint64_t>(available, std::uint64_t{1} << 20)) length = padded;
  }

  const std::uint64_t bitsOffset = 14 + static_cast<std::uint64_t>(HeaderSize()) + palette.size();
  const std::uint64_t fileSize = bitsOffset + length;
  if (fileSize > 0xFFFFFFFFu) throw ArgumentException("The bitmap is too large for a BMP file.");

  std::vector<std::uint8_t> file;
  file.reserve(static_cast<std::size_t>(fileSize));
  Put16(file, 0x4D42);
  Put32(file, static_cast<std::uint32_t>(fileSize));
  Put16(file, 0);
  Put16(file, 0);
  Put32(file, static_cast<std::uint32_t>(bitsOffset));
  WriteTo(file);
  file.insert(file.end(), palette.begin(), palette.end());
  auto bits = reader.ReadBytes(available);
  file.insert(file.end(), bits.begin(), bits.end());
  file.resize(static_cast<std::size_t>(fileSize), 0);
  return file;
}

std::vector<std::uint8_t> DibFiles::ReadPackedDibAsBmp(ByteReader& reader, std::int64_t length) {
  if (length < 0) throw ArgumentOutOfRangeException("The DIB length is negative.", "length");
  const std::int64_t start = static_cast<std::int64_t>(reader.Position());
  DibHeader header = DibHeader::Read(reader);
  const std::int64_t afterHeader = static_cast<std::int64_t>(reader.Position());
  std::vector<std::uint8_t> palette;
  const std::int64_t tableBytes =
      header.coreHeader && header.bitCount <= 8 ? header.PaletteSize() / 4 * 3 : header.PaletteSize();
  if (start + length > afterHeader + tableBytes) palette = ReadPalette(header, reader, header.PaletteSize());
  const std::int64_t bitsLength = start + length - static_cast<std::int64_t>(reader.Position());
  return header.ToBmpFile(palette, reader, std::max<std::int64_t>(bitsLength, 0));
}

namespace {
std::vector<std::uint8_t> ReadDib(ByteReader& reader, std::int64_t bitsOffset, std::int64_t bitsLength,
                                  bool converted) {
  if (bitsOffset < 0) throw ArgumentOutOfRangeException("The bits offset is negative.", "bitsOffset");
  const std::uint64_t start = reader.Position();
  DibHeader header = DibHeader::Read(reader);
  std::vector<std::uint8_t> palette = ReadPalette(header, reader, header.PaletteSize());
  reader.Seek(std::min<std::uint64_t>(start + static_cast<std::uint64_t>(bitsOffset), reader.Size()));
  if (converted) return header.ToV4Header().ToBmpFile(palette, reader, bitsLength);
  return header.ToBmpFile(palette, reader, bitsLength);
}
}  // namespace

std::vector<std::uint8_t> DibFiles::ReadDibAsBmp(ByteReader& reader, std::int64_t bitsOffset, std::int64_t bitsLength) {
  return ReadDib(reader, bitsOffset, bitsLength, false);
}

std::vector<std::uint8_t> DibFiles::ReadDibAsBmpConverted(ByteReader& reader, std::int64_t bitsOffset,
                                                          std::int64_t bitsLength) {
  return ReadDib(reader, bitsOffset, bitsLength, true);
}

std::vector<std::uint8_t> DibFiles::PaletteToBytes(std::span<const std::uint32_t> colors) {
  std::vector<std::uint8_t> out;
  out.reserve(colors.size() * 4);
  for (std::uint32_t argb : colors) {
    out.push_back(static_cast<std::uint8_t>(argb));
    out.push_back(static_cast<std::uint8_t>(argb >> 8));
    out.push_back(static_cast<std::uint8_t>(argb >> 16));
    out.push_back(0);
  }
  return out;
}

}  // namespace torvi::imaging
