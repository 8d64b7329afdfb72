/*
 * Reads the two OpenType glyph lookups and answers queries on them. Both Read methods go through
 * LayoutReader::Shared, so two subtables naming one position get the same immutable object. A
 * repeat read does not move the reader, so a caller must take its own sequential fields first and
 * not rely on the position afterwards.
 */
#include "fonts/layout/coverage.h"

#include <algorithm>

#include "foundation/errors.h"

namespace torvi::fonts {

std::shared_ptr<const Coverage> Coverage::Read(LayoutReader& reader, std::uint64_t position) {
  return reader.Shared<const Coverage>(LayoutReader::kCoverage, position, [&]() -> std::shared_ptr<const Coverage> {
    std::uint16_t format = reader.ReadUInt16();
    if (format == 1) return std::make_shared<CoverageFormat1>(reader.ReadCountedUInt16Array());
    if (format != 2) throw NotSupportedException("Coverage format " + std::to_string(format) + " is not supported.");
    std::uint16_t rangeCount = reader.ReadUInt16();
    // Three 16-bit fields make 6 bytes a range. The check comes before the vectors are sized from
    // a count the font supplies.
    reader.Require(rangeCount, 6);
    std::vector<std::uint16_t> starts(rangeCount), ends(rangeCount), indices(rangeCount);
    for (std::size_t i = 0; i < rangeCount; ++i) {
      starts[i] = reader.ReadUInt16();
      ends[i] = reader.ReadUInt16();
      indices[i] = reader.ReadUInt16();
    }
    return std::make_shared<CoverageFormat2>(std::move(starts), std::move(ends), std::move(indices));
  });
}

std::vector<std::shared_ptr<const Coverage>> Coverage::ReadList(LayoutReader& reader, std::uint64_t base,
                                                                const std::vector<std::uint16_t>& offsets) {
  std::vector<std::shared_ptr<const Coverage>> list;
  list.reserve(offsets.size());
  for (std::uint16_t offset : offsets) list.push_back(Read(reader, base + offset));
  return list;
}

std::int32_t CoverageFormat1::IndexOf(std::uint32_t glyph) const {
  // The binary search relies on the glyphs being in ascending order, and nothing here sorts them.
  auto found = std::lower_bound(glyphs_.begin(), glyphs_.end(), glyph);
  if (found == glyphs_.end() || *found != glyph) return -1;
  return static_cast<std::int32_t>(found - glyphs_.begin());
}

std::int32_t CoverageFormat2::IndexOf(std::uint32_t glyph) const {
  // The first range whose end is not below the glyph.
  auto range = std::lower_bound(endGlyphs_.begin(), endGlyphs_.end(), glyph);
  if (range == endGlyphs_.end()) return -1;
  auto i = static_cast<std::size_t>(range - endGlyphs_.begin());
  // The glyph lies in the gap before this range.
  if (glyph < startGlyphs_[i]) return -1;
  // With a range 10 to 20 whose first coverage index is 5, glyph 12 gives 12 + 5 - 10 = 7.
  return static_cast<std::int32_t>(glyph) + startCoverageIndices_[i] - startGlyphs_[i];
}

std::shared_ptr<const ClassDef> ClassDef::Read(LayoutReader& reader, std::uint64_t position) {
  return reader.Shared<const ClassDef>(LayoutReader::kClassDef, position, [&] {
    auto classDef = std::make_shared<ClassDef>();
    classDef->format_ = reader.ReadUInt16();
    if (classDef->format_ == 1) {
      classDef->startGlyph_ = reader.ReadUInt16();
      classDef->classValues_ = reader.ReadCountedUInt16Array();
    } else if (classDef->format_ == 2) {
      std::uint16_t rangeCount = reader.ReadUInt16();
      reader.Require(rangeCount, 6);
      classDef->ranges_.resize(rangeCount);
      for (auto& range : classDef->ranges_) {
        range.startGlyph = reader.ReadUInt16();
        range.endGlyph = reader.ReadUInt16();
        range.classValue = reader.ReadUInt16();
      }
    } else {
      throw NotSupportedException("ClassDef format " + std::to_string(classDef->format_) + " is not supported.");
    }
    return classDef;
  });
}

std::int32_t ClassDef::ClassOf(std::uint32_t glyph) const {
  if (format_ == 1) {
    // The lower bound is tested first because the subtraction is unsigned and would wrap. With
    // start 40 and three values, glyph 42 takes the last value and 43 falls to class 0.
    if (glyph < startGlyph_ || glyph - startGlyph_ >= classValues_.size()) return 0;
    return classValues_[glyph - startGlyph_];
  }
  for (const ClassRange& range : ranges_) {
    // Ranges are taken to ascend by start, so once one begins past the glyph no later one can hold
    // it.
    if (range.startGlyph > glyph) return 0;
    if (range.endGlyph >= glyph) return range.classValue;
  }
  return 0;
}

}  // namespace torvi::fonts
