// Metafile text output of the element drawing target. One text record becomes one
// group: an outer group with the record's clip, holding a group in text space (the text
// matrix) with the background box and the text runs. Text is not shaped here:
// left-to-right text is placed at the record's (or the measured) advances, one run for
// each stretch of code points drawn from one font, which carries each code point's
// place; Hebrew or Arabic text goes out as one run for the drawing model to shape.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/metrics/sized_font.h"
#include "foundation/errors.h"
#include "foundation/text/char_properties.h"
#include "foundation/text/code_points.h"
#include "imaging/drawing/brush.h"
#include "metafile/gdi/gdi_codes.h"
#include "metafile/target/skia_drawing_target.h"
#include "rendering/elements/text_run_element.h"

namespace torvi::metafile {

using imaging::ArgbColor;
using imaging::GroupElement;
using imaging::Matrix2D;
using imaging::PathElement;
using imaging::TextRunElement;
using imaging::VectorPath;

namespace {

// A scale this close to zero is a record that left the field empty.
constexpr float kSmallestScale = 1e-45f;
// What a control character is drawn as: one code point, so the advances stay aligned.
constexpr char16_t kControlReplacement = u' ';
// Asked in order for a code point the selected font has no glyph for.
const std::u16string& FallbackFamily(int which) {
  static const std::u16string families[2] = {u"Segoe UI Symbol", u"Lucida Sans Unicode"};
  return families[which];
}

// Code points from U+0101 on are looked up in the font; below, every font is taken
// to show them.
constexpr std::int32_t kFirstCheckedCodePoint = 257;

// One code point of the cleaned text: its value and its UTF-16 units.
struct CodePointPiece {
  std::int32_t code;
  std::u16string units;
};

float NormalScale(float scale) {
  // Non-finite scales come only from damaged records; they would poison every matrix.
  if (!std::isfinite(scale) || std::fabs(scale) < kSmallestScale) return 1.0f;
  return scale;
}

bool IsControl(std::int32_t code) { return code < 32 || (code >= 128 && code < 160); }

// The text code point by code point (a surrogate pair is one, an unpaired surrogate one
// of its own), with C0 and C1 control characters replaced.
std::vector<CodePointPiece> CleanText(std::u16string_view text) {
  std::vector<CodePointPiece> pieces;
  pieces.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto index = static_cast<std::int32_t>(i);
    const bool pair = CodePoints::IsSurrogatePairAt(text, index);
    const std::int32_t code = pair ? CodePoints::ConvertAt(text, index) : text[i];
    if (IsControl(code)) {
      pieces.push_back({kControlReplacement, std::u16string(1, kControlReplacement)});
    } else {
      pieces.push_back({code, std::u16string(text.substr(i, pair ? 2 : 1))});
    }
    i += pair ? 2 : 1;
  }
  return pieces;
}

std::u16string JoinPieces(const std::vector<CodePointPiece>& pieces) {
  std::u16string text;
  for (const CodePointPiece& piece : pieces) text += piece.units;
  return text;
}

// One (width, 0) per code point, each measured alone.
PointList MeasureAdvances(DeviceContext& dc, const std::vector<CodePointPiece>& pieces) {
  PointList advances(static_cast<std::int32_t>(pieces.size()));
  for (const CodePointPiece& piece : pieces) advances.Add(dc.MeasureText(piece.units).width, 0);
  return advances;
}

PointF SumAdvances(const PointList& advances) {
  PointF sum{};
  for (const PointF& advance : advances.Items()) {
    sum.x += advance.x;
    sum.y += advance.y;
  }
  return sum;
}

SizeF TextBlockSize(PointF sum, float fontHeight) { return {sum.x, fontHeight + sum.y}; }

// The opaque-mode box behind the text: from one ascent above the baseline, the block's
// width and height.
void AddTextBackground(DeviceContext& dc, GroupElement& group, SizeF block, float ascent) {
  const imaging::ColorRef background = dc.GetBackgroundColor();
  if ((background->Value() >> 24) == 0) return;
  auto box = std::make_unique<PathElement>(VectorPath::FromRectangle(0, -ascent, block.width, block.height));
  box->brush = std::make_shared<imaging::SolidBrush>(background);
  group.AddChild(std::move(box));
}

bool HasGlyph(const fonts::SizedFont& font, std::int32_t code) { return font.Font().charMap.GetGlyph(code) != nullptr; }

// Which font draws each code point of a record: the run font, or for a code point it
// has no glyph for, the first fallback family when it can show the code point, else the
// second; the run font when neither is there. The families are asked for once per
// record, not once per code point.
class RunFonts {
 public:
  static constexpr int kRunFont = 0;

  explicit RunFonts(DeviceContext& dc) : dc_(dc), runFont_(dc.CreateRunFont()) {}

  // kRunFont, or 1 + the index of the fallback family.
  int Choose(std::int32_t code) {
    if (!Lacks(code) || !dc_.FontSource()) return kRunFont;
    const ResolvedFontRef& first = Family(0);
    if (first && first->program && first->program->CanRender(code)) return 1;
    const ResolvedFontRef& second = Family(1);
    return second && second->program ? 2 : kRunFont;
  }

  // Whether the run font has no glyph for a code point that needs one.
  bool Lacks(std::int32_t code) const {
    return runFont_ && code >= kFirstCheckedCodePoint && !HasGlyph(*runFont_, code);
  }

  std::unique_ptr<fonts::SizedFont> Make(int choice) {
    if (choice == kRunFont) return dc_.CreateRunFont();
    return std::make_unique<fonts::SizedFont>(runFont_->Size(), runFont_->Style(), Family(choice - 1)->program, false,
                                              false, false);
  }

 private:
  const ResolvedFontRef& Family(int which) {
    auto& found = families_[which];
    if (!found) found = dc_.FontSource()->FindFont(FallbackFamily(which), runFont_->Style());
    return *found;
  }

  DeviceContext& dc_;
  std::unique_ptr<fonts::SizedFont> runFont_;
  std::optional<ResolvedFontRef> families_[2];
};

bool IsRightToLeft(std::u16string_view text) {
  for (const char16_t unit : text) {
    if (UnicodeRanges::IsHebrew(unit) || UnicodeRanges::IsArabic(unit)) return true;
  }
  return false;
}

std::unique_ptr<TextRunElement> MakeRun(DeviceContext& dc, std::unique_ptr<fonts::SizedFont> font,
                                        std::u16string text) {
  const bool underline = font && (font->Style() & imaging::kFontUnderline) != 0;
  auto run = std::make_unique<TextRunElement>(std::move(font), dc.TextColor, ArgbColor::Make(0), PointF{0, 0},
                                              std::move(text), 0);
  // Strikeout follows the font's style bit by itself; underline is asked for here.
  if (underline) run->underlineStyle = 1;
  return run;
}

void AddTextRuns(DeviceContext& dc, GroupElement& group, const std::vector<CodePointPiece>& pieces,
                 const PointList& advances, std::int32_t graphicsMode, float xScale, float yScale) {
  bool blank = true;
  for (const CodePointPiece& piece : pieces) blank = blank && CharProperties::IsWhiteSpace(piece.code);
  if (blank) return;

  const std::u16string text = JoinPieces(pieces);
  if (IsRightToLeft(text)) {
    // One run, in the font the first code point the run font lacks picks.
    RunFonts fonts(dc);
    int choice = RunFonts::kRunFont;
    for (const CodePointPiece& piece : pieces) {
      if (fonts.Lacks(piece.code)) {
        choice = fonts.Choose(piece.code);
        break;
      }
    }
    if (advances.Count() == 0) throw IndexOutOfRangeException("The text has no advances.");
    auto run = MakeRun(dc, fonts.Make(choice), text);
    run->transform = dc.GlyphTransform({0, 0}, graphicsMode, xScale, yScale);
    group.AddChild(std::move(run));
    return;
  }

  // The advances come from the record: a list shorter than the text ends it.
  if (pieces.size() > static_cast<std::size_t>(advances.Count())) {
    throw ArgumentOutOfRangeException("The text has more characters than advances.", "advances");
  }
  RunFonts fonts(dc);
  std::vector<int> choices;
  choices.reserve(pieces.size());
  for (const CodePointPiece& piece : pieces) choices.push_back(fonts.Choose(piece.code));
  // A run places its code points in its own glyph space, so that space must map back;
  // where it cannot, each code point is a run at its own pen position.
  const std::unique_ptr<Matrix2D> glyphSpace = dc.GlyphTransform({0, 0}, graphicsMode, xScale, yScale);
  const double determinant = glyphSpace->Determinant();
  const std::unique_ptr<Matrix2D> toGlyph =
      determinant != 0 && std::isfinite(determinant) ? glyphSpace->Invert() : nullptr;

  PointF pen{};
  for (std::size_t first = 0; first < pieces.size();) {
    const PointF start = pen;
    std::u16string runText;
    std::vector<PointF> positions;
    std::size_t next = first;
    do {
      runText += pieces[next].units;
      if (toGlyph) positions.push_back(toGlyph->TransformPoint({pen.x - start.x, pen.y - start.y}));
      const PointF advance = advances[static_cast<std::int32_t>(next)];
      pen.x += advance.x;
      pen.y += advance.y;
      ++next;
    } while (toGlyph && next < pieces.size() && choices[next] == choices[first]);
    auto run = MakeRun(dc, fonts.Make(choices[first]), std::move(runText));
    run->transform = dc.GlyphTransform(start, graphicsMode, xScale, yScale);
    if (positions.size() > 1) {
      run->positions = std::move(positions);
      // The run reaches as far as its advances, as its decoration lines do.
      run->measured.width = toGlyph->TransformPoint({pen.x - start.x, pen.y - start.y}).x;
    }
    group.AddChild(std::move(run));
    first = next;
  }
}

}  // namespace

void SkiaDrawingTarget::DrawText(PointF reference, const std::u16string& text, const PointList* advances,
                                 std::int32_t graphicsMode, float xScale, float yScale, const VectorPath* clip) {
  PlaybackContext& context = Context();
  DeviceContext& dc = context.GetDeviceContext();
  xScale = NormalScale(xScale);
  yScale = NormalScale(yScale);

  const std::vector<CodePointPiece> pieces = CleanText(text);
  PointList measured;
  if (!advances) {
    measured = MeasureAdvances(dc, pieces);
    advances = &measured;
  }
  const PointF sum = SumAdvances(*advances);
  const DeviceContext::TextMetrics metrics = dc.GetTextMetrics();
  const SizeF block = TextBlockSize(sum, metrics.height);

  if ((dc.TextAlign & kTaUpdateCp) != 0) {
    reference = dc.CurrentPosition;
    dc.CurrentPosition = {dc.CurrentPosition.x + sum.x, dc.CurrentPosition.y + sum.y};
  }

  auto outer = std::make_unique<GroupElement>();
  if (clip) {
    outer->clip = clip->Clone();
    const auto page = dc.GetPageTransform().GetTransform();
    outer->clip->Transform(page.get());
  }
  auto inner = std::make_unique<GroupElement>();
  inner->transform = dc.TextTransform(reference, block, graphicsMode, xScale, yScale);
  AddTextBackground(dc, *inner, block, metrics.ascent);
  AddTextRuns(dc, *inner, pieces, *advances, graphicsMode, xScale, yScale);
  outer->AddChild(std::move(inner));
  context.AddGroup(std::move(outer));
}

}  // namespace torvi::metafile
