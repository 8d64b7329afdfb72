/*
 * Appends big-endian integers, tags, zero runs and raw bytes to one growing vector; the integer
 * methods all end in Put, and each appender returns the object, so chained calls lay the bytes
 * down in the order written.
 */
#pragma once
// Builds big-endian test inputs field by field, independently of the writer under test.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace fonttest {

class Bytes {
 public:
  Bytes& U8(std::uint32_t v) { return Put(v, 1); }
  Bytes& U16(std::uint32_t v) { return Put(v, 2); }
  Bytes& I16(std::int32_t v) { return Put(static_cast<std::uint32_t>(v), 2); }
  Bytes& U32(std::uint32_t v) { return Put(v, 4); }
  Bytes& I64(std::int64_t v) {
    Put(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) >> 32), 4);
    return Put(static_cast<std::uint32_t>(v), 4);
  }
  Bytes& U16s(std::initializer_list<std::uint32_t> values) {
    for (auto v : values) U16(v);
    return *this;
  }
  Bytes& Tag(std::string_view tag) {
    for (char c : tag) data.push_back(static_cast<std::uint8_t>(c));
    return *this;
  }
  Bytes& Zeros(std::size_t count) {
    data.insert(data.end(), count, 0);
    return *this;
  }
  Bytes& Append(const std::vector<std::uint8_t>& bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
  }
  std::size_t Size() const { return data.size(); }

  std::vector<std::uint8_t> data;

 private:
  // Writes the highest byte first and lets the cast drop the rest: U16(0x1234) gives 0x12, 0x34
  // and I16(-2) gives 0xFF, 0xFE. Bits of v above width bytes are lost.
  Bytes& Put(std::uint32_t v, int width) {
    for (int i = width - 1; i >= 0; --i) data.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
};

}  // namespace fonttest
