#include "fonts/cff/cff_charset.h"

#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

std::vector<std::uint8_t> RawFrom(FontDataReader& reader, std::uint64_t start, std::uint64_t size) {
  reader.Seek(start);
  auto bytes = reader.ReadBytes(size);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

CffCharset CffCharset::Read(FontDataReader& reader, std::uint32_t glyphCount) {
  CffCharset charset;
  std::uint64_t start = reader.Position();
  std::uint8_t format = reader.ReadByte();
  charset.glyphToSid_.assign(glyphCount, 0);
  std::uint64_t size = 1;
  if (format == 0) {
    std::uint64_t named = glyphCount > 0 ? glyphCount - 1 : 0;
    reader.RequireElements(named, 2);
    for (std::uint32_t glyph = 1; glyph < glyphCount; ++glyph) charset.glyphToSid_[glyph] = reader.ReadUInt16();
    size += 2 * named;
  } else if (format == 1 || format == 2) {
    // Every range names at least one glyph, so the loop ends after glyphCount ranges.
    for (std::uint32_t glyph = 1; glyph < glyphCount;) {
      std::uint32_t first = reader.ReadUInt16();
      std::uint32_t left = format == 1 ? reader.ReadByte() : reader.ReadUInt16();
      for (std::uint32_t k = 0; k <= left && glyph < glyphCount; ++k, ++glyph)
        charset.glyphToSid_[glyph] = static_cast<std::uint16_t>(first + k);
      size += format == 1 ? 3 : 4;
    }
  } else {
    throw InvalidOperationException("The CFF charset format is not known.");
  }
  charset.raw_ = RawFrom(reader, start, size);
  return charset;
}

std::unique_ptr<CustomCffEncoding> CustomCffEncoding::Read(FontDataReader& reader) {
  auto encoding = std::make_unique<CustomCffEncoding>();
  std::uint64_t start = reader.Position();
  std::uint8_t format = reader.ReadByte();
  std::uint64_t count = reader.ReadByte();
  std::uint64_t size;
  if ((format & 0x7F) == 0) {
    size = count + 2;
  } else if ((format & 0x7F) == 1) {
    size = 2 * count + 2;
  } else {
    throw InvalidOperationException("The CFF encoding format is not known.");
  }
  if (format & 0x80) {
    reader.Seek(start + size);
    size += 3 * std::uint64_t{reader.ReadByte()} + 1;
  }
  encoding->raw_ = RawFrom(reader, start, size);
  return encoding;
}

std::vector<std::uint8_t> CffFdSelect::Read(FontDataReader& reader, std::uint32_t glyphCount) {
  std::uint64_t start = reader.Position();
  std::uint8_t format = reader.ReadByte();
  std::uint64_t size;
  if (format == 0) {
    size = std::uint64_t{glyphCount} + 1;
  } else if (format == 3) {
    size = 3 * std::uint64_t{reader.ReadUInt16()} + 5;
  } else {
    throw InvalidOperationException("The CFF FDSelect format is not known.");
  }
  return RawFrom(reader, start, size);
}

}  // namespace torvi::fonts
