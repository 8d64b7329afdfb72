#pragma once
// Text runs in symbol fonts drawn as filled glyph outlines: the layer's typefaces do
// not map a symbol font's characters the way its runs use them, so each character's
// outline is read from the font file, kept as a path element for the life of the
// drawing surface, and placed along the baseline by the characters' advances.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fonts/metrics/sized_font.h"
#include "rendering/elements/drawing_element.h"
#include "rendering/elements/text_run_element.h"

namespace torvi::rendering {

class DrawingSurface;

class GlyphOutlineRenderer {
 public:
  // The run's font program: the sized font's, or what its TextRunFace names.
  static fonts::FontProgramPtr ProgramOf(const imaging::TextRunFont* font);

  // Fills the run's glyphs in its fill colour: a group at the run origin of one path
  // element per character that is not white space.
  void Draw(imaging::TextRunElement& run, DrawingSurface& surface);
  // The group Draw renders; null for a run without a font program.
  std::unique_ptr<imaging::GroupElement> BuildGroup(imaging::TextRunElement& run);
  // Reads and converts the outlines of the run's characters not yet cached.
  void EnsureOutlines(imaging::TextRunElement& run);
  // A copy of the cached outline scaled to the size; null when not cached.
  std::unique_ptr<imaging::PathElement> GetGlyphElement(const fonts::FontProgram& program, float size,
                                                        std::int32_t codePoint) const;
  // Outline units (20480 per em) to the font size.
  static void ScaleGlyph(imaging::PathElement& element, float size);
  static std::string Key(const fonts::FontProgram& program, std::int32_t codePoint);

  // Outlines converted so far (each is converted once).
  std::size_t ConvertedCount() const { return cache_.size(); }

 private:
  std::map<std::string, std::unique_ptr<imaging::PathElement>> cache_;
};

}  // namespace torvi::rendering
