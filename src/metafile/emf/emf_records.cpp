/*
 * Frames a record by its type and size and names record types for error messages.
 */
#include "metafile/emf/emf_records.h"

#include <algorithm>

namespace torvi::metafile {

void EmfRecordHeader::Read() {
  Start = Reader->Position();
  Type = Reader->I32LE();
  Size = Reader->U32LE();
  Next = Start + Size;
}

ByteReader EmfRecordHeader::Record() const {
  // Near the end of the data the record is cut: Size 100 at Start 950 of 1000 bytes gives 50.
  const std::uint64_t length = std::min(Size, Reader->Size() - Start);
  ByteReader record = Reader->Slice(Start, length);
  record.Seek(kHeaderSize);
  return record;
}

const char* EmfRecordName(std::int32_t type) {
  switch (type) {
#define TORVI_EMF_RECORD_NAME(name, value) \
  case name: return #name;
    TORVI_EMF_RECORD_TYPES(TORVI_EMF_RECORD_NAME)
#undef TORVI_EMF_RECORD_NAME
    default: return nullptr;
  }
}

}  // namespace torvi::metafile
