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

class BigEndianBinaryReader {
 public:
  // A view: the caller keeps the bytes alive while the reader is used.
  explicit BigEndianBinaryReader(std::span<const std::uint8_t> bytes) : reader_(bytes) {}
  // Shares the bytes; they live as long as the reader.
  explicit BigEndianBinaryReader(std::shared_ptr<const std::vector<std::uint8_t>> bytes);

  std::uint64_t Position() const { return Open().Position(); }
  void Seek(std::uint64_t position) { Open().Seek(position); }
  std::uint64_t Length() const { return Open().Size(); }
  std::uint64_t Remaining() const { return Open().Remaining(); }

  std::uint8_t ReadByte() { return Open().U8(); }
  std::int16_t ReadInt16() { return Open().I16BE(); }
  std::uint16_t ReadUInt16() { return Open().U16BE(); }
  std::int32_t ReadInt32() { return Open().I32BE(); }
  std::uint32_t ReadUInt32() { return Open().U32BE(); }
  std::vector<std::uint16_t> ReadUInt16Array(std::uint64_t count) { return Open().U16BEArray(count); }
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
  ByteReader& Open();
  const ByteReader& Open() const;

  std::shared_ptr<const std::vector<std::uint8_t>> owner_;
  ByteReader reader_;
  bool closed_ = false;
};

}  // namespace torvi::fonts
