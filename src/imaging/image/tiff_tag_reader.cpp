/*
 * Walks the first directory of a TIFF structure and copies the tags it knows into the object's
 * fields. The two leading bytes choose the byte order of later numbers, and offsets count from
 * where the structure starts. A tag that is absent keeps its default.
 */
#include "imaging/image/tiff_tag_reader.h"

namespace torvi::imaging {

TiffTagReader::TiffTagReader(ByteReader& reader) {
  const std::uint64_t base = reader.Position();
  const bool bigEndian = reader.U16LE() == 0x4D4D;
  auto u16 = [&] { return bigEndian ? reader.U16BE() : reader.U16LE(); };
  auto u32 = [&] { return bigEndian ? reader.U32BE() : reader.U32LE(); };

  if (u16() != 42) return;
  reader.Seek(base + u32());
  const std::uint16_t entryCount = u16();
  const std::uint64_t entries = reader.Position();
  for (std::uint16_t i = 0; i < entryCount; ++i) {
    // Reading an out-of-line value moves the reader away, so each 12-byte entry is sought from the
    // table's start.
    reader.Seek(entries + 12ull * i);
    const std::uint16_t tag = u16();
    const std::uint16_t type = u16();
    const std::uint32_t count = u32();
    // An entry holds a value of up to four bytes in place and otherwise an offset to it. Three
    // 16-bit values take 6 bytes, so they are read at base plus that offset.
    const bool outOfLine =
        ((type == 1 || type == 2) && count > 4) || (type == 3 && count > 2) || (type == 4 && count > 1) || type == 5;
    if (outOfLine) reader.Seek(base + u32());
    auto rational = [&] {
      const std::uint32_t numerator = u32();
      const std::uint32_t denominator = u32();
      return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator;
    };
    switch (tag) {
      case 256: imageWidth = type == 3 ? u16() : u32(); break;
      case 257: imageLength = type == 3 ? u16() : u32(); break;
      case 258:
        reader.RequireElements(count, 2);
        bitsPerSample.assign(count, 0);
        for (auto& bits : bitsPerSample) bits = u16();
        break;
      case 259: compression = u16(); break;
      case 262: photometric = u16(); break;
      case 277: samplesPerPixel = u16(); break;
      case 282: xResolution = rational(); break;
      case 283: yResolution = rational(); break;
      case 284: planarConfiguration = u16(); break;
      case 296: resolutionUnit = u16(); break;
      case 332: inkSet = u16(); break;
      case 334: numberOfInks = u16(); break;
      default: break;
    }
  }
}

}  // namespace torvi::imaging
