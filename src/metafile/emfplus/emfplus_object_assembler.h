#pragma once
// Collects the data of one EMF+ object from its EmfPlusObject record, or from several
// when the object is continued, reads it, and stores the result in the object table.

#include <cstdint>
#include <vector>

#include "foundation/byte_reader.h"
#include "metafile/emfplus/emfplus_records.h"

namespace torvi::metafile {

class EmfPlusContext;

class EmfPlusObjectAssembler {
 public:
  // Flag bit 15 of the record: the object goes on in the next object record.
  static constexpr std::uint16_t kContinued = 0x8000;

  explicit EmfPlusObjectAssembler(EmfPlusContext& context) : context_(&context) {}

  // One EmfPlusObject record whose data starts at the reader's position. Data beyond
  // the reader is an EndOfStreamException. A record whose data size is below the 4
  // bytes of TotalObjectSize, where that field is present, or beyond the record's own
  // size, is a bad record: the pending object is dropped, the record is skipped and
  // the content is marked unsupported.
  void OnObjectRecord(const EmfPlusRecordHeader& header, ByteReader& reader);

  bool Continuing() const { return continuing_; }
  std::size_t PendingSize() const { return buffer_.size(); }

 private:
  void Finish();
  void Abandon();

  EmfPlusContext* context_;
  std::vector<std::uint8_t> buffer_;
  std::int32_t objectId_ = 0;
  std::int32_t objectType_ = 0;
  std::int64_t expectedTotalSize_ = 0;
  bool continuing_ = false;
};

}  // namespace torvi::metafile
