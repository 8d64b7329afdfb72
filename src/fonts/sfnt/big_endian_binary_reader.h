#pragma once
// The reader handed to the layout tables: 16- and 32-bit reads are big-endian, bytes
// come as they lie, and the reads a font never needs (booleans, 64-bit integers,
// floats) are refused. It may share ownership of the font bytes, so a layout table
// that keeps reading after the font file was closed still reads valid memory.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/byte_reader.h"

namespace torvi::fonts {

class BigEndianBinaryReader : public BigEndianReads<BigEndianBinaryReader> {
 public:
  // A view: the caller keeps the bytes alive while the reader is used.
  explicit BigEndianBinaryReader(std::span<const std::uint8_t> bytes) : reader_(bytes) {}
  // Shares the bytes; they live as long as the reader.
  explicit BigEndianBinaryReader(std::shared_ptr<const std::vector<std::uint8_t>> bytes);

  std::uint64_t Position() const { return Open().Position(); }
  void Seek(std::uint64_t position) { Cursor().Seek(position); }
  std::uint64_t Length() const { return Open().Size(); }
  std::uint64_t Remaining() const { return Open().Remaining(); }

  // The cursor every read goes through; a closed reader has none.
  ByteReader& Cursor();
  // Throws unless count elements of elementSize bytes remain.
  void RequireElements(std::uint64_t count, std::uint64_t elementSize) const {
    Open().RequireElements(count, elementSize);
  }

  // count bytes, or an end-of-stream error when fewer remain.
  std::vector<std::uint8_t> ReadBytes(std::uint64_t count);
  // Fills as much of buffer as the data still holds; returns the count copied.
  std::size_t Read(std::span<std::uint8_t> buffer);

  [[noreturn]] bool ReadBoolean();
  [[noreturn]] std::int64_t ReadInt64();
  [[noreturn]] float ReadSingle();

  // Releases the bytes; later reads are an ObjectDisposedException. A second close
  // does nothing.
  void Close();
  bool IsClosed() const { return closed_; }

 private:
  const ByteReader& Open() const;

  std::shared_ptr<const std::vector<std::uint8_t>> owner_;
  ByteReader reader_;
  bool closed_ = false;
};

}  // namespace torvi::fonts
