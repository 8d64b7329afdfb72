/*
 * Gathers object records into one buffer and, once the object is complete, reads it and stores it
 * under its id. The first record fixes the id and type; while continuing_ is set, later records
 * add their bytes to the same object. Finish clears the pending state before it reads, and an
 * object that cannot be read leaves the table as it was.
 */
#include "metafile/emfplus/emfplus_object_assembler.h"

#include "metafile/emfplus/emfplus_context.h"
#include "metafile/emfplus/emfplus_object_reader.h"

namespace torvi::metafile {

void EmfPlusObjectAssembler::OnObjectRecord(const EmfPlusRecordHeader& header, ByteReader& reader) {
  const bool continuedFlag = (header.flags & kContinued) != 0;
  const bool hasTotalSize = continuing_ || continuedFlag;
  const std::int64_t dataSize = header.dataSize;
  const std::int64_t roomInRecord = static_cast<std::int64_t>(header.size) - EmfPlusRecordHeader::kHeaderSize;
  if (dataSize < (hasTotalSize ? 4 : 0) || dataSize > roomInRecord) {
    Abandon();
    context_->MarkUnsupported("EMF+ object record with a bad data size");
    return;
  }
  if (continuing_) {
    reader.I32LE();  // TotalObjectSize, already known
    const auto chunk = reader.ReadBytes(static_cast<std::uint64_t>(dataSize - 4));
    buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
    // A record without the flag ends the object whatever its length; a flagged one ends it once
    // the total is reached, as with 60 + 40 bytes of 100.
    if (continuedFlag && static_cast<std::int64_t>(buffer_.size()) < expectedTotalSize_) return;
    Finish();
    return;
  }
  buffer_.clear();
  // Flags 0x8305 give id 5 and type 3, with bit 15 masked off.
  objectId_ = header.flags & 0xFF;
  objectType_ = (header.flags >> 8) & 0x7F;
  if (continuedFlag) {
    continuing_ = true;
    expectedTotalSize_ = reader.I32LE();
    const auto chunk = reader.ReadBytes(static_cast<std::uint64_t>(dataSize - 4));
    buffer_.assign(chunk.begin(), chunk.end());
    // Finished by a later record, even when this one already holds all of it.
    return;
  }
  expectedTotalSize_ = dataSize;
  const auto data = reader.ReadBytes(static_cast<std::uint64_t>(dataSize));
  buffer_.assign(data.begin(), data.end());
  Finish();
}

void EmfPlusObjectAssembler::Finish() {
  std::vector<std::uint8_t> data = std::move(buffer_);
  buffer_ = {};
  continuing_ = false;
  // The bytes live only until this method returns, so objects must copy what they keep.
  ByteReader objectReader(data);
  EmfPlusObjectReader reader(objectReader, *context_);
  std::shared_ptr<Object> object = reader.ReadObject(objectType_, data.size());
  if (object) context_->Objects().Insert(objectId_, std::move(object));
}

void EmfPlusObjectAssembler::Abandon() {
  buffer_ = {};
  continuing_ = false;
}

}  // namespace torvi::metafile
