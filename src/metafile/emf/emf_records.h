#pragma once
// The shape of an EMF record (its header) and the record types (its iType), named as
// the format names them. One list gives both the names the player dispatches on and
// the texts that name a record in an error; the three numbers the format leaves
// undefined (69, 107, 117) are not in it.

#include <cstdint>

#include "foundation/byte_reader.h"

namespace torvi::metafile {

#define TORVI_EMF_RECORD_TYPES(X)    \
  X(EMR_HEADER, 1)                   \
  X(EMR_POLYBEZIER, 2)               \
  X(EMR_POLYGON, 3)                  \
  X(EMR_POLYLINE, 4)                 \
  X(EMR_POLYBEZIERTO, 5)             \
  X(EMR_POLYLINETO, 6)               \
  X(EMR_POLYPOLYLINE, 7)             \
  X(EMR_POLYPOLYGON, 8)              \
  X(EMR_SETWINDOWEXTEX, 9)           \
  X(EMR_SETWINDOWORGEX, 10)          \
  X(EMR_SETVIEWPORTEXTEX, 11)        \
  X(EMR_SETVIEWPORTORGEX, 12)        \
  X(EMR_SETBRUSHORGEX, 13)           \
  X(EMR_EOF, 14)                     \
  X(EMR_SETPIXELV, 15)               \
  X(EMR_SETMAPPERFLAGS, 16)          \
  X(EMR_SETMAPMODE, 17)              \
  X(EMR_SETBKMODE, 18)               \
  X(EMR_SETPOLYFILLMODE, 19)         \
  X(EMR_SETROP2, 20)                 \
  X(EMR_SETSTRETCHBLTMODE, 21)       \
  X(EMR_SETTEXTALIGN, 22)            \
  X(EMR_SETCOLORADJUSTMENT, 23)      \
  X(EMR_SETTEXTCOLOR, 24)            \
  X(EMR_SETBKCOLOR, 25)              \
  X(EMR_OFFSETCLIPRGN, 26)           \
  X(EMR_MOVETOEX, 27)                \
  X(EMR_SETMETARGN, 28)              \
  X(EMR_EXCLUDECLIPRECT, 29)         \
  X(EMR_INTERSECTCLIPRECT, 30)       \
  X(EMR_SCALEVIEWPORTEXTEX, 31)      \
  X(EMR_SCALEWINDOWEXTEX, 32)        \
  X(EMR_SAVEDC, 33)                  \
  X(EMR_RESTOREDC, 34)               \
  X(EMR_SETWORLDTRANSFORM, 35)       \
  X(EMR_MODIFYWORLDTRANSFORM, 36)    \
  X(EMR_SELECTOBJECT, 37)            \
  X(EMR_CREATEPEN, 38)               \
  X(EMR_CREATEBRUSHINDIRECT, 39)     \
  X(EMR_DELETEOBJECT, 40)            \
  X(EMR_ANGLEARC, 41)                \
  X(EMR_ELLIPSE, 42)                 \
  X(EMR_RECTANGLE, 43)               \
  X(EMR_ROUNDRECT, 44)               \
  X(EMR_ARC, 45)                     \
  X(EMR_CHORD, 46)                   \
  X(EMR_PIE, 47)                     \
  X(EMR_SELECTPALETTE, 48)           \
  X(EMR_CREATEPALETTE, 49)           \
  X(EMR_SETPALETTEENTRIES, 50)       \
  X(EMR_RESIZEPALETTE, 51)           \
  X(EMR_REALIZEPALETTE, 52)          \
  X(EMR_EXTFLOODFILL, 53)            \
  X(EMR_LINETO, 54)                  \
  X(EMR_ARCTO, 55)                   \
  X(EMR_POLYDRAW, 56)                \
  X(EMR_SETARCDIRECTION, 57)         \
  X(EMR_SETMITERLIMIT, 58)           \
  X(EMR_BEGINPATH, 59)               \
  X(EMR_ENDPATH, 60)                 \
  X(EMR_CLOSEFIGURE, 61)             \
  X(EMR_FILLPATH, 62)                \
  X(EMR_STROKEANDFILLPATH, 63)       \
  X(EMR_STROKEPATH, 64)              \
  X(EMR_FLATTENPATH, 65)             \
  X(EMR_WIDENPATH, 66)               \
  X(EMR_SELECTCLIPPATH, 67)          \
  X(EMR_ABORTPATH, 68)               \
  X(EMR_COMMENT, 70)                 \
  X(EMR_FILLRGN, 71)                 \
  X(EMR_FRAMERGN, 72)                \
  X(EMR_INVERTRGN, 73)               \
  X(EMR_PAINTRGN, 74)                \
  X(EMR_EXTSELECTCLIPRGN, 75)        \
  X(EMR_BITBLT, 76)                  \
  X(EMR_STRETCHBLT, 77)              \
  X(EMR_MASKBLT, 78)                 \
  X(EMR_PLGBLT, 79)                  \
  X(EMR_SETDIBITSTODEVICE, 80)       \
  X(EMR_STRETCHDIBITS, 81)           \
  X(EMR_EXTCREATEFONTINDIRECTW, 82)  \
  X(EMR_EXTTEXTOUTA, 83)             \
  X(EMR_EXTTEXTOUTW, 84)             \
  X(EMR_POLYBEZIER16, 85)            \
  X(EMR_POLYGON16, 86)               \
  X(EMR_POLYLINE16, 87)              \
  X(EMR_POLYBEZIERTO16, 88)          \
  X(EMR_POLYLINETO16, 89)            \
  X(EMR_POLYPOLYLINE16, 90)          \
  X(EMR_POLYPOLYGON16, 91)           \
  X(EMR_POLYDRAW16, 92)              \
  X(EMR_CREATEMONOBRUSH, 93)         \
  X(EMR_CREATEDIBPATTERNBRUSHPT, 94) \
  X(EMR_EXTCREATEPEN, 95)            \
  X(EMR_POLYTEXTOUTA, 96)            \
  X(EMR_POLYTEXTOUTW, 97)            \
  X(EMR_SETICMMODE, 98)              \
  X(EMR_CREATECOLORSPACE, 99)        \
  X(EMR_SETCOLORSPACE, 100)          \
  X(EMR_DELETECOLORSPACE, 101)       \
  X(EMR_GLSRECORD, 102)              \
  X(EMR_GLSBOUNDEDRECORD, 103)       \
  X(EMR_PIXELFORMAT, 104)            \
  X(EMR_DRAWESCAPE, 105)             \
  X(EMR_EXTESCAPE, 106)              \
  X(EMR_SMALLTEXTOUT, 108)           \
  X(EMR_FORCEUFIMAPPING, 109)        \
  X(EMR_NAMEDESCAPE, 110)            \
  X(EMR_COLORCORRECTPALETTE, 111)    \
  X(EMR_SETICMPROFILEA, 112)         \
  X(EMR_SETICMPROFILEW, 113)         \
  X(EMR_ALPHABLEND, 114)             \
  X(EMR_SETLAYOUT, 115)              \
  X(EMR_TRANSPARENTBLT, 116)         \
  X(EMR_GRADIENTFILL, 118)           \
  X(EMR_SETLINKEDUFIS, 119)          \
  X(EMR_SETTEXTJUSTIFICATION, 120)   \
  X(EMR_COLORMATCHTOTARGETW, 121)    \
  X(EMR_CREATECOLORSPACEW, 122)

enum EmfRecordType : std::int32_t {
#define TORVI_EMF_RECORD_ENUM(name, value) name = value,
  TORVI_EMF_RECORD_TYPES(TORVI_EMF_RECORD_ENUM)
#undef TORVI_EMF_RECORD_ENUM
};

// The point types of EMR_POLYDRAW: a move, a line or a Bezier point, and the flag
// that closes the figure after it.
enum EmfPointType : std::int32_t {
  PT_CLOSEFIGURE = 0x01,
  PT_LINETO = 0x02,
  PT_BEZIERTO = 0x04,
  PT_MOVETO = 0x06,
};

// The shape of an EMF record: its 8-byte header, over the reader of the whole data.
struct EmfRecordHeader {
  static constexpr std::uint64_t kHeaderSize = 8;

  ByteReader* Reader = nullptr;
  std::uint64_t Start = 0;
  // The record's Size field, the whole record length, header included.
  std::uint64_t Size = 0;
  std::uint64_t Next = 0;
  std::int32_t Type = 0;

  // Reads Type and Size at the reader's position; EndOfStreamException when the data
  // ends first.
  void Read();
  // The record's own bytes (cut at the end of the data), positioned after its header:
  // what its handler reads, so no handler reaches into the next record.
  ByteReader Record() const;
};

// The record's name as the format gives it ("EMR_POLYGON"), or null for a type the
// format does not define.
const char* EmfRecordName(std::int32_t type);

}  // namespace torvi::metafile
