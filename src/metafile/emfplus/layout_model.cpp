#include "metafile/emfplus/layout_model.h"

#include <algorithm>

#include "foundation/errors.h"
#include "imaging/drawing/pen.h"
#include "imaging/drawing/vector_path.h"
#include "metafile/emfplus/text_layout_context.h"
#include "rendering/elements/text_run_element.h"

namespace torvi::metafile {

namespace {
// What a line break measures as, at its font and size.
constexpr std::u16string_view kLineBreakMeasure = u" ";
// The underline: its offset below the baseline and its thickness, in font sizes.
constexpr double kUnderlineOffset = 0.108;
constexpr double kUnderlineThickness = 0.067;
}  // namespace

void LayoutMetrics::Merge(const LayoutMetrics& other) {
  ascent = std::max(ascent, other.ascent);
  descent = std::max(descent, other.descent);
  lineSpacing = std::max(lineSpacing, other.lineSpacing);
}

LayoutMetrics LayoutMetrics::Of(const fonts::SizedFont& font) {
  const auto& metrics = font.GetNativeFont();
  return {metrics.Ascent(), metrics.Descent(), metrics.LineSpacing()};
}

LayoutMetrics LayoutFont::GetLineMetrics(const LayoutMetrics& source) const {
  return {source.ascent * factor_, source.descent * factor_, source.lineSpacing * factor_};
}

InlineItem::InlineItem(std::shared_ptr<const fonts::SizedFont> font, const TextLayoutContext* context,
                       std::int32_t kind, std::u16string text, double width)
    : font_(std::move(font)),
      context_(context),
      kind_(kind),
      text_(std::make_shared<const std::u16string>(std::move(text))),
      width_(width) {
  if (font_ == nullptr) throw ArgumentNullException("The font is missing.", "font");
}

InlineItem::InlineItem(const InlineItem& whole, std::size_t start, double width)
    : font_(whole.font_),
      context_(whole.context_),
      kind_(whole.kind_),
      text_(whole.text_),
      start_(std::min(whole.start_ + start, whole.text_->size())),
      width_(width) {}

TextItem::TextItem(std::shared_ptr<const fonts::SizedFont> font, const TextLayoutContext* context, std::int32_t kind,
                   std::u16string text)
    : InlineItem(font, context, kind, text, context->Scale().ScaledWidth(*font, text)) {}

std::unique_ptr<imaging::DrawingElement> TextItem::BuildElement() const {
  auto group = std::make_unique<imaging::GroupElement>();
  const imaging::ColorRef color = Context()->TextColor();
  auto run = std::make_unique<imaging::TextRunElement>(Font()->WithSize(Font()->Size()), color,
                                                       imaging::ArgbColor::TransparentWhite(),
                                                       PointF{static_cast<float>(x), 0.0f}, std::u16string(Text()), 0);
  run->measured = SizeF{static_cast<float>(Width()), Font()->GetNativeFont().Ascent()};
  run->characterSpacing = static_cast<float>(Context()->Scale().SpacingPerChar(*this));
  group->AddChild(std::move(run));
  if (Context()->Underline()) {
    const float size = Font()->Size();
    const float y = static_cast<float>(kUnderlineOffset * size);
    auto line = std::make_unique<imaging::PathElement>(
        imaging::VectorPath::FromPoints(PointF{static_cast<float>(x), y}, PointF{static_cast<float>(x + Width()), y}));
    line->pen = std::make_shared<imaging::Pen>(std::make_shared<imaging::SolidBrush>(color),
                                               static_cast<float>(kUnderlineThickness * size));
    group->AddChild(std::move(line));
  }
  return group;
}

LineBreakItem::LineBreakItem(std::shared_ptr<const fonts::SizedFont> font, const TextLayoutContext* context)
    : InlineItem(font, context, kLayoutLineBreak, u"\n",
                 static_cast<double>(font->Font().MeasureText(kLineBreakMeasure, font->Size(), false, 0, false))) {}

void LayoutRun::Add(std::shared_ptr<InlineItem> item) {
  item->x = width_;
  width_ += item->Width();
  metrics_.Merge(item->Metrics());
  items_.push_back(std::move(item));
  displayWidth = width_;
}

void LayoutRun::DropFront(std::size_t count, std::shared_ptr<InlineItem> front) {
  count = std::min(count, items_.size() - first_);
  if (trailingMetrics_.empty()) {
    trailingMetrics_.resize(items_.size() + 1);
    for (std::size_t i = items_.size(); i-- > 0;) {
      trailingMetrics_[i] = trailingMetrics_[i + 1];
      trailingMetrics_[i].Merge(items_[i]->Metrics());
    }
  }
  for (std::size_t i = 0; i < count; ++i) width_ -= items_[first_ + i]->Width();
  first_ += count;
  // The front is a piece of the last item dropped: same font, so the same metrics.
  if (front && count > 0) {
    width_ += front->Width();
    items_[--first_] = std::move(front);
  }
  width_ = std::max(0.0, width_);
  metrics_ = trailingMetrics_[first_];
}

double LineWidths::Next() {
  if (firstUnused_) {
    firstUnused_ = false;
    return first_;
  }
  return other_;
}

LayoutLine::LayoutLine(std::span<const std::shared_ptr<LayoutItem>> runs) : runs_(runs.begin(), runs.end()) {
  // Words and CJK stretches stay; blanks and breaks at either end go.
  const auto isEdge = [](const std::shared_ptr<LayoutItem>& run) {
    return run->Kind() == kLayoutBlank || run->Kind() == kLayoutLineBreak;
  };
  auto first = std::find_if_not(runs_.begin(), runs_.end(), isEdge);
  auto last = std::find_if_not(runs_.rbegin(), std::make_reverse_iterator(first), isEdge).base();
  trimmed_.assign(first, last);
  for (const auto& run : trimmed_) {
    switch (run->Kind()) {
      case kLayoutWord:
      case kLayoutCjk: wordWidth_ += run->Width(); break;
      case kLayoutBlank: blankWidth_ += run->Width(); break;
      case kLayoutLineBreak: break;
      default: throw ArgumentOutOfRangeException("The layout run kind is out of range.", "kind");
    }
  }
  for (const auto& run : runs_) metrics_.Merge(run->Metrics());
}

void LayoutLine::PlaceFrom(double x) {
  for (const auto& run : trimmed_) {
    run->x = x;
    if (auto* layoutRun = dynamic_cast<LayoutRun*>(run.get())) {
      layoutRun->displayWidth = layoutRun->Width();
      x += layoutRun->displayWidth;
    }
  }
}

void LayoutLine::Align(std::int32_t alignment, double lineLeft, double right) {
  left = lineLeft;
  const double free = right - lineLeft - (blankWidth_ + wordWidth_);
  switch (alignment) {
    case 0: PlaceFrom(0); break;
    case 1: PlaceFrom(free / 2); break;
    case 2: PlaceFrom(free); break;
    case 3: {
      const double width = right - lineLeft;
      double x = 0;
      for (const auto& run : trimmed_) {
        run->x = x;
        auto* layoutRun = dynamic_cast<LayoutRun*>(run.get());
        if (layoutRun == nullptr) continue;
        layoutRun->displayWidth = run->Kind() == kLayoutBlank && blankWidth_ > 0
                                      ? (width - wordWidth_) / blankWidth_ * layoutRun->Width()
                                      : layoutRun->Width();
        x += layoutRun->displayWidth;
      }
      break;
    }
    default: throw ArgumentOutOfRangeException("The line alignment is out of range.", "alignment");
  }
}

void LayoutBlock::AddLine(std::shared_ptr<LayoutLine> line, const LayoutFont& spacing) {
  const LayoutMetrics metrics = spacing.GetLineMetrics(line->Metrics());
  line->baseline = top + runningHeight + metrics.ascent;
  runningHeight += metrics.lineSpacing;
  lines.push_back(std::move(line));
}

void LayoutBlock::MoveTo(double newTop) {
  const double delta = newTop - top;
  for (const auto& line : lines) line->baseline += delta;
  top = newTop;
}

}  // namespace torvi::metafile
