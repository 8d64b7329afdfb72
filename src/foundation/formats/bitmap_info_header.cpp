#include "foundation/formats/bitmap_info_header.h"

namespace torvi {

BitmapInfoHeader BitmapInfoHeader::Read(ByteReader& reader) {
  const std::uint64_t start = reader.Position();
  BitmapInfoHeader h;
  h.biSize = reader.U32LE();
  if (h.IsCore()) {
    h.biWidth = reader.U16LE();
    h.biHeight = reader.U16LE();
    h.biPlanes = reader.U16LE();
    h.biBitCount = reader.U16LE();
    return h;
  }
  h.biWidth = reader.I32LE();
  h.biHeight = reader.I32LE();
  h.biPlanes = reader.U16LE();
  h.biBitCount = reader.U16LE();
  // Each later field is there when the header reaches its end.
  const auto holds = [&](std::uint32_t end) { return h.biSize >= end; };
  if (holds(20)) h.biCompression = reader.U32LE();
  if (holds(24)) h.biSizeImage = reader.U32LE();
  if (holds(28)) h.biXPelsPerMeter = reader.I32LE();
  if (holds(32)) h.biYPelsPerMeter = reader.I32LE();
  if (holds(36)) h.biClrUsed = reader.U32LE();
  if (holds(40)) h.biClrImportant = reader.U32LE();
  // 52 bytes and more hold the red, green and blue masks; 56 and more the alpha mask.
  // A 64-byte OS/2 header keeps other fields there, which only bit-field compression,
  // never written by OS/2, would read as masks.
  h.maskCount = holds(56) ? 4 : holds(52) ? 3 : 0;
  for (std::uint32_t i = 0; i < h.maskCount; ++i) h.masks[i] = reader.U32LE();
  reader.Seek(start + h.biSize);
  return h;
}

}  // namespace torvi
