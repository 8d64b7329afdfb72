#pragma once
// The 12-byte header of one EMF+ record inside an EMF comment.

#include <cstdint>

#include "foundation/byte_reader.h"

namespace torvi::metafile {

struct EmfPlusRecordHeader {
  static constexpr std::int32_t kHeaderSize = 12;

  std::int32_t type = 0;  // from the signed 16-bit field
  std::uint16_t flags = 0;
  std::int32_t size = 0;
  std::int32_t dataSize = 0;
  std::int64_t nextRecordPosition = 0;  // record start + size

  // Reads Type, Flags, Size and DataSize at the reader's position.
  static EmfPlusRecordHeader Read(ByteReader& reader) {
    EmfPlusRecordHeader header;
    const auto start = static_cast<std::int64_t>(reader.Position());
    header.type = reader.I16LE();
    header.flags = reader.U16LE();
    header.size = reader.I32LE();
    header.dataSize = reader.I32LE();
    header.nextRecordPosition = start + header.size;
    return header;
  }
};

}  // namespace torvi::metafile
