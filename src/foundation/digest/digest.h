#pragma once
// Message digests chosen by algorithm id, over nettle: 1 SHA-1, 2 SHA-224, 3 SHA-256,
// 4 SHA-384, 5 SHA-512, 6 MD2, 7 MD4, 8 MD5. The picture cache keys its entries by MD4.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/object.h"

namespace torvi {

class MessageDigest : public Object {
 public:
  ~MessageDigest() override;
  MessageDigest(const MessageDigest&) = delete;
  MessageDigest& operator=(const MessageDigest&) = delete;

  std::int32_t DigestSize() const;
  void Update(std::span<const std::uint8_t> bytes);
  // The digest of everything given since the last call; starts over afterwards.
  std::vector<std::uint8_t> Final();

 private:
  friend class DigestFactory;
  struct State;

 public:
  // Made by DigestFactory, the one place that can fill a State.
  explicit MessageDigest(std::unique_ptr<State> state);

 private:
  std::unique_ptr<State> state_;
};

class DigestFactory {
 public:
  // Any id outside 1..8 fails with an invalid-operation error.
  static std::unique_ptr<MessageDigest> Create(std::int32_t id);
};

class DigestById {
 public:
  static constexpr std::int32_t kMd4 = 7;

  explicit DigestById(std::int32_t id = kMd4);
  // The digest of bytes [offset, offset + length); absent bytes fail as null.
  std::vector<std::uint8_t> Digest(const std::vector<std::uint8_t>* bytes, std::int32_t offset, std::int32_t length);
  // The MD4 digest (RFC 1320) of all the bytes.
  static std::vector<std::uint8_t> Compute(std::span<const std::uint8_t> bytes);

 private:
  std::unique_ptr<MessageDigest> digest_;
};

}  // namespace torvi
