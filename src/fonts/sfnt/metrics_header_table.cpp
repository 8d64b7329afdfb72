/*
 * Shares one field list between hhea and vhea and keeps the version apart, since each decodes it
 * in its own way. Each Read must take the version first, because ReadFields starts wherever the
 * reader stands.
 */
#include "fonts/sfnt/metrics_header_table.h"

#include "fonts/sfnt/sfnt_fields.h"

namespace torvi::fonts {

namespace {

using namespace sfnt_fields;
using T = MetricsHeaderTable;

// Everything after the version, which hhea and vhea read differently.
constexpr std::tuple kMetricsFields{F(&T::ascender),        F(&T::descender),          F(&T::lineGap),
                                    F(&T::advanceWidthMax), F(&T::minLeftSideBearing), F(&T::minRightSideBearing),
                                    F(&T::xMaxExtent),      F(&T::caretSlopeRise),     F(&T::caretSlopeRun),
                                    F(&T::caretOffset),     F(&T::reserved),           F(&T::metricDataFormat),
                                    F(&T::numberOfHMetrics)};
// Twelve 2-byte fields and the four reserved values: 24 + 8 = 32, or 36 with the version.
static_assert(RecordSize(kMetricsFields) == 32);

}  // namespace

// The qualifier is needed: inside the class the plain name finds this member, not the namespace
// function.
void MetricsHeaderTable::ReadFields(FontDataReader& reader) { sfnt_fields::ReadFields(reader, *this, kMetricsFields); }

void MetricsHeaderTable::Write(FontDataWriter& writer) const {
  writer.WriteUInt32(version);
  WriteFields(writer, *this, kMetricsFields);
}

HheaTable HheaTable::Read(FontDataReader& reader) {
  HheaTable t;
  t.version = static_cast<std::uint32_t>(reader.ReadFixedInteger());
  t.ReadFields(reader);
  if (t.version != 0x00010000) throw NotSupportedException("Unsupported hhea table version.");
  return t;
}

VheaTable VheaTable::Read(FontDataReader& reader) {
  VheaTable t;
  t.version = reader.ReadUInt32();
  t.ReadFields(reader);
  // The raw value is compared, so only these three exact bit patterns pass.
  if (t.version != 0x00010000 && t.version != 0x00011000 && t.version != 0x00010001)
    throw NotSupportedException("Unsupported vhea table version.");
  return t;
}

}  // namespace torvi::fonts
