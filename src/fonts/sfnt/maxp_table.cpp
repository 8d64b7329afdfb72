/*
 * Reads and writes maxp as a header that may be followed by a tail of limits. The version in the
 * header decides whether the tail is present, so Read must take the header first, and Write makes
 * the same choice from the version member.
 */
#include "fonts/sfnt/maxp_table.h"

#include "fonts/sfnt/sfnt_fields.h"

namespace torvi::fonts {

namespace {

using namespace sfnt_fields;
using M = MaxpTable;

// Version 0.5 holds the header alone; version 1.0 adds the tail.
constexpr std::tuple kMaxpHeader{F(&M::version), F(&M::numGlyphs)};
constexpr std::tuple kMaxpVersion10Tail{F(&M::maxPoints),
                                        F(&M::maxContours),
                                        F(&M::maxCompositePoints),
                                        F(&M::maxCompositeContours),
                                        F(&M::maxZones),
                                        F(&M::maxTwilightPoints),
                                        F(&M::maxStorage),
                                        F(&M::maxFunctionDefs),
                                        F(&M::maxInstructionDefs),
                                        F(&M::maxStackElements),
                                        F(&M::maxSizeOfInstructions),
                                        F(&M::maxComponentElements),
                                        F(&M::maxComponentDepth)};
// The header is 4 + 2 bytes and the tail thirteen 2-byte fields, 32 bytes together.
static_assert(RecordSize(kMaxpHeader) == 6 && RecordSize(kMaxpVersion10Tail) == 26);

}  // namespace

MaxpTable MaxpTable::Read(FontDataReader& reader) {
  MaxpTable t;
  ReadFields(reader, t, kMaxpHeader);
  // Leaves the limits at zero; reading on would take bytes that do not belong to a version 0.5
  // table.
  if (t.version == kVersion05) return t;
  if (t.version != kVersion10) throw NotSupportedException("Unsupported maxp table version.");
  ReadFields(reader, t, kMaxpVersion10Tail);
  return t;
}

void MaxpTable::Write(FontDataWriter& writer) const {
  WriteFields(writer, *this, kMaxpHeader);
  // Limits are written only when version is exactly kVersion10, so set it before writing a table
  // that carries them.
  if (version == kVersion10) WriteFields(writer, *this, kMaxpVersion10Tail);
}

}  // namespace torvi::fonts
