// Outside EMF and EMF+ record fields: each byte chooses the next field reader, the
// rest of the data is read by it, until the data ends.
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/errors.h"
#include "imaging/drawing/pen.h"
#include "metafile/gdi/emf_field_reader.h"

// Treats the input as a small program in which selector bytes and field data share one cursor.
// What a reader consumes therefore decides which byte selects the next one. The pen also lives for
// the whole run, so cap changes act on the same object. A library exception from a field reader
// ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi;
  using namespace torvi::metafile;
  using R = EmfFieldReader;
  ByteReader reader(std::span<const std::uint8_t>(data, size));
  imaging::Pen pen;
  try {
    while (!reader.AtEnd()) {
      const std::uint8_t op = reader.U8();
      switch (op % 21) {
        // The count is read from the data before the reader is called and is passed on unchecked,
        // so negative and huge counts reach it too.
        case 0: R::ReadInt32Array(reader, reader.I32LE()); break;
        case 1: R::ReadInt16Array(reader, reader.I32LE()); break;
        case 2: R::ReadFloatArray(reader, reader.I32LE()); break;
        case 3: R::ReadByteArray(reader, reader.I32LE()); break;
        case 4: R::ReadUtf16String(reader, reader.I32LE()); break;
        case 5: R::ReadAnsiString(reader, reader.I32LE()); break;
        case 6: R::ReadPointL(reader); break;
        case 7: R::ReadPointF(reader); break;
        case 8: R::ReadSizeL(reader); break;
        case 9: R::ReadRectL(reader); break;
        case 10: R::ReadRectF(reader); break;
        case 11: R::ReadRgbColor(reader); break;
        case 12: R::ReadBgraColor(reader); break;
        case 13: R::ReadPointFArray(reader, reader.I32LE()); break;
        case 14: R::ReadPointLArray(reader, reader.I32LE()); break;
        case 15: R::ReadPointSArray(reader, reader.I32LE()); break;
        case 16: R::ReadPolyPointLArrays(reader); break;
        case 17: R::ReadPolyPointSArrays(reader); break;
        case 18: R::ReadXForm(reader); break;
        case 19: R::ReadExtentScale(reader); break;
        // Only remainder 20 lands here, and the top bit of op gives the flag: 20 passes false, 146
        // passes true. An out-of-range cap is caught on the spot, so the remaining bytes are still
        // played.
        default: try { R::SetPenLineCap(pen, reader.U8(), (op & 0x80) != 0);
          } catch (const ArgumentOutOfRangeException&) {}
          break;
      }
    }
  } catch (const Exception&) {}
  return 0;
}
