#pragma once
// A growable in-memory output stream that encoders write into; its bytes are taken
// out whole when the writing is done.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "foundation/object.h"

namespace torvi::sk {

class DynamicMemoryWStream : public Object {
 public:
  void Write(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  std::uint64_t BytesWritten() const { return bytes_.size(); }
  // Hands over the bytes and leaves the stream empty.
  std::vector<std::uint8_t> DetachAsData() { return std::exchange(bytes_, {}); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace torvi::sk
