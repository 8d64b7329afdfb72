#pragma once
// The library's JSON reader, used for the engine's answers.

#include <string_view>

#include "ocr/json/json_value.h"

namespace torvi::ocr {

class JsonParser {
 public:
  // The first complete value of the text; no value for an empty or blank text. What
  // follows that value is not examined. Syntax errors throw JsonReaderException, bad
  // numbers FormatException or OverflowException.
  static JsonValue Parse(std::u16string_view text);
};

}  // namespace torvi::ocr
