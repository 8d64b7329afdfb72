/*
 * Expands a compact list of runs into a flat table with one entry per UTF-16 unit, so each lookup
 * is a plain index. Reads and SetPropertyByte share that one table.
 */
#include "foundation/text/unicode_properties.h"

#include <array>
#include <memory>

#include "foundation/arg_checks.h"

namespace torvi {

namespace {

using Table = std::array<std::uint32_t, 0x10000>;

Table& Entries() {
  // The initialiser of a function-local static runs once, even when several threads make the first
  // call.
  static const std::unique_ptr<Table> table = [] {
    auto built = std::make_unique<Table>();
    built->fill(detail::kUnicodePropertyDefault);
    for (std::size_t r = 0; r < detail::kUnicodePropertyRunCount; ++r) {
      const auto& run = detail::kUnicodePropertyRuns[r];
      // Units outside the runs keep the default entry. The second test stops a run at the table's
      // end.
      for (std::uint32_t i = 0; i < run.length && run.start + i < 0x10000; ++i) (*built)[run.start + i] = run.entry;
    }
    return built;
  }();
  return *table;
}

}  // namespace

std::uint32_t UnicodeProperties::GetEntry(char16_t unit) { return Entries()[unit]; }

std::uint8_t UnicodeProperties::PropertyByte(char16_t unit, std::int32_t n) {
  ArgChecks::ThrowIfOutOfRange(n, 0, 3, "n");
  return static_cast<std::uint8_t>(Entries()[unit] >> (8 * n));
}

void UnicodeProperties::SetPropertyByte(char16_t unit, std::int32_t n, std::int32_t value) {
  ArgChecks::ThrowIfOutOfRange(n, 0, 3, "n");
  const std::uint32_t shift = 8u * static_cast<std::uint32_t>(n);
  std::uint32_t& entry = Entries()[unit];
  // Clears the byte and then fills it: 0x11223344 with n = 1 and value 0xAB becomes 0x1122AB44.
  entry = (entry & ~(0xFFu << shift)) | ((static_cast<std::uint32_t>(value) & 0xFFu) << shift);
}

}  // namespace torvi
