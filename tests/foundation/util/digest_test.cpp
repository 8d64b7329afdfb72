/*
 * Compares digests with known hex values, first for MD4 over messages of several lengths, then for
 * each numeric id over the same three bytes. Input goes in as bytes made from ASCII text, and
 * results are compared as lowercase hex. The last checks cover refused ids and bad array ranges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/digest/digest.h"
#include "foundation/errors.h"

namespace torvi {
namespace {

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (auto b : bytes) {
    // The high half comes first: 0x3d gives '3' and then 'd'.
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}
std::vector<std::uint8_t> Ascii(const std::string& text) { return {text.begin(), text.end()}; }

TEST(DigestTest, Md4TestSuiteOfRfc1320) {
  struct Row {
    std::string message, digest;
  };
  // The lengths matter for padding. MD4 works on 64-byte blocks and appends at least 9 bytes, so
  // the 62-character message spills into a second block, as does the 80-character one.
  const std::vector<Row> rows = {
      {"", "31d6cfe0d16ae931b73c59d7e0c089c0"},
      {"a", "bde52cb31de33e46245e05fbdbd6fb24"},
      {"abc", "a448017aaf21d8525fc10ae87aa6729d"},
      {"message digest", "d9130a8164549fe818874806e1c7014b"},
      {"abcdefghijklmnopqrstuvwxyz", "d79e1c308aa5bbcdeea8ed63df412da9"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "043f8582f241db351ce627e153e7f0e4"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "e33b4ddc9c38f2199c3e7b164fcc0536"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Hex(DigestById::Compute(Ascii(row.message))), row.digest) << row.message;
  }
}

TEST(DigestTest, EveryIdGivesItsAlgorithm) {
  struct Row {
    std::int32_t id;
    std::string digestOfAbc;
  };
  // Id 7 must give the same digest as "abc" in the MD4 table.
  const std::vector<Row> rows = {
      {1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {2, "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
      {3, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {4, "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
      {5,
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80"
       "e2a9ac94fa54ca49f"},
      {6, "da853b0d3f88d99b30283a69e6ded6bb"},
      {7, "a448017aaf21d8525fc10ae87aa6729d"},
      {8, "900150983cd24fb0d6963f7d28e17f72"},
  };
  // "abc" inside a larger array, so the range is what is digested.
  const std::vector<std::uint8_t> padded = Ascii("xxabcyy");
  for (const Row& row : rows) {
    DigestById digest(row.id);
    EXPECT_EQ(Hex(digest.Digest(&padded, 2, 3)), row.digestOfAbc) << row.id;
    EXPECT_EQ(Hex(digest.Digest(&padded, 2, 3)), row.digestOfAbc) << row.id << " again";  // the state starts over
    // Two hex characters stand for one byte, so 40 characters mean a size of 20.
    EXPECT_EQ(DigestFactory::Create(row.id)->DigestSize() * 2, static_cast<std::int32_t>(row.digestOfAbc.size()));
  }
  // 0 and 9 are the neighbours of the valid ids 1 to 8.
  for (std::int32_t bad : {0, 9, -1}) EXPECT_THROW(DigestFactory::Create(bad), InvalidOperationException) << bad;
  DigestById md4;
  // A null array is refused even when the count is 0.
  EXPECT_THROW(md4.Digest(nullptr, 0, 0), ArgumentNullException);
  // The array has 7 bytes, and 5 + 3 = 8 is one too many.
  EXPECT_THROW(md4.Digest(&padded, 5, 3), ArgumentException);
  EXPECT_THROW(md4.Digest(&padded, -1, 1), ArgumentOutOfRangeException);
  // 1 + INT32_MAX overflows 32 bits, so the range check must not rely on that sum.
  EXPECT_THROW(md4.Digest(&padded, 1, INT32_MAX), ArgumentException);
}

}  // namespace
}  // namespace torvi
