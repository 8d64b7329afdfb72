#pragma once
// The content digests of embedded pictures for one drawing surface's picture cache,
// computed once per byte array object.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace torvi::imaging {

using ByteArrayRef = std::shared_ptr<const std::vector<std::uint8_t>>;

class PictureCacheStore {
 public:
  using Digest = std::array<std::uint8_t, 16>;

  // The MD4 digest of the array's content, computed once per array object. Pictures
  // are keyed on the whole digest: a 32-bit fold of it lets two different pictures
  // meet under one key.
  const Digest& ContentDigest(const ByteArrayRef& bytes);
  // The digest folded to 32 bits (the XOR of its four little-endian words).
  std::int32_t ContentHash(const ByteArrayRef& bytes);
  static std::int32_t Fold(const Digest& digest);
  // How many digests have been computed.
  std::int64_t DigestCount() const { return digestCount_; }

 private:
  struct Entry {
    std::weak_ptr<const std::vector<std::uint8_t>> array;  // tells a reused address apart
    Digest digest;
  };
  std::unordered_map<const std::vector<std::uint8_t>*, Entry> digests_;
  std::int64_t digestCount_ = 0;
};

}  // namespace torvi::imaging
