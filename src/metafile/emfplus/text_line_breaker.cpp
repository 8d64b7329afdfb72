#include "metafile/emfplus/text_line_breaker.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/text/code_points.h"
#include "metafile/emfplus/text_layout_context.h"

namespace torvi::metafile {

namespace {
// How far a line may run past its width and still hold an item.
constexpr double kOverflowTolerance = 0.02;

std::shared_ptr<InlineItem> MakePiece(const InlineItem& item, std::u16string text) {
  return std::make_shared<TextItem>(item.Font(), item.Context(), item.Kind(), std::move(text));
}
}  // namespace

std::vector<std::shared_ptr<LayoutLine>> TextLineBreaker::NextLine(LayoutItems items, LineWidths& widths) {
  Reset(std::move(items));
  while (HasNext()) {
    available_ = widths.Next();
    if (!TakeLeading() && !TakeFitting()) TakeTrailing();
    EmitLine();
  }
  return std::move(lines_);
}

void TextLineBreaker::Reset(LayoutItems items) {
  lines_.clear();
  items_.clear();
  items_.reserve(items.size());
  pending_ = std::move(items);
  std::reverse(pending_.begin(), pending_.end());
  lineStart_ = 0;
  total_ = 0;
}

void TextLineBreaker::TakeNext() {
  items_.push_back(std::move(pending_.back()));
  pending_.pop_back();
}

bool TextLineBreaker::TakeFitting() {
  while (HasNext()) {
    if (Next()->Kind() == kLayoutLineBreak) {
      TakeNext();
      return true;
    }
    const double width = Next()->Width();
    if (Overflows(width)) return false;
    total_ += width;
    TakeNext();
  }
  return false;
}

void TextLineBreaker::TakeTrailing() {
  while (HasNext() && Next()->Kind() == kLayoutBlank) {
    total_ += Next()->Width();
    TakeNext();
  }
}

void TextLineBreaker::EmitLine() {
  const std::span<const std::shared_ptr<LayoutItem>> slice(items_.data() + lineStart_, items_.size() - lineStart_);
  lines_.push_back(std::make_shared<LayoutLine>(slice));
  lineStart_ = items_.size();
  total_ = 0;
}

bool WrappingLineBreaker::TakeLeading() {
  if (Next()->Kind() == kLayoutLineBreak) {
    total_ += Next()->Width();
    TakeNext();
    return true;
  }
  if (Next()->Width() > available_) SplitItem(available_);
  total_ += Next()->Width();
  TakeNext();
  return false;
}

void WrappingLineBreaker::TakeTrailing() {
  if (total_ <= available_) TextLineBreaker::TakeTrailing();
}

bool WrappingLineBreaker::Overflows(double width) const { return width + total_ > available_ + kOverflowTolerance; }

void WrappingLineBreaker::SplitItem(double x) {
  const std::shared_ptr<LayoutItem>& item = Next();
  if (item->Kind() != kLayoutWord) return;
  auto* run = dynamic_cast<WordRun*>(item.get());
  if (run == nullptr) throw InvalidCastException("A word item is not a word run.");
  if (!(run->Width() > x)) return;

  // The first part takes the pieces that fit and the head of the one that does not; the
  // run itself keeps the rest, so each piece of a long word is moved once.
  auto first = std::make_shared<WordRun>();
  const auto pieces = run->Items();
  double sum = 0;
  std::size_t used = 0;  // pieces the first part takes, whole or in part
  std::shared_ptr<InlineItem> tail;
  for (const auto& piece : pieces) {
    ++used;
    if (x >= piece->Width() + sum) {
      first->Add(piece);
      sum += piece->Width();
      continue;
    }
    auto [head, rest] = SplitPiece(*piece, x - sum);
    first->Add(std::move(head));
    tail = std::move(rest);
    break;
  }
  if (used == pieces.size() && tail == nullptr) return;
  run->DropFront(used, std::move(tail));
  PutNext(std::move(first));
}

std::pair<std::shared_ptr<InlineItem>, std::shared_ptr<InlineItem>> WrappingLineBreaker::SplitPiece(
    const InlineItem& item, double x) {
  if (item.Kind() == kLayoutBlank) return {MakePiece(item, std::u16string(item.Text())), nullptr};
  const std::u16string_view text = item.Text();
  if (text.empty()) return {MakePiece(item, {}), nullptr};
  // The ends of the first code points, found only as far as the search below reaches.
  std::vector<std::size_t> ends;
  const auto reach = [&](std::size_t count) {
    while (ends.size() < count) {
      const std::size_t from = ends.empty() ? 0 : ends.back();
      if (from >= text.size()) return false;
      ends.push_back(from + (CodePoints::IsSurrogatePairAt(text, static_cast<std::int32_t>(from)) ? 2 : 1));
    }
    return true;
  };
  // Widths of growing prefixes never shrink (no kerning is measured), so the longest
  // prefix that fits is found by doubling and then halving: the prefixes measured and the
  // boundaries found stay within twice the part that fits, so a long word costs about
  // its length over all its lines instead of its length on every line.
  const auto fits = [&](std::size_t count) {
    return x >= item.Context()->Scale().ScaledWidth(*item.Font(), text.substr(0, ends[count - 1]));
  };
  reach(1);
  std::size_t low = 1;  // the first part always holds one code point
  std::size_t high = 1;
  if (fits(1)) {
    // fits(low) holds; find a high that does not fit, or the whole text.
    high = 2;
    while (reach(high) && fits(high)) {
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
  auto head = MakePiece(item, std::u16string(text.substr(0, headEnd)));
  if (headEnd == text.size()) return {head, nullptr};
  // Advances add up, so the rest is what the head leaves of the whole; measuring it
  // afresh, or copying its text, would cost the whole rest again on every line.
  const double restWidth = std::max(0.0, item.Width() - head->Width());
  return {head, std::make_shared<TextItem>(item, headEnd, restWidth)};
}

}  // namespace torvi::metafile
