/*
 * Reads a record header and derives from it where the next record starts and which bytes belong to
 * this one; Read must come first, and IsWithinData must hold before Record is called.
 */
#include "metafile/wmf/wmf_records.h"

namespace torvi::metafile {

void WmfRecordHeader::Read() {
  start_ = static_cast<std::int64_t>(reader_.Position());
  // Words to bytes: a RecordSize of 3 gives 6, a bare header.
  size_ = std::int64_t{reader_.I32LE()} * 2;
  function_ = reader_.U16LE();
  nextPosition_ = start_ + size_;
}

std::int64_t WmfRecordHeader::BytesLeft() const {
  return nextPosition_ - static_cast<std::int64_t>(reader_.Position());
}

bool WmfRecordHeader::IsWithinData() const {
  return size_ >= kHeaderSize && nextPosition_ <= static_cast<std::int64_t>(reader_.Size());
}

ByteReader WmfRecordHeader::Record() const {
  ByteReader record = reader_.Slice(static_cast<std::uint64_t>(start_), static_cast<std::uint64_t>(size_));
  record.Seek(static_cast<std::uint64_t>(kHeaderSize));
  return record;
}

}  // namespace torvi::metafile
