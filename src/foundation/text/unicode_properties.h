#pragma once
// Character properties of the Basic Multilingual Plane (Unicode 5.1.0), one 32-bit entry
// per UTF-16 code unit: byte 0 the bidirectional class, byte 1 the general category,
// byte 2 the canonical combining class, byte 3 the compatibility decomposition tag.
// Built once on first use; thread-safe to read.

#include <cstddef>
#include <cstdint>

namespace torvi {

class UnicodeProperties {
 public:
  // Bidirectional classes (byte 0).
  enum BidiClass : std::uint8_t {
    kL,
    kR,
    kAL,
    kEN,
    kES,
    kET,
    kAN,
    kCS,
    kNSM,
    kBN,
    kB,
    kS,
    kWS,
    kON,
    kPDF,
    kLRE,
    kLRO,
    kRLE,
    kRLO
  };
  // General categories (byte 1).
  enum GeneralCategory : std::uint8_t {
    kLu,
    kLl,
    kLt,
    kLm,
    kLo,
    kMn,
    kMc,
    kMe,
    kNd,
    kNl,
    kNo,
    kPc,
    kPd,
    kPs,
    kPe,
    kPi,
    kPf,
    kPo,
    kSm,
    kSc,
    kSk,
    kSo,
    kZs,
    kZl,
    kZp,
    kCc,
    kCf,
    kCs,
    kCo,
    kCn
  };

  static std::uint32_t GetEntry(char16_t unit);
  static std::uint8_t GetBidiClass(char16_t unit) { return PropertyByte(unit, 0); }
  static std::uint8_t GetGeneralCategory(char16_t unit) { return PropertyByte(unit, 1); }
  static std::uint8_t GetCombiningClass(char16_t unit) { return PropertyByte(unit, 2); }
  static std::uint8_t GetDecompositionTag(char16_t unit) { return PropertyByte(unit, 3); }
  // Byte n (0..3) of the entry.
  static std::uint8_t PropertyByte(char16_t unit, std::int32_t n);
  // Replaces byte n (0..3) of the entry with the low 8 bits of value. Not synchronised:
  // the process's one table changes for every reader.
  static void SetPropertyByte(char16_t unit, std::int32_t n, std::int32_t value);
};

namespace detail {
struct UnicodePropertyRun {
  std::uint16_t start;
  std::uint32_t length;
  std::uint32_t entry;
};
extern const std::uint32_t kUnicodePropertyDefault;
extern const UnicodePropertyRun kUnicodePropertyRuns[];
extern const std::size_t kUnicodePropertyRunCount;
}  // namespace detail

}  // namespace torvi
