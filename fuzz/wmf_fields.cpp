// Outside WMF record fields: each byte chooses the next field reader, the rest of the
// data is read by it, until the data ends.
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/errors.h"
#include "metafile/gdi/wmf_field_reader.h"
#include "metafile/wmf/wmf_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  using namespace torvi::metafile;
  ByteReader reader(std::span<const std::uint8_t>(data, size));
  try {
    while (!reader.AtEnd()) {
      switch (reader.U8() % 12) {
        case 0: WmfFieldReader::ReadInt16Array(reader, reader.I16LE()); break;
        case 1: WmfFieldReader::ReadPoint(reader); break;
        case 2: WmfFieldReader::ReadSize(reader); break;
        case 3: WmfFieldReader::ReadRectLtrb(reader); break;
        case 4: WmfFieldReader::ReadRect(reader); break;
        case 5: WmfFieldReader::ReadBlitRect(reader); break;
        case 6: WmfFieldReader::ReadColorRef(reader); break;
        case 7: WmfFieldReader::ReadPoints(reader, reader.I16LE()); break;
        case 8: WmfFieldReader::ReadPolyPolygon(reader); break;
        case 9: {
          const ExtentScale scale = WmfFieldReader::ReadExtentScale(reader);
          try {
            (void)scale.Apply({100, 100});
          } catch (const InvalidOperationException&) {}
          break;
        }
        case 10: {
          WmfRecordHeader header(reader);
          header.Read();
          if (header.IsWithinData()) {
            // A playable record ends past its header and within the data.
            if (header.BytesLeft() < 0 || header.NextPosition() > static_cast<std::int64_t>(size)) __builtin_trap();
            reader.Seek(static_cast<std::uint64_t>(header.NextPosition()));
          }
          break;
        }
        default: WmfFieldReader::ReadInt16Array(reader, reader.I32LE()); break;
      }
    }
  } catch (const Exception&) {}
  return 0;
}
