/*
 * Computes message digests by driving nettle's generic hash table entries. The factory maps an id
 * to a nettle_hash, sizes a context buffer for it and hands both to a MessageDigest, which
 * initialises the context, absorbs input and writes the result. Finishing leaves the context ready
 * for a new message, so DigestById can keep one object across calls. That object holds running
 * state without a lock, so concurrent calls on it need outside synchronisation.
 */
#include "foundation/digest/digest.h"

#include <nettle/nettle-meta.h>

#include <algorithm>

#include "foundation/arg_checks.h"
#include "foundation/errors.h"

namespace torvi {

struct MessageDigest::State {
  const nettle_hash* hash;
  std::vector<std::uint8_t> context;
};

MessageDigest::MessageDigest(std::unique_ptr<State> state) : state_(std::move(state)) {
  state_->hash->init(state_->context.data());
}

// Defaulted here because unique_ptr can only delete State where the type is complete; the header
// just declares it.
MessageDigest::~MessageDigest() = default;

std::int32_t MessageDigest::DigestSize() const { return static_cast<std::int32_t>(state_->hash->digest_size); }

void MessageDigest::Update(std::span<const std::uint8_t> bytes) {
  // nettle takes size_t lengths; feed large inputs in pieces all the same so that no
  // implementation limit on one call matters.
  constexpr std::size_t kPiece = std::size_t{1} << 30;
  // Empty input skips the loop and leaves the context unchanged; 2.5 GiB goes in as pieces of 1, 1
  // and 0.5 GiB.
  while (!bytes.empty()) {
    const std::size_t take = std::min(bytes.size(), kPiece);
    state_->hash->update(state_->context.data(), take, bytes.data());
    bytes = bytes.subspan(take);
  }
}

std::vector<std::uint8_t> MessageDigest::Final() {
  std::vector<std::uint8_t> out(state_->hash->digest_size);
  // nettle's digest call writes the result and re-initialises the context.
  state_->hash->digest(state_->context.data(), out.size(), out.data());
  return out;
}

std::unique_ptr<MessageDigest> DigestFactory::Create(std::int32_t id) {
  const nettle_hash* hash = nullptr;
  switch (id) {
    case 1: hash = &nettle_sha1; break;
    case 2: hash = &nettle_sha224; break;
    case 3: hash = &nettle_sha256; break;
    case 4: hash = &nettle_sha384; break;
    case 5: hash = &nettle_sha512; break;
    case 6: hash = &nettle_md2; break;
    case 7: hash = &nettle_md4; break;
    case 8: hash = &nettle_md5; break;
    default: throw InvalidOperationException("Unknown digest algorithm id " + std::to_string(id) + ".");
  }
  auto state = std::make_unique<MessageDigest::State>();
  state->hash = hash;
  // Must precede construction: the MessageDigest constructor runs init on this buffer, which has
  // to hold context_size bytes.
  state->context.resize(hash->context_size);
  return std::make_unique<MessageDigest>(std::move(state));
}

DigestById::DigestById(std::int32_t id) : digest_(DigestFactory::Create(id)) {}

std::vector<std::uint8_t> DigestById::Digest(const std::vector<std::uint8_t>* bytes, std::int32_t offset,
                                             std::int32_t length) {
  if (bytes == nullptr) throw ArgumentNullException("Value cannot be null.", "bytes");
  ArgChecks::ThrowIfNegative(offset, "offset");
  ArgChecks::ThrowIfNegative(length, "length");
  // Widened before adding, as 2147483647 + 1 would overflow int32. An offset equal to the size
  // with length 0 passes and gives the digest of an empty message.
  if (static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(length) > bytes->size()) {
    throw ArgumentException("Offset and length lie beyond the end of the array.", "length");
  }
  digest_->Update(std::span(*bytes).subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
  return digest_->Final();
}

std::vector<std::uint8_t> DigestById::Compute(std::span<const std::uint8_t> bytes) {
  auto digest = DigestFactory::Create(kMd4);
  digest->Update(bytes);
  return digest->Final();
}

}  // namespace torvi
