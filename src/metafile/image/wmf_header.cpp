/*
 * Reads the two WMF headers field by field in file order. Only the placeable header is checked, by
 * its checksum; the standard header's values are handed on as read.
 */
#include "metafile/image/wmf_header.h"

#include "foundation/errors.h"

namespace torvi::metafile {

PlaceableWmfHeader PlaceableWmfHeader::Read(ByteReader& reader) {
  PlaceableWmfHeader h;
  h.Key = reader.U32LE();
  h.HWmf = reader.I16LE();
  h.Left = reader.I16LE();
  h.Top = reader.I16LE();
  h.Right = reader.I16LE();
  h.Bottom = reader.I16LE();
  h.Inch = reader.I16LE();
  h.Reserved = reader.U32LE();
  h.Checksum = reader.I16LE();
  if (h.ComputeChecksum() != h.Checksum) {
    throw InvalidOperationException("The placeable WMF header's checksum does not match its fields.");
  }
  return h;
}

std::int16_t PlaceableWmfHeader::ComputeChecksum() const {
  // Key and Reserved are split into halves, which makes ten words. With the usual key, Inch 1440
  // and all else 0 the result is 0xCDD7 ^ 0x9AC6 ^ 0x05A0 = 0x52B1.
  auto word = [](auto v) { return static_cast<std::uint16_t>(v); };
  const std::uint16_t sum = word(Key) ^ word(Key >> 16) ^ word(HWmf) ^ word(Left) ^ word(Top) ^ word(Right) ^
                            word(Bottom) ^ word(Inch) ^ word(Reserved) ^ word(Reserved >> 16);
  return static_cast<std::int16_t>(sum);
}

// The differences are computed as int, so they can't overflow; a reversed box gives negative
// sizes.
Rectangle PlaceableWmfHeader::GetBounds() const { return {Left, Top, Right - Left, Bottom - Top}; }

WmfHeader WmfHeader::Read(ByteReader& reader) {
  WmfHeader h;
  h.Type = reader.U16LE();
  h.HeaderSize = reader.U16LE();
  h.Version = reader.U16LE();
  h.Size = reader.U32LE();
  h.NumberOfObjects = reader.U16LE();
  h.MaxRecord = reader.U32LE();
  h.NumberOfMembers = reader.U16LE();
  return h;
}

}  // namespace torvi::metafile
