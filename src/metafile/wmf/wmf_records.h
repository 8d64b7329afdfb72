#pragma once
// The shape of a WMF record (its header) and the record functions (its
// RecordFunction), named as the format names them. The low byte numbers the function
// and the high byte counts its parameter words, so a function is compared whole, never
// by parts.

#include <cstdint>

#include "foundation/byte_reader.h"

namespace torvi::metafile {

enum WmfRecordFunction : std::int32_t {
  META_EOF = 0x0000,
  META_SAVEDC = 0x001E,
  META_REALIZEPALETTE = 0x0035,
  META_SETPALENTRIES = 0x0037,
  META_CREATEPALETTE = 0x00F7,
  META_SETBKMODE = 0x0102,
  META_SETMAPMODE = 0x0103,
  META_SETROP2 = 0x0104,
  META_SETRELABS = 0x0105,
  META_SETPOLYFILLMODE = 0x0106,
  META_SETSTRETCHBLTMODE = 0x0107,
  META_SETTEXTCHAREXTRA = 0x0108,
  META_RESTOREDC = 0x0127,
  META_INVERTREGION = 0x012A,
  META_PAINTREGION = 0x012B,
  META_SELECTCLIPREGION = 0x012C,
  META_SELECTOBJECT = 0x012D,
  META_SETTEXTALIGN = 0x012E,
  META_RESIZEPALETTE = 0x0139,
  META_DIBCREATEPATTERNBRUSH = 0x0142,
  META_SETLAYOUT = 0x0149,
  META_DELETEOBJECT = 0x01F0,
  META_CREATEPATTERNBRUSH = 0x01F9,
  META_SETBKCOLOR = 0x0201,
  META_SETTEXTCOLOR = 0x0209,
  META_SETTEXTJUSTIFICATION = 0x020A,
  META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C,
  META_SETVIEWPORTORG = 0x020D,
  META_SETVIEWPORTEXT = 0x020E,
  META_OFFSETWINDOWORG = 0x020F,
  META_OFFSETVIEWPORTORG = 0x0211,
  META_LINETO = 0x0213,
  META_MOVETO = 0x0214,
  META_OFFSETCLIPRGN = 0x0220,
  META_FILLREGION = 0x0228,
  META_SETMAPPERFLAGS = 0x0231,
  META_SELECTPALETTE = 0x0234,
  META_CREATEPENINDIRECT = 0x02FA,
  META_CREATEFONTINDIRECT = 0x02FB,
  META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324,
  META_POLYLINE = 0x0325,
  META_SCALEWINDOWEXT = 0x0410,
  META_SCALEVIEWPORTEXT = 0x0412,
  META_EXCLUDECLIPRECT = 0x0415,
  META_INTERSECTCLIPRECT = 0x0416,
  META_ELLIPSE = 0x0418,
  META_FLOODFILL = 0x0419,
  META_RECTANGLE = 0x041B,
  META_SETPIXEL = 0x041F,
  META_FRAMEREGION = 0x0429,
  META_ANIMATEPALETTE = 0x0436,
  META_TEXTOUT = 0x0521,
  META_POLYPOLYGON = 0x0538,
  META_EXTFLOODFILL = 0x0548,
  META_ROUNDRECT = 0x061C,
  META_PATBLT = 0x061D,
  META_ESCAPE = 0x0626,
  META_CREATEREGION = 0x06FF,
  META_ARC = 0x0817,
  META_PIE = 0x081A,
  META_CHORD = 0x0830,
  META_BITBLT = 0x0922,
  META_DIBBITBLT = 0x0940,
  META_EXTTEXTOUT = 0x0A32,
  META_STRETCHBLT = 0x0B23,
  META_DIBSTRETCHBLT = 0x0B41,
  META_SETDIBTODEV = 0x0D33,
  META_STRETCHDIB = 0x0F43,
};

// The header of one WMF record: RecordSize (in 16-bit words, header included) and
// RecordFunction.
class WmfRecordHeader {
 public:
  static constexpr std::int64_t kHeaderSize = 6;

  explicit WmfRecordHeader(ByteReader& reader) : reader_(reader) {}

  // Reads the header at the reader's position. The size is computed in 64 bits, so a
  // RecordSize that would wrap in 32 stays as large (or as negative) as it says.
  void Read();

  std::int32_t Function() const { return function_; }
  // Where the record starts in the data.
  std::int64_t Start() const { return start_; }
  // The record's size in bytes; negative when RecordSize is.
  std::int64_t Size() const { return size_; }
  std::int64_t NextPosition() const { return nextPosition_; }
  // From the file reader's position to the next record; negative past the record.
  std::int64_t BytesLeft() const;
  // Whether the record holds at least its own header and ends within the data: a
  // record that does not can't be played, and nothing after it can be found.
  bool IsWithinData() const;
  // The record's own bytes, positioned after its header: what its handler reads, so no
  // handler reaches into the next record. Only for a record IsWithinData accepts.
  ByteReader Record() const;

 private:
  ByteReader& reader_;
  std::int64_t start_ = 0;
  std::int64_t nextPosition_ = 0;
  std::int32_t function_ = 0;
  std::int64_t size_ = 0;
};

}  // namespace torvi::metafile
