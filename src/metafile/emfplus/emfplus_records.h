#pragma once
// The shape of an EMF+ record (its 12-byte header) and the record types, named as the
// format names them.

#include <cstdint>

#include "foundation/byte_reader.h"

namespace torvi::metafile {

enum EmfPlusRecordType : std::int32_t {
  EmfPlusRecordTypeHeader = 0x4001,
  EmfPlusRecordTypeEndOfFile = 0x4002,
  EmfPlusRecordTypeComment = 0x4003,
  EmfPlusRecordTypeGetDC = 0x4004,
  EmfPlusRecordTypeMultiFormatStart = 0x4005,
  EmfPlusRecordTypeMultiFormatSection = 0x4006,
  EmfPlusRecordTypeMultiFormatEnd = 0x4007,
  EmfPlusRecordTypeObject = 0x4008,
  EmfPlusRecordTypeClear = 0x4009,
  EmfPlusRecordTypeFillRects = 0x400A,
  EmfPlusRecordTypeDrawRects = 0x400B,
  EmfPlusRecordTypeFillPolygon = 0x400C,
  EmfPlusRecordTypeDrawLines = 0x400D,
  EmfPlusRecordTypeFillEllipse = 0x400E,
  EmfPlusRecordTypeDrawEllipse = 0x400F,
  EmfPlusRecordTypeFillPie = 0x4010,
  EmfPlusRecordTypeDrawPie = 0x4011,
  EmfPlusRecordTypeDrawArc = 0x4012,
  EmfPlusRecordTypeFillRegion = 0x4013,
  EmfPlusRecordTypeFillPath = 0x4014,
  EmfPlusRecordTypeDrawPath = 0x4015,
  EmfPlusRecordTypeFillClosedCurve = 0x4016,
  EmfPlusRecordTypeDrawClosedCurve = 0x4017,
  EmfPlusRecordTypeDrawCurve = 0x4018,
  EmfPlusRecordTypeDrawBeziers = 0x4019,
  EmfPlusRecordTypeDrawImage = 0x401A,
  EmfPlusRecordTypeDrawImagePoints = 0x401B,
  EmfPlusRecordTypeDrawString = 0x401C,
  EmfPlusRecordTypeSetRenderingOrigin = 0x401D,
  EmfPlusRecordTypeSetAntiAliasMode = 0x401E,
  EmfPlusRecordTypeSetTextRenderingHint = 0x401F,
  EmfPlusRecordTypeSetTextContrast = 0x4020,
  EmfPlusRecordTypeSetInterpolationMode = 0x4021,
  EmfPlusRecordTypeSetPixelOffsetMode = 0x4022,
  EmfPlusRecordTypeSetCompositingMode = 0x4023,
  EmfPlusRecordTypeSetCompositingQuality = 0x4024,
  EmfPlusRecordTypeSave = 0x4025,
  EmfPlusRecordTypeRestore = 0x4026,
  EmfPlusRecordTypeBeginContainer = 0x4027,
  EmfPlusRecordTypeBeginContainerNoParams = 0x4028,
  EmfPlusRecordTypeEndContainer = 0x4029,
  EmfPlusRecordTypeSetWorldTransform = 0x402A,
  EmfPlusRecordTypeResetWorldTransform = 0x402B,
  EmfPlusRecordTypeMultiplyWorldTransform = 0x402C,
  EmfPlusRecordTypeTranslateWorldTransform = 0x402D,
  EmfPlusRecordTypeScaleWorldTransform = 0x402E,
  EmfPlusRecordTypeRotateWorldTransform = 0x402F,
  EmfPlusRecordTypeSetPageTransform = 0x4030,
  EmfPlusRecordTypeResetClip = 0x4031,
  EmfPlusRecordTypeSetClipRect = 0x4032,
  EmfPlusRecordTypeSetClipPath = 0x4033,
  EmfPlusRecordTypeSetClipRegion = 0x4034,
  EmfPlusRecordTypeOffsetClip = 0x4035,
  EmfPlusRecordTypeDrawDriverString = 0x4036,
  EmfPlusRecordTypeStrokeFillPath = 0x4037,
  EmfPlusRecordTypeSerializableObject = 0x4038,
  EmfPlusRecordTypeSetTSGraphics = 0x4039,
  EmfPlusRecordTypeSetTSClip = 0x403A,
};

struct EmfPlusRecordHeader {
  static constexpr std::int32_t kHeaderSize = 12;

  std::int32_t type = 0;  // from the signed 16-bit field
  std::uint16_t flags = 0;
  std::int32_t size = 0;
  std::int32_t dataSize = 0;
  std::int64_t nextRecordPosition = 0;  // record start + size

  // Reads Type, Flags, Size and DataSize at the reader's position. A record of 8 bytes
  // at the very end of the data has no DataSize field: it stays 0.
  static EmfPlusRecordHeader Read(ByteReader& reader) {
    EmfPlusRecordHeader header;
    const auto start = static_cast<std::int64_t>(reader.Position());
    header.type = reader.I16LE();
    header.flags = reader.U16LE();
    header.size = reader.I32LE();
    if (reader.Remaining() >= 4) header.dataSize = reader.I32LE();
    header.nextRecordPosition = start + header.size;
    return header;
  }

  // The bytes Size gives the record after the position of a reader over the record
  // (from its first header byte); negative past the record.
  std::int64_t BytesLeft(const ByteReader& record) const {
    return static_cast<std::int64_t>(size) - static_cast<std::int64_t>(record.Position());
  }
};

}  // namespace torvi::metafile
