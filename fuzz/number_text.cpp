// Caller texts reaching the number engine: a format text, a number text and a culture
// name taken from the input. Formatting and parsing must never crash, read out of
// bounds or run away, whatever the format asks for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "export_types/formatting.h"
#include "foundation/errors.h"
#include "foundation/values/culture_info.h"

using namespace torvi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input as UTF-16 units, split at the first two zero units into a culture name,
  // a format text and a number text.
  std::u16string units(size / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
  const std::size_t first = units.find(u'\0');
  const std::u16string name = units.substr(0, first);
  const std::u16string rest = first == std::u16string::npos ? std::u16string() : units.substr(first + 1);
  const std::size_t second = rest.find(u'\0');
  const std::u16string format = rest.substr(0, second);
  const std::u16string number = second == std::u16string::npos ? std::u16string() : rest.substr(second + 1);

  std::shared_ptr<CultureInfo> culture = CultureInfo::Invariant();
  try {
    culture = CultureInfo::GetCultureInfo(name);
  } catch (const Exception&) {}
  const NumberFormatInfo& nfi = *culture->NumberFormat();

  double value = 0;
  const bool isNumber = types::ParseDouble(number, value, nfi);
  if (isNumber) {
    // The text form reads back as the same double.
    double back = 0;
    if (!types::ParseDouble(types::FormatDouble(value, nfi), back, nfi)) __builtin_trap();
    if (!(std::isnan(value) ? std::isnan(back) : std::memcmp(&back, &value, sizeof value) == 0)) __builtin_trap();
  }
  std::int64_t integer = 0;
  types::ParseInteger(number, INT64_MIN, INT64_MAX, integer, nfi);
  try {
    types::FormatDouble(value, format, nfi);
  } catch (const Exception&) {}
  try {
    types::FormatInteger(integer, format, 64, nfi);
  } catch (const Exception&) {}
  return 0;
}
