#pragma once
// What takes the place of a character an encoding can't write (encoder fallback) or of
// bytes it can't read (decoder fallback): a fixed replacement text. Fallbacks are
// immutable; two are equal when their replacements are.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/object.h"

namespace torvi {

class ReplacementFallback : public Object {
 public:
  explicit ReplacementFallback(std::u16string replacement) : replacement_(std::move(replacement)) {}
  const std::u16string& DefaultString() const { return replacement_; }
  std::int32_t MaxCharCount() const { return static_cast<std::int32_t>(replacement_.size()); }
  bool Equals(const Object* other) const override;
  std::int32_t GetHashCode() const override;

 private:
  std::u16string replacement_;
};

class EncoderFallback final : public ReplacementFallback {
 public:
  using ReplacementFallback::ReplacementFallback;
};

class DecoderFallback final : public ReplacementFallback {
 public:
  using ReplacementFallback::ReplacementFallback;
};

}  // namespace torvi
