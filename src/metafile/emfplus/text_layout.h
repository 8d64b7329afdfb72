#pragma once
// Lays out one string: cuts it into stretches of words, blanks, line breaks and CJK
// text, gives characters the font cannot show a fallback font, groups the pieces into
// runs, breaks the runs into lines, places the lines with a BlockLayouter and builds
// the drawing: a group per line (at its left edge and baseline), a group per run, and
// a text run per piece.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/lookup/script_fallback_fonts.h"
#include "metafile/emfplus/block_layouter.h"
#include "metafile/emfplus/layout_model.h"
#include "metafile/emfplus/text_layout_context.h"

namespace torvi::metafile {

// Stretch classes: 1 tab and space, 2 line feed and carriage return, 3 CJK, 0 the rest.
struct TextSegment {
  std::int32_t start = 0;   // UTF-16 index
  std::int32_t length = 0;  // UTF-16 units
  std::int32_t kind = 0;
};

struct TextSegmenter {
  // Maximal stretches of one class; a surrogate pair is one code point.
  static std::vector<TextSegment> Segment(std::u16string_view text);
  static std::int32_t ClassOf(std::int32_t codePoint);
};

struct FontRun {
  std::u16string text;
  bool fallback = false;  // the font cannot show its (one) code point
};

struct FontRunIterator {
  // Whether the font maps the code point to a glyph other than its missing glyph.
  static bool CanShow(const fonts::FontProgram& font, std::int32_t codePoint);
  // The segment cut where the font stops being able to show it: stretches the font
  // shows, and single code points it cannot, in order.
  static std::vector<FontRun> Split(const fonts::FontProgram& font, std::u16string_view segment);
};

class TextLayout {
 public:
  // fallbacks may be null: then every character stays on the string's font.
  explicit TextLayout(fonts::ScriptFallbackFonts* fallbacks) : fallbacks_(fallbacks) {}

  // Lays out the context's text into the layouter's block, then aligns the block.
  void Layout(const TextLayoutContext& context, BlockLayouter& layouter);
  // The drawing of the placed lines.
  std::unique_ptr<imaging::GroupElement> BuildResult() const;

  // The runs of a text, in order (the layout's first step).
  LayoutItems BuildRuns(const TextLayoutContext& context);
  const std::vector<std::shared_ptr<LayoutLine>>& Lines() const { return lines_; }

 private:
  std::shared_ptr<InlineItem> MakeItem(const TextLayoutContext& context, const FontRun& run, std::int32_t kind);

  fonts::ScriptFallbackFonts* fallbacks_;
  std::vector<std::shared_ptr<LayoutLine>> lines_;
};

}  // namespace torvi::metafile
