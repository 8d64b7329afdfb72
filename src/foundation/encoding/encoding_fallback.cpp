/*
 * Equality and hash of a fallback both rest on its replacement text.
 */
#include "foundation/encoding/encoding_fallback.h"

namespace torvi {

bool ReplacementFallback::Equals(const Object* other) const {
  const auto* fallback = dynamic_cast<const ReplacementFallback*>(other);
  // The exact types must match too, so an encoder and a decoder fallback with the same text
  // differ, though their hashes agree.
  return fallback != nullptr && typeid(*fallback) == typeid(*this) && fallback->replacement_ == replacement_;
}

std::int32_t ReplacementFallback::GetHashCode() const {
  std::uint32_t hash = 2166136261u;
  for (char16_t unit : replacement_) hash = (hash ^ unit) * 16777619u;
  return static_cast<std::int32_t>(hash & 0x7FFFFFFF);
}

}  // namespace torvi
