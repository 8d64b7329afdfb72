/*
 * Reads one substitution subtable at a given position into an object that matches its lookup type
 * and format. CreateSubtable takes the leading format number and the fields in file order, and
 * follows offsets only once those fields are in hand, because following one moves the shared
 * reader. Ligatures and glyph arrays go through ReadAtOffsets, while an extension hands its target
 * on to SharedSubtable. What is not read ends in an exception or in a placeholder that carries a
 * message.
 */
#include "fonts/layout/substitution_table.h"

#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

constexpr std::uint16_t kSingle = 1, kMultiple = 2, kAlternate = 3, kLigature = 4, kContext = 5, kChainContext = 6,
                        kExtension = 7, kReverseChainSingle = 8;

// Never returns, so a case that ends in this call needs no return and does not run on into the
// next case.
[[noreturn]] void RefuseFormat(std::uint16_t type, std::uint16_t format) {
  throw NotSupportedException("Substitution lookup type " + std::to_string(type) + " format " + std::to_string(format) +
                              " is not supported.");
}

// A count, then that many offsets from start to glyph arrays (a 0 offset: empty).
std::vector<std::vector<std::uint16_t>> ReadGlyphArrays(LayoutReader& reader, std::uint64_t start) {
  // The whole offset list is read before any offset is followed. The callback then reads from
  // where ReadAtOffsets has put the reader, which is why it ignores its position argument.
  std::vector<std::uint16_t> offsets = reader.ReadCountedUInt16Array();
  return ReadAtOffsets<std::vector<std::uint16_t>>(reader, start, offsets,
                                                   [&](std::uint64_t) { return reader.ReadCountedUInt16Array(); });
}

// Ligature offsets count from the start of the set, not of the subtable: with the subtable at 1000
// and a set offset of 40, a ligature offset of 6 leads to 1046.
std::vector<Ligature> ReadLigatureSet(LayoutReader& reader, std::uint64_t setStart) {
  std::vector<std::uint16_t> offsets = reader.ReadCountedUInt16Array();
  return ReadAtOffsets<Ligature>(reader, setStart, offsets, [&](std::uint64_t) {
    Ligature ligature;
    ligature.ligatureGlyph = reader.ReadUInt16();
    std::uint16_t componentCount = reader.ReadUInt16();
    // The stored count includes the first component, which is not in the array: a count of 3 reads
    // 2 glyphs. A count of 0 is caught because 0 - 1u would wrap to 4294967295.
    ligature.components = reader.ReadUInt16Array(componentCount > 0 ? componentCount - 1u : 0u);
    return ligature;
  });
}

}  // namespace

std::shared_ptr<LayoutSubtable> SubstitutionTable::CreateSubtable(std::uint16_t lookupType, LayoutReader& reader,
                                                                  std::uint64_t position) {
  reader.Seek(position);
  std::uint16_t format = reader.ReadUInt16();
  switch (lookupType) {
    case kSingle: {
      std::uint16_t coverageOffset = reader.ReadUInt16();
      if (format == 1) {
        auto subtable = std::make_shared<SingleSubstFormat1>();
        subtable->deltaGlyphId = reader.ReadInt16();
        subtable->coverage = Coverage::Read(reader, position + coverageOffset);
        return subtable;
      }
      if (format != 2) RefuseFormat(lookupType, format);
      auto subtable = std::make_shared<SingleSubstFormat2>();
      subtable->substitutes = reader.ReadCountedUInt16Array();
      subtable->coverage = Coverage::Read(reader, position + coverageOffset);
      return subtable;
    }
    // Both types have the same layout, so one read serves them and only the class of the result
    // differs.
    case kMultiple:
    case kAlternate: {
      if (format != 1) RefuseFormat(lookupType, format);
      std::uint16_t coverageOffset = reader.ReadUInt16();
      auto arrays = ReadGlyphArrays(reader, position);
      auto coverage = Coverage::Read(reader, position + coverageOffset);
      if (lookupType == kMultiple) {
        auto subtable = std::make_shared<MultipleSubstFormat1>();
        subtable->coverage = std::move(coverage);
        subtable->sequences = std::move(arrays);
        return subtable;
      }
      auto subtable = std::make_shared<AlternateSubstFormat1>();
      subtable->coverage = std::move(coverage);
      subtable->alternateSets = std::move(arrays);
      return subtable;
    }
    case kLigature: {
      if (format != 1) RefuseFormat(lookupType, format);
      auto subtable = std::make_shared<LigatureSubstFormat1>();
      std::uint16_t coverageOffset = reader.ReadUInt16();
      std::vector<std::uint16_t> setOffsets = reader.ReadCountedUInt16Array();
      subtable->ligatureSets = ReadAtOffsets<std::vector<Ligature>>(
          reader, position, setOffsets, [&](std::uint64_t setStart) { return ReadLigatureSet(reader, setStart); });
      subtable->coverage = Coverage::Read(reader, position + coverageOffset);
      return subtable;
    }
    case kContext:
      if (format == 1) return ContextSubstFormat1::Read(reader, position);
      if (format == 2) return ContextSubstFormat2::Read(reader, position);
      if (format == 3) return std::make_shared<UnsupportedSubstitution>("Context substitution format 3 is not read.");
      RefuseFormat(lookupType, format);
    case kChainContext:
      if (format == 1) return ChainContextSubstFormat1::Read(reader, position);
      if (format == 2) return ChainContextSubstFormat2::Read(reader, position);
      if (format == 3) return ChainContextSubstFormat3::Read(reader, position);
      RefuseFormat(lookupType, format);
    case kExtension: {
      std::uint16_t extensionType = reader.ReadUInt16();
      std::uint32_t offset = reader.ReadUInt32();
      // Checked before the offset is followed, so extensions cannot chain or lead back to
      // themselves.
      if (extensionType == kExtension)
        throw NotSupportedException("An extension substitution may not hold another extension.");
      // The offset is 32 bits wide and counts from the start of the extension subtable; the sum is
      // made in 64 bits, so it does not wrap at 4 GiB.
      return SharedSubtable(extensionType, reader, position + offset);
    }
    case kReverseChainSingle: throw NotImplementedException("Reverse chained single substitution is not implemented.");
    default:
      return std::make_shared<UnsupportedSubstitution>("Substitution lookup type " + std::to_string(lookupType) +
                                                       " is not read.");
  }
}

}  // namespace torvi::fonts
