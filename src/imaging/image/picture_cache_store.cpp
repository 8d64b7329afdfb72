/*
 * Keeps one digest per byte array object, looked up by address. ContentHash gets the digest
 * through ContentDigest and folds it to 32 bits.
 */
#include "imaging/image/picture_cache_store.h"

#include <algorithm>

#include "foundation/byte_reader.h"
#include "foundation/digest/digest.h"
#include "foundation/errors.h"

namespace torvi::imaging {

const PictureCacheStore::Digest& PictureCacheStore::ContentDigest(const ByteArrayRef& bytes) {
  if (!bytes) throw ArgumentNullException("Value cannot be null.", "bytes");
  auto it = digests_.find(bytes.get());
  // A freed array's address can be reused by a new one. The old weak pointer then no longer locks
  // to this object, so the digest is computed afresh and replaces the entry.
  if (it != digests_.end() && it->second.array.lock() == bytes) return it->second.digest;
  const std::vector<std::uint8_t> digest = DigestById::Compute(*bytes);
  Entry entry{bytes, {}};
  std::copy_n(digest.begin(), std::min(digest.size(), entry.digest.size()), entry.digest.begin());
  ++digestCount_;
  return digests_.insert_or_assign(bytes.get(), entry).first->second.digest;
}

std::int32_t PictureCacheStore::Fold(const Digest& digest) {
  ByteReader reader(digest);
  std::uint32_t folded = 0;
  for (int i = 0; i < 4; ++i) folded ^= reader.U32LE();
  return static_cast<std::int32_t>(folded);
}

std::int32_t PictureCacheStore::ContentHash(const ByteArrayRef& bytes) { return Fold(ContentDigest(bytes)); }

}  // namespace torvi::imaging
