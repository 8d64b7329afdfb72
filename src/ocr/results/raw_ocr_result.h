#pragma once
// The engine's two answers as the library reads them, before they become text blocks.
// Key names are the engine contract's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ocr/json/json_value.h"

namespace torvi::ocr {

// Points, score and Base64 text: what every level of a region carries.
struct RawRegionBase {
  std::optional<std::u16string> points;
  double score = 0;
  std::optional<std::u16string> text;
};

struct RawLeafRegion : RawRegionBase {};

struct RawSubRegion : RawRegionBase {
  std::vector<RawLeafRegion> leaves;
};

struct RawRegionGroup {
  std::optional<std::u16string> kind;
  std::optional<std::u16string> label;
  double value = 0;
  std::vector<RawSubRegion> subRegions;
};

struct RawRegion : RawRegionBase {
  std::optional<RawRegionGroup> group;
};

class RawOcrResult {
 public:
  // Fills the record from the answer object. A region that is not an object, or a member
  // of a kind that has no text form or number, throws InvalidCastException; numbers out
  // of range throw OverflowException.
  static void FromJson(RawOcrResult& result, const JsonObject& answer);

  std::optional<std::u16string> status;
  std::optional<std::u16string> message;
  std::optional<std::vector<RawRegion>> regions;
  double elapsed = 0;
  std::int32_t count = 0;
};

class RotationResult {
 public:
  // An empty answer throws ArgumentException; an answer that can't be read, or whose
  // direction holds a line break, throws FormatException with the cause inside.
  explicit RotationResult(std::u16string_view answer);

  std::optional<std::u16string> status;
  std::optional<std::u16string> direction;
  double confidence = 0;
};

// The text form of a scalar: a string itself, a number in invariant notation, true or
// false; none for no value. Lists and maps have none and throw InvalidCastException.
std::optional<std::u16string> JsonTextForm(const JsonValue& value);

}  // namespace torvi::ocr
