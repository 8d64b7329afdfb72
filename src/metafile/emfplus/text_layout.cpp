#include "metafile/emfplus/text_layout.h"

#include "foundation/errors.h"
#include "foundation/text/code_points.h"
#include "imaging/geometry/matrix2d.h"
#include "metafile/emfplus/text_line_breaker.h"

namespace torvi::metafile {

namespace {

// The code point at index and its UTF-16 length.
std::pair<std::int32_t, std::int32_t> CodePointAt(std::u16string_view text, std::size_t index) {
  if (CodePoints::IsSurrogatePairAt(text, static_cast<std::int32_t>(index))) {
    return {CodePoints::FromSurrogates(text[index], text[index + 1]), 2};
  }
  return {text[index], 1};
}

std::unique_ptr<imaging::Matrix2D> Translation(double x, double y) {
  auto matrix = std::make_unique<imaging::Matrix2D>();
  matrix->Translate(static_cast<float>(x), static_cast<float>(y), imaging::Matrix2D::kAppend);
  return matrix;
}

}  // namespace

std::int32_t TextSegmenter::ClassOf(std::int32_t codePoint) {
  if (codePoint == u'\t' || codePoint == u' ') return kLayoutBlank;
  if (codePoint == u'\n' || codePoint == u'\r') return kLayoutLineBreak;
  if (UnicodeRanges::IsCjk(codePoint)) return kLayoutCjk;
  return kLayoutWord;
}

std::vector<TextSegment> TextSegmenter::Segment(std::u16string_view text) {
  std::vector<TextSegment> segments;
  for (std::size_t index = 0; index < text.size();) {
    const auto [codePoint, length] = CodePointAt(text, index);
    const std::int32_t kind = ClassOf(codePoint);
    if (segments.empty() || segments.back().kind != kind) {
      segments.push_back({static_cast<std::int32_t>(index), 0, kind});
    }
    segments.back().length += length;
    index += static_cast<std::size_t>(length);
  }
  return segments;
}

bool FontRunIterator::CanShow(const fonts::FontProgram& font, std::int32_t codePoint) {
  const fonts::GlyphRecord* glyph = font.charMap.GetGlyph(codePoint);
  if (glyph == nullptr) return false;
  return glyph->glyphId != font.charMap.GetDefaultGlyph().glyphId;
}

std::vector<FontRun> FontRunIterator::Split(const fonts::FontProgram& font, std::u16string_view segment) {
  std::vector<FontRun> runs;
  std::size_t start = 0;
  std::size_t index = 0;
  while (index < segment.size()) {
    const auto [codePoint, length] = CodePointAt(segment, index);
    if (CanShow(font, codePoint)) {
      index += static_cast<std::size_t>(length);
      continue;
    }
    if (index > start) runs.push_back({std::u16string(segment.substr(start, index - start)), false});
    runs.push_back({std::u16string(segment.substr(index, static_cast<std::size_t>(length))), true});
    index += static_cast<std::size_t>(length);
    start = index;
  }
  if (index > start) runs.push_back({std::u16string(segment.substr(start, index - start)), false});
  return runs;
}

std::shared_ptr<InlineItem> TextLayout::MakeItem(const TextLayoutContext& context, const FontRun& run,
                                                 std::int32_t kind) {
  std::shared_ptr<const fonts::SizedFont> font = context.Font();
  if (run.fallback && fallbacks_ != nullptr) {
    const std::int32_t codePoint = CodePointAt(run.text, 0).first;
    if (fonts::FontProgramPtr program = fallbacks_->GetFallbackFont(&font->Font(), codePoint, false)) {
      font = std::make_shared<fonts::SizedFont>(font->Size(), font->Style(), std::move(program), false, false, false);
    }
  }
  switch (kind) {
    case kLayoutWord:
    case kLayoutBlank:
    case kLayoutCjk: return std::make_shared<TextItem>(std::move(font), &context, kind, run.text);
    case kLayoutLineBreak: return std::make_shared<LineBreakItem>(std::move(font), &context);
    default: throw ArgumentOutOfRangeException("The text segment class is out of range.", "kind");
  }
}

LayoutItems TextLayout::BuildRuns(const TextLayoutContext& context) {
  LayoutItems runs;
  const std::u16string& text = context.Text();
  for (const TextSegment& segment : TextSegmenter::Segment(text)) {
    const std::u16string_view piece = std::u16string_view(text).substr(static_cast<std::size_t>(segment.start),
                                                                       static_cast<std::size_t>(segment.length));
    for (const FontRun& run : FontRunIterator::Split(context.Font()->Font(), piece)) {
      std::shared_ptr<InlineItem> item = MakeItem(context, run, segment.kind);
      const std::int32_t kind = item->Kind();
      const std::int32_t lastKind = runs.empty() ? -1 : runs.back()->Kind();
      const bool lastIsWord = lastKind == kLayoutWord || lastKind == kLayoutCjk;
      // Words gather word pieces (a CJK stretch starts a run of its own), blanks gather
      // blanks, and a line break always stands alone.
      const bool startNew = runs.empty() || lastKind == kLayoutLineBreak || (lastIsWord && kind != kLayoutWord) ||
                            (lastKind == kLayoutBlank && kind != kLayoutBlank);
      if (startNew) {
        switch (kind) {
          case kLayoutBlank: runs.push_back(std::make_shared<SpaceRun>()); break;
          case kLayoutLineBreak: runs.push_back(std::make_shared<LineBreakRun>()); break;
          case kLayoutWord:
          case kLayoutCjk: runs.push_back(std::make_shared<WordRun>(kind)); break;
          default: throw ArgumentOutOfRangeException("The layout item kind is out of range.", "kind");
        }
      }
      if (auto* layoutRun = dynamic_cast<LayoutRun*>(runs.back().get())) layoutRun->Add(std::move(item));
    }
  }
  return runs;
}

void TextLayout::Layout(const TextLayoutContext& context, BlockLayouter& layouter) {
  const double width = layouter.MaxWidth();
  const double leading = context.LeadingMargin();
  const double trailing = context.TrailingMargin();
  LineWidths widths(width - leading - trailing - context.FirstLineIndent(), width - leading - trailing);
  WrappingLineBreaker breaker;
  lines_ = breaker.NextLine(BuildRuns(context), widths);
  const LayoutFont unitSpacing(1.0);
  for (const auto& line : lines_) {
    layouter.PlaceLine(line, unitSpacing, leading, trailing, context.HorizontalAlignment());
  }
  layouter.AlignVertically(context.VerticalAlignment());
}

std::unique_ptr<imaging::GroupElement> TextLayout::BuildResult() const {
  auto root = std::make_unique<imaging::GroupElement>();
  auto paragraph = std::make_unique<imaging::GroupElement>();
  for (const auto& line : lines_) {
    if (!line->placed) continue;
    auto lineGroup = std::make_unique<imaging::GroupElement>();
    lineGroup->transform = Translation(line->left, line->baseline);
    for (const auto& run : line->TrimmedRuns()) {
      const auto* layoutRun = dynamic_cast<const LayoutRun*>(run.get());
      if (layoutRun == nullptr) continue;
      auto runGroup = std::make_unique<imaging::GroupElement>();
      runGroup->transform = Translation(run->x, 0);
      // Each item after those before it: the line breaker may have dropped the run's
      // first items, so the places they were added at no longer hold.
      double x = 0;
      for (const auto& item : layoutRun->Items()) {
        item->x = x;
        x += item->Width();
        if (auto element = item->BuildElement()) runGroup->AddChild(std::move(element));
      }
      lineGroup->AddChild(std::move(runGroup));
    }
    paragraph->AddChild(std::move(lineGroup));
  }
  root->AddChild(std::move(paragraph));
  return root;
}

}  // namespace torvi::metafile
