#pragma once
// Layer fonts for the program's sized fonts, and glyph outlines as paths: characters
// through the layer's typefaces, glyph ids through the font file's own outlines.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "fonts/metrics/sized_font.h"
#include "imaging/drawing/vector_path.h"
#include "platform/skia/sk_typeface.h"
#include "rendering/text/typeface_cache.h"

namespace torvi::rendering {

class SkiaTextFont {
 public:
  // A layer font at the sized font's size with its typeface from the cache; synthetic
  // bold when bold is asked of a face that is neither bold nor of a bold weight.
  static sk::Font CreateFont(const fonts::SizedFont& font, TypefaceCache& cache);
  // The outline of each distinct code point of the text, drawn at the origin (y down,
  // baseline at 0) at the font's size, its overlaps merged into non-overlapping
  // contours. A code point without a typeface gets an empty path.
  static std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> GetOutlines(const fonts::SizedFont& font,
                                                                                  std::u16string_view text);
};

// The outlines of a list of glyph ids of a sized font, by glyph id, at the font's size
// (y down, baseline at 0).
class TextOutlineBuilder {
 public:
  TextOutlineBuilder(const fonts::SizedFont& font, std::vector<std::int32_t> glyphIds);

  std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> Resolve();

  // Each glyph's first character (0 for none; the default glyph's for an id the font
  // does not have), concatenated.
  std::u16string GlyphsToText() const;
  // Outlines by code point, re-keyed by the glyph each code point maps to.
  std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> KeyByGlyph(
      std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> byCodePoint) const;
  // The glyph outlines read from the font file, scaled to the size.
  std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> FromFontFile() const;
  // The distinct glyph ids of all runs (each a list of glyph ids), in first-seen order.
  static std::vector<std::int32_t> CollectGlyphIds(std::span<const std::vector<std::int32_t>> runs);

  // Families whose outlines are taken from the layer's typeface rather than the file.
  static constexpr std::u16string_view kLayerOutlineFamily = u"Symbol";

 private:
  const fonts::SizedFont& font_;
  std::vector<std::int32_t> glyphIds_;
};

}  // namespace torvi::rendering
