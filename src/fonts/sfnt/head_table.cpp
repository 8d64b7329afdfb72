/*
 * Reads and writes head through a single field list, so both directions share the same order and
 * widths. Read takes in all the fields before it checks version, magic number and em size; Write
 * checks nothing and stores the members as they stand, checkSumAdjustment included.
 */
#include "fonts/sfnt/head_table.h"

#include "fonts/sfnt/sfnt_fields.h"

namespace torvi::fonts {

namespace {

using namespace sfnt_fields;
using H = HeadTable;

constexpr std::tuple kHeadFields{FixedIntegerPart(&H::version),
                                 F(&H::fontRevision),
                                 F(&H::checkSumAdjustment),
                                 F(&H::magicNumber),
                                 F(&H::flags),
                                 F(&H::unitsPerEm),
                                 F(&H::created),
                                 F(&H::modified),
                                 F(&H::xMin),
                                 F(&H::yMin),
                                 F(&H::xMax),
                                 F(&H::yMax),
                                 F(&H::macStyle),
                                 F(&H::lowestRecPPEM),
                                 F(&H::fontDirectionHint),
                                 F(&H::indexToLocFormat),
                                 F(&H::glyphDataFormat)};
// Four 4-byte fields, two 8-byte dates and eleven 2-byte fields: 16 + 16 + 22 = 54. This catches a
// missing field or a wrong width, but not two fields of equal size swapped.
static_assert(RecordSize(kHeadFields) == 54);

}  // namespace

HeadTable HeadTable::Read(FontDataReader& reader) {
  HeadTable t;
  ReadFields(reader, t, kHeadFields);
  if (t.version != 0x00010000) throw NotSupportedException("Unsupported head table version.");
  if (t.magicNumber != kMagicNumber) throw NotSupportedException("The head table has a wrong magic number.");
  // Tested here so that later code can divide by unitsPerEm.
  if (t.unitsPerEm < kMinUnitsPerEm || t.unitsPerEm > kMaxUnitsPerEm)
    throw InvalidOperationException("The head table's unitsPerEm lies outside 16 to 16384.");
  return t;
}

void HeadTable::Write(FontDataWriter& writer) const { WriteFields(writer, *this, kHeadFields); }

}  // namespace torvi::fonts
