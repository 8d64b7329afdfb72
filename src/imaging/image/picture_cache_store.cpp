#include "imaging/image/picture_cache_store.h"

#include "foundation/byte_reader.h"
#include "foundation/digest/digest.h"
#include "foundation/errors.h"

namespace torvi::imaging {

std::int32_t PictureCacheStore::ContentHash(const ByteArrayRef& bytes) {
  if (!bytes) throw ArgumentNullException("Value cannot be null.", "bytes");
  auto it = hashes_.find(bytes.get());
  if (it != hashes_.end() && it->second.array.lock() == bytes) return it->second.hash;
  const std::vector<std::uint8_t> digest = DigestById::Compute(*bytes);
  ByteReader reader(digest);
  std::uint32_t folded = 0;
  for (int i = 0; i < 4; ++i) folded ^= reader.U32LE();
  const auto hash = static_cast<std::int32_t>(folded);
  hashes_[bytes.get()] = Entry{bytes, hash};
  return hash;
}

}  // namespace torvi::imaging
