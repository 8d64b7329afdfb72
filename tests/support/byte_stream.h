#pragma once
// A seekable, read-only stream over bytes that is not a MemoryStream, so that readers
// which take an in-memory stream in place go the way they go for files and callers'
// streams. A test derives from it to change how reads go: a few bytes at a time,
// counted, or failing.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "foundation/io/stream.h"

namespace torvi::testing {

class ByteStream : public Stream {
 public:
  explicit ByteStream(std::vector<std::uint8_t> bytes) : inner_(std::move(bytes), false) {}
  bool CanRead() const override { return true; }
  bool CanSeek() const override { return true; }
  bool CanWrite() const override { return false; }
  std::int64_t Length() const override { return inner_.Length(); }
  std::int64_t Position() const override { return inner_.Position(); }
  void SetPosition(std::int64_t position) override { inner_.SetPosition(position); }
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override { return inner_.Seek(offset, origin); }
  void SetLength(std::int64_t) override {}
  std::size_t Read(std::span<std::uint8_t> buffer) override { return inner_.Read(buffer); }
  void Write(std::span<const std::uint8_t>) override {}

 private:
  MemoryStream inner_;
};

}  // namespace torvi::testing
