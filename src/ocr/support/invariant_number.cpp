#include "ocr/support/invariant_number.h"

#include <limits>
#include <string>
#include <utility>

#include "foundation/errors.h"
#include "foundation/text/invariant_text.h"
#include "foundation/text/number_scanner.h"

namespace torvi::ocr {

namespace {

[[noreturn]] void ThrowFormat() { throw FormatException("Input string was not in a correct format."); }

text::ScannedNumber Scan(std::u16string_view text, const text::NumberGrammar& grammar) {
  auto number = text::ScanNumber(text::TrimNumberWhite(text), grammar);
  if (!number) ThrowFormat();
  return std::move(*number);
}

template <class T>
T ParseInteger(std::u16string_view text, const char* typeName) {
  const auto value =
      Scan(text, text::kIntegerGrammar).ToInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  if (!value) throw OverflowException(std::string("Value was either too large or too small for an ") + typeName + ".");
  return static_cast<T>(*value);
}

}  // namespace

std::int32_t ParseInvariantInt32(std::u16string_view text) { return ParseInteger<std::int32_t>(text, "Int32"); }
std::int64_t ParseInvariantInt64(std::u16string_view text) { return ParseInteger<std::int64_t>(text, "Int64"); }

double ParseInvariantDouble(std::u16string_view text) {
  bool outOfRange = false;
  const double value = Scan(text, text::kGroupedFloatGrammar).ToDouble(&outOfRange);
  if (outOfRange) throw OverflowException("Value was either too large or too small for a Double.");
  return value;
}

}  // namespace torvi::ocr
