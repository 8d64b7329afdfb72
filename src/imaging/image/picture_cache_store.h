#pragma once
// The content hashes of embedded pictures and the pictures rendered from them, for one
// drawing surface's picture cache.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/collections/sorted_int_map.h"

namespace torvi::imaging {

using ByteArrayRef = std::shared_ptr<const std::vector<std::uint8_t>>;

class PictureCacheStore {
 public:
  // The hash of the array's content, computed once per array object: the MD4 digest
  // folded to 32 bits (the XOR of its four little-endian words).
  std::int32_t ContentHash(const ByteArrayRef& bytes);

  // Rendered pictures by content key, filled by the picture cache.
  SortedIntMap<>& Pictures() { return pictures_; }

 private:
  struct Entry {
    std::weak_ptr<const std::vector<std::uint8_t>> array;  // tells a reused address apart
    std::int32_t hash;
  };
  std::unordered_map<const std::vector<std::uint8_t>*, Entry> hashes_;
  SortedIntMap<> pictures_;
};

}  // namespace torvi::imaging
