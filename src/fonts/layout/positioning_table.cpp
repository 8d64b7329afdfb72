/*
 * Builds the GPOS subtables and answers pair kerning queries from them. LayoutTable::Read calls
 * CreateSubtable for each new subtable position and type; it reads the format word and hands over
 * to a reader for that type, which resolves offsets against the start of the subtable. Several
 * kinds that are not read become UnsupportedPositioning placeholders, so the rest of the table can
 * still load. GetPairAdjustment gathers the pair subtables from the lookups on first use and keeps
 * that list, so the table must be fully read before the first query.
 */
#include "fonts/layout/positioning_table.h"

#include <bit>
#include <mutex>

#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

constexpr std::uint16_t kSingle = 1, kPair = 2, kCursive = 3, kMarkToBase = 4, kMarkToLigature = 5, kMarkToMark = 6,
                        kContext = 7, kChainContext = 8, kExtension = 9;
// The low eight bits stand for the eight fields ValueRecord::Read knows; higher bits add no bytes.
constexpr std::uint16_t kDefinedValueFormatBits = 0x00FF;

// Serialises the building of every positioning table's pair-subtable list.
std::mutex& LayoutLock() {
  // A function-local static is constructed on first use, and the language makes that construction
  // thread-safe.
  static std::mutex lock;
  return lock;
}

std::shared_ptr<UnsupportedPositioning> UnsupportedFormat(std::uint16_t type, std::uint16_t format) {
  return std::make_shared<UnsupportedPositioning>("Positioning lookup type " + std::to_string(type) + " format " +
                                                  std::to_string(format) + " is not read.");
}

// The x advance of the first value record, else of the second, else 0.
std::int32_t XAdvanceOf(const std::optional<ValueRecord>& value1, const std::optional<ValueRecord>& value2) {
  // A first record that is present decides the result even if its advance is 0; the second is
  // consulted only when the first value format was 0.
  if (value1) return value1->xAdvance;
  if (value2) return value2->xAdvance;
  return 0;
}

std::optional<AnchorTable> ReadAnchorAt(LayoutReader& reader, std::uint64_t base, std::uint16_t offset) {
  // A 0 offset means there is no anchor. Following it would read the start of the enclosing array
  // as an anchor.
  if (offset == 0) return std::nullopt;
  reader.Seek(base + offset);
  return AnchorTable::Read(reader);
}

std::vector<MarkRecord> ReadMarkArray(LayoutReader& reader, std::uint64_t position) {
  reader.Seek(position);
  std::uint16_t count = reader.ReadUInt16();
  reader.Require(count, 4);
  // All records are collected before any anchor is read, because ReadAnchorAt seeks away from the
  // record list. The anchor offsets count from the start of the mark array, not of the subtable.
  std::vector<std::pair<std::uint16_t, std::uint16_t>> records(count);
  for (auto& [markClass, offset] : records) {
    markClass = reader.ReadUInt16();
    offset = reader.ReadUInt16();
  }
  std::vector<MarkRecord> marks;
  marks.reserve(count);
  for (const auto& [markClass, offset] : records) marks.push_back({markClass, ReadAnchorAt(reader, position, offset)});
  return marks;
}

// count rows of classCount anchor offsets at the reader's position.
std::vector<std::vector<std::uint16_t>> ReadOffsetRows(LayoutReader& reader, std::uint64_t count,
                                                       std::uint16_t classCount) {
  // The product is formed in 64 bits and checked for the whole grid before the rows are allocated.
  reader.Require(count * classCount, 2);
  std::vector<std::vector<std::uint16_t>> rows(static_cast<std::size_t>(count));
  for (auto& row : rows) row = reader.ReadUInt16Array(classCount);
  return rows;
}

AnchorMatrix ReadAnchorMatrix(LayoutReader& reader, std::uint64_t position, std::uint16_t classCount) {
  reader.Seek(position);
  // The row count is read as an argument, so the reader stands at the first offset when
  // ReadOffsetRows begins.
  auto rows = ReadOffsetRows(reader, reader.ReadUInt16(), classCount);
  AnchorMatrix matrix;
  matrix.reserve(rows.size());
  for (const auto& row : rows) {
    std::vector<std::optional<AnchorTable>> anchors;
    anchors.reserve(row.size());
    // Every offset in the matrix counts from the start of the array. A row belongs to one target
    // glyph, by coverage index, and a column to one mark class.
    for (std::uint16_t offset : row) anchors.push_back(ReadAnchorAt(reader, position, offset));
    matrix.push_back(std::move(anchors));
  }
  return matrix;
}

// The fields every mark attachment subtable starts with: the two coverages, the mark
// class count and the two arrays, the second left for the caller.
struct MarkAttachmentHead {
  std::shared_ptr<const Coverage> markCoverage;
  std::shared_ptr<const Coverage> targetCoverage;
  std::uint16_t markClassCount = 0;
  std::vector<MarkRecord> markArray;
  std::uint64_t targetArray = 0;  // absolute position
};

// Expects the reader just past the format word. All five header fields are read before the first
// Coverage::Read, which may move the reader.
MarkAttachmentHead ReadMarkAttachmentHead(LayoutReader& reader, std::uint64_t position) {
  MarkAttachmentHead head;
  std::uint16_t markCoverage = reader.ReadUInt16();
  std::uint16_t targetCoverage = reader.ReadUInt16();
  head.markClassCount = reader.ReadUInt16();
  std::uint16_t markArray = reader.ReadUInt16();
  // Made absolute here, so the caller can seek to it without knowing where the subtable starts.
  head.targetArray = position + reader.ReadUInt16();
  head.markCoverage = Coverage::Read(reader, position + markCoverage);
  head.targetCoverage = Coverage::Read(reader, position + targetCoverage);
  head.markArray = ReadMarkArray(reader, position + markArray);
  return head;
}

// Serves mark-to-base and mark-to-mark, whose second array is a plain anchor matrix. Ligatures
// have a further level of offsets and use ReadMarkToLigature.
template <class Subtable>
std::shared_ptr<Subtable> ReadMarkAttachment(LayoutReader& reader, std::uint64_t position) {
  auto subtable = std::make_shared<Subtable>();
  MarkAttachmentHead head = ReadMarkAttachmentHead(reader, position);
  subtable->markCoverage = std::move(head.markCoverage);
  subtable->targetCoverage = std::move(head.targetCoverage);
  subtable->markClassCount = head.markClassCount;
  subtable->markArray = std::move(head.markArray);
  subtable->targetArray = ReadAnchorMatrix(reader, head.targetArray, subtable->markClassCount);
  return subtable;
}

// The second array leads to one attachment table per ligature, and each of those has one row of
// mark-class offsets per component. The rows keep the raw 16-bit anchor offsets; no anchors are
// read here. A ligature whose offset is 0 gets no rows.
std::shared_ptr<MarkLigPosFormat1> ReadMarkToLigature(LayoutReader& reader, std::uint64_t position) {
  auto subtable = std::make_shared<MarkLigPosFormat1>();
  MarkAttachmentHead head = ReadMarkAttachmentHead(reader, position);
  subtable->markCoverage = std::move(head.markCoverage);
  subtable->ligatureCoverage = std::move(head.targetCoverage);
  subtable->markClassCount = head.markClassCount;
  subtable->markArray = std::move(head.markArray);
  const std::uint64_t arrayStart = head.targetArray;
  reader.Seek(arrayStart);
  std::vector<std::uint16_t> attachOffsets = reader.ReadCountedUInt16Array();
  subtable->ligatureArray = ReadAtOffsets<std::vector<std::vector<std::uint16_t>>>(
      reader, arrayStart, attachOffsets,
      [&](std::uint64_t) { return ReadOffsetRows(reader, reader.ReadUInt16(), subtable->markClassCount); });
  return subtable;
}

// Expects the reader just past the format word and a format of 1 or 2, which the caller has
// checked; anything but 1 is read as format 2.
std::shared_ptr<LayoutSubtable> ReadPair(LayoutReader& reader, std::uint64_t position, std::uint16_t format) {
  std::uint16_t coverageOffset = reader.ReadUInt16();
  std::uint16_t valueFormat1 = reader.ReadUInt16();
  std::uint16_t valueFormat2 = reader.ReadUInt16();
  // The same for every record of the subtable. If the first format has only the x advance and the
  // second is 0, this is 2 bytes, and a format 1 pair with its glyph takes 4.
  const std::uint64_t recordSize = ValueRecord::Size(valueFormat1) + ValueRecord::Size(valueFormat2);
  if (format == 1) {
    auto subtable = std::make_shared<PairPosFormat1>();
    std::vector<std::uint16_t> setOffsets = reader.ReadCountedUInt16Array();
    // Entry i belongs to coverage index i. A 0 offset leaves an empty set in its place, which
    // keeps the later indices aligned.
    subtable->pairSets = ReadAtOffsets<std::vector<PairValueRecord>>(reader, position, setOffsets, [&](std::uint64_t) {
      std::uint16_t pairCount = reader.ReadUInt16();
      reader.Require(pairCount, 2 + recordSize);
      std::vector<PairValueRecord> pairs(pairCount);
      for (auto& pair : pairs) {
        pair.secondGlyph = reader.ReadUInt16();
        pair.value1 = ValueRecord::Read(reader, valueFormat1);
        pair.value2 = ValueRecord::Read(reader, valueFormat2);
      }
      return pairs;
    });
    subtable->coverage = Coverage::Read(reader, position + coverageOffset);
    return subtable;
  }
  auto subtable = std::make_shared<PairPosFormat2>();
  std::uint16_t classDef1Offset = reader.ReadUInt16();
  std::uint16_t classDef2Offset = reader.ReadUInt16();
  subtable->class1Count = reader.ReadUInt16();
  subtable->class2Count = reader.ReadUInt16();
  // Records of two empty value formats take no bytes and say nothing: none are made.
  if (recordSize != 0) {
    // Widened before multiplying, as 65535 times 65535 does not fit in 32 signed bits.
    const std::uint64_t recordCount = std::uint64_t{subtable->class1Count} * subtable->class2Count;
    reader.Require(recordCount, recordSize);
    subtable->classRecords.resize(static_cast<std::size_t>(recordCount));
    // The records are stored row by row, all second classes of first class 0 coming first.
    // GetPairAdjustment computes its index from this order.
    for (auto& record : subtable->classRecords) {
      record.value1 = ValueRecord::Read(reader, valueFormat1);
      record.value2 = ValueRecord::Read(reader, valueFormat2);
    }
  }
  // The coverage and class definitions wait until here because the class records follow the header
  // directly, and reading another structure first would lose that place.
  subtable->coverage = Coverage::Read(reader, position + coverageOffset);
  subtable->classDef1 = ClassDef::Read(reader, position + classDef1Offset);
  subtable->classDef2 = ClassDef::Read(reader, position + classDef2Offset);
  return subtable;
}

}  // namespace

// Each set bit is one 16-bit field: 0x0005 has two bits set and gives 4 bytes. The result has to
// agree with what Read consumes, since callers use it to check sizes in advance.
std::uint64_t ValueRecord::Size(std::uint16_t valueFormat) {
  return 2 * static_cast<std::uint64_t>(std::popcount(static_cast<unsigned>(valueFormat & kDefinedValueFormatBits)));
}

// Fields are present only for their bits and are packed without gaps, so the tests must stay in
// file order. A format of 0 gives no record at all, which XAdvanceOf tells apart from a record
// without an x advance. Device fields are stored as raw offsets and are not followed.
std::optional<ValueRecord> ValueRecord::Read(LayoutReader& reader, std::uint16_t valueFormat) {
  if (valueFormat == 0) return std::nullopt;
  ValueRecord value;
  value.valueFormat = valueFormat;
  if (valueFormat & kXPlacement) value.xPlacement = reader.ReadInt16();
  if (valueFormat & kYPlacement) value.yPlacement = reader.ReadInt16();
  if (valueFormat & kXAdvance) value.xAdvance = reader.ReadInt16();
  if (valueFormat & kYAdvance) value.yAdvance = reader.ReadInt16();
  if (valueFormat & kXPlaDevice) value.xPlaDevice = reader.ReadUInt16();
  if (valueFormat & kYPlaDevice) value.yPlaDevice = reader.ReadUInt16();
  if (valueFormat & kXAdvDevice) value.xAdvDevice = reader.ReadUInt16();
  if (valueFormat & kYAdvDevice) value.yAdvDevice = reader.ReadUInt16();
  return value;
}

AnchorTable AnchorTable::Read(LayoutReader& reader) {
  AnchorTable anchor;
  anchor.format = reader.ReadUInt16();
  // Rejected before the coordinates are read. The exception passes up through the subtable and
  // ends the read of the table.
  if (anchor.format < 1 || anchor.format > 3)
    throw NotSupportedException("Anchor format " + std::to_string(anchor.format) + " is not supported.");
  anchor.x = reader.ReadInt16();
  anchor.y = reader.ReadInt16();
  // Format 1 ends after the coordinates; format 2 adds a contour point index, and format 3 two
  // device offsets, kept unresolved.
  if (anchor.format == 2) anchor.anchorPoint = reader.ReadUInt16();
  if (anchor.format == 3) {
    anchor.xDevice = reader.ReadUInt16();
    anchor.yDevice = reader.ReadUInt16();
  }
  return anchor;
}

std::int32_t PairPosFormat1::GetPairAdjustment(std::uint32_t first, std::uint32_t second) const {
  std::int32_t index = coverage->IndexOf(first);
  // A coverage may list more glyphs than there are pair sets; the surplus glyphs adjust nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= pairSets.size()) return 0;
  // A linear scan, so the set need not be sorted. The first record for the second glyph decides,
  // even when its advance is 0.
  for (const PairValueRecord& pair : pairSets[static_cast<std::size_t>(index)]) {
    if (pair.secondGlyph == second) return XAdvanceOf(pair.value1, pair.value2);
  }
  return 0;
}

std::int32_t PairPosFormat2::GetPairAdjustment(std::uint32_t first, std::uint32_t second) const {
  // Coverage has to be asked first: ClassOf gives class 0 to a glyph it does not list, so an
  // uncovered first glyph would otherwise use the records of class 0.
  if (coverage->IndexOf(first) < 0) return 0;
  std::int32_t class1 = classDef1->ClassOf(first);
  std::int32_t class2 = classDef2->ClassOf(second);
  // A class the records do not reach (a faulty font) adjusts nothing.
  if (class1 >= class1Count || class2 >= class2Count) return 0;
  // With four second classes, first class 2 and second class 3 give 2 * 4 + 3 = 11.
  std::size_t at = static_cast<std::size_t>(class1) * class2Count + static_cast<std::size_t>(class2);
  // Also catches a subtable whose two value formats are both empty: its class counts are set, but
  // it has no records.
  if (at >= classRecords.size()) return 0;
  return XAdvanceOf(classRecords[at].value1, classRecords[at].value2);
}

// Called through SharedSubtable, so a given type at a given position is built once. An unknown
// single adjustment format throws and ends the read of the table, while an unknown pair, mark or
// context format yields a placeholder and reading goes on.
std::shared_ptr<LayoutSubtable> PositioningTable::CreateSubtable(std::uint16_t lookupType, LayoutReader& reader,
                                                                 std::uint64_t position) {
  reader.Seek(position);
  std::uint16_t format = reader.ReadUInt16();
  switch (lookupType) {
    case kSingle: {
      if (format != 1 && format != 2)
        throw NotSupportedException("Single adjustment format " + std::to_string(format) + " is not supported.");
      std::uint16_t coverageOffset = reader.ReadUInt16();
      std::uint16_t valueFormat = reader.ReadUInt16();
      if (format == 1) {
        auto subtable = std::make_shared<SinglePosFormat1>();
        // The value sits in the header and applies to every covered glyph, so it is read before
        // the coverage is sought.
        subtable->value = ValueRecord::Read(reader, valueFormat);
        subtable->coverage = Coverage::Read(reader, position + coverageOffset);
        return subtable;
      }
      auto subtable = std::make_shared<SinglePosFormat2>();
      std::uint16_t valueCount = reader.ReadUInt16();
      reader.Require(valueCount, ValueRecord::Size(valueFormat));
      subtable->values.reserve(valueCount);
      // One value per coverage index, in order. With a value format of 0 the entries are empty but
      // still counted.
      for (std::uint16_t i = 0; i < valueCount; ++i) subtable->values.push_back(ValueRecord::Read(reader, valueFormat));
      subtable->coverage = Coverage::Read(reader, position + coverageOffset);
      return subtable;
    }
    case kPair:
      if (format != 1 && format != 2) return UnsupportedFormat(lookupType, format);
      return ReadPair(reader, position, format);
    // Returned whatever the format is; nothing past the format word is read.
    case kCursive: return std::make_shared<UnsupportedPositioning>("Cursive attachment positioning is not read.");
    case kMarkToBase:
      if (format != 1) return UnsupportedFormat(lookupType, format);
      return ReadMarkAttachment<MarkBasePosFormat1>(reader, position);
    case kMarkToLigature:
      if (format != 1) return UnsupportedFormat(lookupType, format);
      return ReadMarkToLigature(reader, position);
    case kMarkToMark:
      if (format != 1) return UnsupportedFormat(lookupType, format);
      return ReadMarkAttachment<MarkMarkPosFormat1>(reader, position);
    case kContext:
      if (format == 1) return ContextPosFormat1::Read(reader, position);
      if (format == 2) return ContextPosFormat2::Read(reader, position);
      if (format == 3) return ContextPosFormat3::Read(reader, position);
      return UnsupportedFormat(lookupType, format);
    case kChainContext:
      if (format == 1) return ChainContextPosFormat1::Read(reader, position);
      if (format == 2) return ChainContextPosFormat2::Read(reader, position);
      if (format == 3) return ChainContextPosFormat3::Read(reader, position);
      return UnsupportedFormat(lookupType, format);
    case kExtension: {
      extension = true;
      std::uint16_t extensionType = reader.ReadUInt16();
      // Counts from the extension subtable itself. Its 32 bits reach targets that a 16-bit
      // subtable offset cannot.
      std::uint32_t offset = reader.ReadUInt32();
      // An extension that pointed to itself would recurse without end, because the cache holds an
      // object only after its read has returned.
      if (extensionType == kExtension)
        throw NotSupportedException("An extension positioning may not hold another extension.");
      // Returns the real subtable, so the lookup keeps type 9 while its subtables have the type
      // they lead to. Going through the cache lets a direct lookup and an extension share one
      // object.
      return SharedSubtable(extensionType, reader, position + offset);
    }
    default:
      return std::make_shared<UnsupportedPositioning>("Positioning lookup type " + std::to_string(lookupType) +
                                                      " is not read.");
  }
}

// Double-checked building: once the flag is set, queries take no lock. The list holds plain
// pointers to objects owned by lookups, so those must not be removed while it is in use.
const std::vector<const PositioningSubtable*>& PositioningTable::PairSubtables() const {
  if (!pairSubtablesBuilt_.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> guard(LayoutLock());
    // Another thread may have finished the list while this one waited for the lock; building again
    // would append every subtable twice.
    if (!pairSubtablesBuilt_.load(std::memory_order_relaxed)) {
      for (const LayoutLookup& lookup : lookups) {
        for (const auto& subtable : lookup.subtables) {
          const auto* pair = dynamic_cast<const PositioningSubtable*>(subtable.get());
          // Selects by the class of the object rather than by lookupType, which would miss pair
          // subtables reached through an extension. A subtable of another base leaves pair null,
          // and both casts then fail too.
          if (dynamic_cast<const PairPosFormat1*>(pair) || dynamic_cast<const PairPosFormat2*>(pair))
            pairSubtables_.push_back(pair);
        }
      }
      // Set only after the list is complete. The release store pairs with the acquire load above,
      // so a thread that sees true also sees all the entries.
      pairSubtablesBuilt_.store(true, std::memory_order_release);
    }
  }
  return pairSubtables_;
}

// The search runs in lookup order and stops at the first adjustment that is not 0. Subtables
// giving 0, -40 and 15 yield -40; a matching pair with a 0 advance does not end the search.
std::int32_t PositioningTable::GetPairAdjustment(std::uint32_t first, std::uint32_t second) const {
  for (const PositioningSubtable* subtable : PairSubtables()) {
    std::int32_t adjustment = subtable->GetPairAdjustment(first, second);
    if (adjustment != 0) return adjustment;
  }
  return 0;
}

}  // namespace torvi::fonts
