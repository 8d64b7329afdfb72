/*
 * Builds layer fonts from sized fonts and produces glyph outlines as paths by one of two routes.
 * Resolve chooses the route: through the layer, glyph ids become text, GetOutlines draws each code
 * point and KeyByGlyph turns the code points back into glyph ids; through the file, FromFontFile
 * reads the shapes by id and scales them. Both routes give outlines at the font's size.
 */
#include "rendering/text/skia_text_font.h"

#include <exception>
#include <unordered_set>

#include "fonts/program/sfnt_font_file.h"
#include "foundation/text/code_points.h"
#include "imaging/geometry/matrix2d.h"
#include "platform/skia/sk_path_ops.h"
#include "rendering/elements/drawing_element.h"
#include "rendering/elements/glyph_outline.h"
#include "rendering/paint/sk_conversions.h"

namespace torvi::rendering {

namespace {

// Outline units per em of the font file's glyph shapes.
constexpr float kOutlineUnitsPerEm = 20480;

// Empty outside the code-point range.
std::u16string CodePointText(std::int32_t c) {
  return c < 0 || c > 0x10FFFF ? std::u16string() : CodePoints::ToString(c);
}

}  // namespace

sk::Font SkiaTextFont::CreateFont(const fonts::SizedFont& font, TypefaceCache& cache) {
  const fonts::FontProgram& program = font.Font();
  sk::Font result;
  // Emboldening a face that is already bold would thicken it twice, so all three conditions must
  // hold: bold requested, face not bold, weight not bold.
  result.SetEmbolden((font.Style() & fonts::kStyleBold) != 0 && (program.style & fonts::kStyleBold) == 0 &&
                     program.notBoldWeight);
  result.SetSize(font.Size());
  result.SetTypeface(cache.GetTypeface(font));
  return result;
}

std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> SkiaTextFont::GetOutlines(const fonts::SizedFont& font,
                                                                                       std::u16string_view text) {
  // This cache lasts for one call, so typeface lookups are not kept from one call to the next.
  TypefaceCache cache;
  const sk::Font layerFont = CreateFont(font, cache);
  std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> result;
  CodePointEnumerator walk{std::u16string(text)};
  while (walk.MoveNext()) {
    const std::int32_t c = walk.CurrentOrThrow();
    if (result.count(c)) continue;
    const std::u16string s = CodePointText(c);
    sk::Path path;
    // With no text to draw the path stays empty, but the code point still gets an entry below.
    if (!s.empty()) layerFont.GetTextPath(s, 0, 0, path);
    sk::Path simple;
    sk::Simplify(path, simple);
    result.emplace(c, PathConverter::FromSkPath(simple));
  }
  return result;
}

// Only a reference to the font is kept, so the font must outlive the builder; the ids are the
// builder's own.
TextOutlineBuilder::TextOutlineBuilder(const fonts::SizedFont& font, std::vector<std::int32_t> glyphIds)
    : font_(font), glyphIds_(std::move(glyphIds)) {}

std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> TextOutlineBuilder::Resolve() {
  const fonts::FontProgram& program = font_.Font();
  // The file's own outlines are TrueType outlines; CFF faces take the layer's.
  if (program.familyName == kLayerOutlineFamily || program.hasCff) {
    auto result = KeyByGlyph(SkiaTextFont::GetOutlines(font_, GlyphsToText()));
    // An empty result sends the Symbol family on to the font file, while a CFF face returns it as
    // it is.
    if (!result.empty()) return result;
    if (program.hasCff) return result;
  }
  return FromFontFile();
}

std::u16string TextOutlineBuilder::GlyphsToText() const {
  const fonts::CharToGlyphMap& map = font_.Font().charMap;
  std::u16string text;
  for (std::int32_t id : glyphIds_) {
    const fonts::GlyphRecord* glyph = map.GlyphById(id);
    const std::int32_t c = (glyph ? *glyph : map.GetDefaultGlyph()).GetFirstChar();
    // The count constructor is needed because appending the literal u"\0" would add nothing.
    text += c == 0 ? std::u16string(1, u'\0') : CodePointText(c);
  }
  return text;
}

std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> TextOutlineBuilder::KeyByGlyph(
    std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> byCodePoint) const {
  const fonts::CharToGlyphMap& map = font_.Font().charMap;
  std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> result;
  for (auto& [c, path] : byCodePoint) {
    const fonts::GlyphRecord* glyph = map.GetGlyph(c);
    // Code points come in ascending order and assignment overwrites, so when several map to one
    // glyph the path of the highest stays. Code points without a glyph fall under the default
    // glyph's id.
    result[(glyph ? *glyph : map.GetDefaultGlyph()).glyphId] = std::move(path);
  }
  return result;
}

std::vector<std::int32_t> TextOutlineBuilder::CollectGlyphIds(std::span<const std::vector<std::int32_t>> runs) {
  std::vector<std::int32_t> ids;
  ids.reserve(runs.size());
  // The set answers membership while the vector keeps the order: runs {5, 7} and {7, 3} give 5, 7,
  // 3.
  std::unordered_set<std::int32_t> seen;
  for (const auto& run : runs)
    for (std::int32_t id : run)
      if (seen.insert(id).second) ids.push_back(id);
  return ids;
}

std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> TextOutlineBuilder::FromFontFile() const {
  const auto shapes = fonts::SfntFontFile::ReadGlyphShapes(&font_.Font(), glyphIds_);
  const float scale = font_.Size() / kOutlineUnitsPerEm;
  const imaging::Matrix2D m(scale, 0, 0, scale, 0, 0);
  std::map<std::int32_t, std::unique_ptr<imaging::VectorPath>> result;
  for (std::int32_t id : glyphIds_) {
    const auto shape = shapes.find(id);
    // An id without a shape is left out of the result rather than given an empty path, and a
    // repeated id is converted once.
    if (shape == shapes.end() || result.count(id)) continue;
    std::unique_ptr<imaging::PathElement> element = imaging::ShapeToPathElement(shape->second, true);
    element->path->fillMode = 1;  // overlapping contours fill by the non-zero rule
    // At size 12 a coordinate of 20480, one em, becomes 12.
    if (scale != 1) element->path->Transform(&m);
    result.emplace(id, std::move(element->path));
  }
  return result;
}

}  // namespace torvi::rendering
