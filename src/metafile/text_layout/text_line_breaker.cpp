#include "metafile/text_layout/text_line_breaker.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/text/code_points.h"
#include "metafile/text_layout/text_layout_context.h"

namespace torvi::metafile {

namespace {
// How far a line may run past its width and still hold an item.
constexpr double kOverflowTolerance = 0.02;

std::int32_t Count(const LayoutItems& items) { return static_cast<std::int32_t>(items.size()); }

std::shared_ptr<InlineItem> MakePiece(const InlineItem& item, std::u16string text) {
  return std::make_shared<TextItem>(item.Font(), item.Context(), item.Kind(), std::move(text));
}
}  // namespace

std::vector<std::shared_ptr<LayoutLine>> TextLineBreaker::NextLine(LayoutItems items, LineWidths& widths) {
  Reset(std::move(items));
  while (index_ < Count(items_)) {
    available_ = widths.Next();
    if (!TakeLeading() && !TakeFitting()) TakeTrailing();
    EmitLine();
  }
  return std::move(lines_);
}

void TextLineBreaker::Reset(LayoutItems items) {
  lines_.clear();
  items_ = std::move(items);
  index_ = 0;
  lineStart_ = 0;
  total_ = 0;
}

bool TextLineBreaker::TakeLeading() {
  while (index_ < Count(items_)) {
    const auto& item = items_[static_cast<std::size_t>(index_)];
    total_ += item->Width();
    ++index_;
    if (item->Kind() == kLayoutLineBreak) return true;
    if (item->Kind() != kLayoutBlank) return false;
  }
  return false;
}

bool TextLineBreaker::TakeFitting() {
  while (index_ < Count(items_)) {
    const auto& item = items_[static_cast<std::size_t>(index_)];
    if (item->Kind() == kLayoutLineBreak) {
      ++index_;
      return true;
    }
    const double width = item->Width();
    if (Overflows(width)) return false;
    total_ += width;
    ++index_;
  }
  return false;
}

void TextLineBreaker::TakeTrailing() {
  while (index_ < Count(items_) && items_[static_cast<std::size_t>(index_)]->Kind() == kLayoutBlank) {
    total_ += items_[static_cast<std::size_t>(index_)]->Width();
    ++index_;
  }
}

bool TextLineBreaker::Overflows(double width) const { return width + total_ > available_; }

void TextLineBreaker::EmitLine() {
  const std::int32_t count = index_ < lineStart_ ? 0 : index_ - lineStart_;
  const std::span<const std::shared_ptr<LayoutItem>> slice(items_.data() + lineStart_, static_cast<std::size_t>(count));
  lines_.push_back(std::make_shared<LayoutLine>(slice));
  lineStart_ = index_;
  total_ = 0;
}

bool WrappingLineBreaker::TakeLeading() {
  const auto& item = items_[static_cast<std::size_t>(index_)];
  if (item->Kind() == kLayoutLineBreak) {
    total_ += item->Width();
    ++index_;
    return true;
  }
  if (item->Width() > available_) SplitItem(available_);
  total_ += items_[static_cast<std::size_t>(index_)]->Width();
  ++index_;
  return false;
}

void WrappingLineBreaker::TakeTrailing() {
  if (total_ <= available_) TextLineBreaker::TakeTrailing();
}

bool WrappingLineBreaker::Overflows(double width) const { return width + total_ > available_ + kOverflowTolerance; }

void WrappingLineBreaker::SplitItem(double x) {
  const auto& item = items_[static_cast<std::size_t>(index_)];
  if (item->Kind() != kLayoutWord) return;
  auto* run = dynamic_cast<WordRun*>(item.get());
  if (run == nullptr) throw InvalidCastException("A word item is not a word run.");
  if (!(run->Width() > x)) return;

  auto first = std::make_shared<WordRun>();
  auto rest = std::make_shared<WordRun>();
  double sum = 0;
  bool split = false;
  for (const auto& piece : run->Items()) {
    if (split) {
      rest->Add(piece);
    } else if (x >= piece->Width() + sum) {
      first->Add(piece);
      sum += piece->Width();
    } else {
      auto [head, tail] = SplitPiece(*piece, x - sum);
      first->Add(head);
      if (tail != nullptr) rest->Add(tail);
      split = true;
    }
  }
  if (rest->Items().empty()) return;
  items_[static_cast<std::size_t>(index_)] = first;
  items_.insert(items_.begin() + index_ + 1, rest);
}

std::pair<std::shared_ptr<InlineItem>, std::shared_ptr<InlineItem>> WrappingLineBreaker::SplitPiece(
    const InlineItem& item, double x) {
  if (item.Kind() == kLayoutBlank)
    return {std::make_shared<TextItem>(item.Font(), item.Context(), item.Kind(), item.Text()), nullptr};
  // The code-point boundaries of the text.
  const std::u16string& text = item.Text();
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < text.size();) {
    i += CodePoints::IsSurrogatePairAt(text, static_cast<std::int32_t>(i)) ? 2 : 1;
    ends.push_back(i);
  }
  if (ends.empty()) return {MakePiece(item, text), nullptr};
  // Widths of growing prefixes never shrink (no kerning is measured), so the longest
  // prefix that fits is found by doubling and then halving: the prefixes measured stay
  // within twice the part that fits, so a long word costs about its length per line
  // instead of its length per code point.
  const auto fits = [&](std::size_t count) {
    return x >= item.Context()->Scale().ScaledWidth(*item.Font(), std::u16string_view(text).substr(0, ends[count - 1]));
  };
  std::size_t low = 1;  // the first part always holds one code point
  std::size_t high = 1;
  if (fits(1)) {
    // fits(low) holds; find a high that does not fit, or the whole text.
    high = 2;
    while (high <= ends.size() && fits(high)) {
      low = high;
      high *= 2;
    }
    high = std::min(high - 1, ends.size());  // the answer lies in [low, high]
    while (low < high) {
      const std::size_t middle = low + (high - low + 1) / 2;
      if (fits(middle)) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
  }
  const std::size_t headEnd = ends[low - 1];
  auto head = MakePiece(item, text.substr(0, headEnd));
  if (headEnd == text.size()) return {head, nullptr};
  // Advances add up, so the rest is what the head leaves of the whole; measuring it
  // afresh would cost the whole rest again on every line of a long word.
  const double restWidth = std::max(0.0, item.Width() - head->Width());
  return {head, std::make_shared<TextItem>(item.Font(), item.Context(), item.Kind(), text.substr(headEnd), restWidth)};
}

}  // namespace torvi::metafile
