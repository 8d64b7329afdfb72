#pragma once
// The two glyph-set structures the layout lookups share: Coverage (glyph -> coverage
// index) and ClassDef (glyph -> class).

#include <cstdint>
#include <memory>
#include <vector>

#include "fonts/layout/layout_reader.h"

namespace torvi::fonts {

class Coverage {
 public:
  virtual ~Coverage() = default;
  // The coverage index of glyph, or -1 when the glyph is not covered.
  virtual std::int32_t IndexOf(std::uint32_t glyph) const = 0;

  // The Coverage at position; formats other than 1 and 2 are a NotSupportedException.
  static std::shared_ptr<const Coverage> Read(LayoutReader& reader, std::uint64_t position);
  // One Coverage per offset, each relative to base.
  static std::vector<std::shared_ptr<const Coverage>> ReadList(LayoutReader& reader, std::uint64_t base,
                                                               const std::vector<std::uint16_t>& offsets);
};

class CoverageFormat1 final : public Coverage {
 public:
  explicit CoverageFormat1(std::vector<std::uint16_t> glyphs) : glyphs_(std::move(glyphs)) {}
  std::int32_t IndexOf(std::uint32_t glyph) const override;
  const std::vector<std::uint16_t>& Glyphs() const { return glyphs_; }

 private:
  std::vector<std::uint16_t> glyphs_;  // sorted
};

class CoverageFormat2 final : public Coverage {
 public:
  CoverageFormat2(std::vector<std::uint16_t> startGlyphs, std::vector<std::uint16_t> endGlyphs,
                  std::vector<std::uint16_t> startCoverageIndices)
      : startGlyphs_(std::move(startGlyphs)),
        endGlyphs_(std::move(endGlyphs)),
        startCoverageIndices_(std::move(startCoverageIndices)) {}
  std::int32_t IndexOf(std::uint32_t glyph) const override;

 private:
  std::vector<std::uint16_t> startGlyphs_;
  std::vector<std::uint16_t> endGlyphs_;
  std::vector<std::uint16_t> startCoverageIndices_;
};

class ClassDef {
 public:
  struct ClassRange {
    std::uint16_t startGlyph;
    std::uint16_t endGlyph;
    std::uint16_t classValue;
  };

  // The ClassDef at position; formats other than 1 and 2 are a NotSupportedException.
  static std::shared_ptr<const ClassDef> Read(LayoutReader& reader, std::uint64_t position);

  // The class of glyph. A glyph the ClassDef does not list is in class 0, as
  // OpenType defines.
  std::int32_t ClassOf(std::uint32_t glyph) const;

  std::uint16_t Format() const { return format_; }

 private:
  std::uint16_t format_ = 1;
  std::uint16_t startGlyph_ = 0;            // format 1
  std::vector<std::uint16_t> classValues_;  // format 1
  std::vector<ClassRange> ranges_;          // format 2
};

}  // namespace torvi::fonts
