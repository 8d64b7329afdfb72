#pragma once
// The pieces a laid-out string is made of. Items are the measured pieces of text (a
// word, a stretch of blanks, a line break, a CJK stretch); runs group items of one
// kind and are what the line breaker moves between lines; a line is a stretch of runs
// with its trimmed width and metrics; a block stacks lines downwards.
//
// Positions are in the playback's pixels, double precision.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/metrics/sized_font.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::metafile {

class TextLayoutContext;

// Item and run kinds.
enum LayoutKind : std::int32_t { kLayoutWord = 0, kLayoutBlank = 1, kLayoutLineBreak = 2, kLayoutCjk = 3 };

struct LayoutMetrics {
  double ascent = 0;
  double descent = 0;
  double lineSpacing = 0;

  double Height() const { return ascent + descent; }
  // Keeps the larger of each value.
  void Merge(const LayoutMetrics& other);
  // The ascent, descent and line spacing of a sized font's line metrics.
  static LayoutMetrics Of(const fonts::SizedFont& font);
};

// A line-spacing factor: the metrics of a line as the block counts them.
class LayoutFont {
 public:
  explicit LayoutFont(double factor) : factor_(factor) {}
  LayoutMetrics GetLineMetrics(const LayoutMetrics& source) const;
  double Factor() const { return factor_; }

 private:
  double factor_;
};

// A measured piece of text inside a run.
class InlineItem {
 public:
  InlineItem(std::shared_ptr<const fonts::SizedFont> font, const TextLayoutContext* context, std::int32_t kind,
             std::u16string text, double width);
  // The item's text from start on, sharing its characters rather than copying them: a
  // long word split line by line costs its length once.
  InlineItem(const InlineItem& whole, std::size_t start, double width);
  virtual ~InlineItem() = default;

  double Width() const { return width_; }
  std::int32_t Kind() const { return kind_; }
  std::u16string_view Text() const { return std::u16string_view(*text_).substr(start_); }
  const std::shared_ptr<const fonts::SizedFont>& Font() const { return font_; }
  const TextLayoutContext* Context() const { return context_; }
  LayoutMetrics Metrics() const { return LayoutMetrics::Of(*font_); }
  // The item's drawing, or null for an item that draws nothing.
  virtual std::unique_ptr<imaging::DrawingElement> BuildElement() const = 0;

  double x = 0;  // on its run

 private:
  std::shared_ptr<const fonts::SizedFont> font_;
  const TextLayoutContext* context_;
  std::int32_t kind_;
  std::shared_ptr<const std::u16string> text_;
  std::size_t start_ = 0;
  double width_;
};

// A word, blank or CJK piece: measured through the context's text scale.
class TextItem final : public InlineItem {
 public:
  // Measures the text (TextScale::ScaledWidth).
  TextItem(std::shared_ptr<const fonts::SizedFont> font, const TextLayoutContext* context, std::int32_t kind,
           std::u16string text);
  // With a width already known.
  TextItem(std::shared_ptr<const fonts::SizedFont> font, const TextLayoutContext* context, std::int32_t kind,
           std::u16string text, double width)
      : InlineItem(std::move(font), context, kind, std::move(text), width) {}
  // The rest of another item's text from start on, with its width already known.
  TextItem(const InlineItem& whole, std::size_t start, double width) : InlineItem(whole, start, width) {}
  std::unique_ptr<imaging::DrawingElement> BuildElement() const override;
};

class LineBreakItem final : public InlineItem {
 public:
  LineBreakItem(std::shared_ptr<const fonts::SizedFont> font, const TextLayoutContext* context);
  std::unique_ptr<imaging::DrawingElement> BuildElement() const override { return nullptr; }
};

// What the line breaker moves: a run of items, or a line break.
class LayoutItem {
 public:
  virtual ~LayoutItem() = default;
  virtual double Width() const = 0;
  virtual std::int32_t Kind() const = 0;
  virtual LayoutMetrics Metrics() const = 0;

  double x = 0;  // on its line
};

class LayoutRun : public LayoutItem {
 public:
  // The item goes at the run's width so far.
  void Add(std::shared_ptr<InlineItem> item);
  // Drops the first count items, which went to an earlier line, and puts front (when
  // given) before the rest: the part of the last dropped item that did not fit. Width and
  // metrics become those of what is left, without walking it, so a word split over many
  // lines costs its items once. The items' own x are then stale until the run is drawn.
  void DropFront(std::size_t count, std::shared_ptr<InlineItem> front);

  double Width() const override { return width_; }
  LayoutMetrics Metrics() const override { return metrics_; }
  std::span<const std::shared_ptr<InlineItem>> Items() const {
    return std::span<const std::shared_ptr<InlineItem>>(items_).subspan(first_);
  }

  double displayWidth = 0;

 private:
  LayoutMetrics metrics_;
  std::vector<std::shared_ptr<InlineItem>> items_;
  // Items before it were dropped.
  std::size_t first_ = 0;
  // The metrics of the items from each index on, made at the first drop.
  std::vector<LayoutMetrics> trailingMetrics_;
  double width_ = 0;
};

// Words (kind 0) and CJK stretches (kind 3, never split).
class WordRun final : public LayoutRun {
 public:
  explicit WordRun(std::int32_t kind = kLayoutWord) : kind_(kind) {}
  std::int32_t Kind() const override { return kind_; }

 private:
  std::int32_t kind_;
};

class SpaceRun final : public LayoutRun {
 public:
  std::int32_t Kind() const override { return kLayoutBlank; }
};

class LineBreakRun final : public LayoutItem {
 public:
  double Width() const override { return 0; }
  std::int32_t Kind() const override { return kLayoutLineBreak; }
  LayoutMetrics Metrics() const override { return {}; }
};

using LayoutItems = std::vector<std::shared_ptr<LayoutItem>>;

// The widths the lines of a paragraph may take: the first line's once, then the others'.
class LineWidths {
 public:
  LineWidths(double firstWidth, double otherWidth) : first_(firstWidth), other_(otherWidth) {}
  double Next();

 private:
  double first_;
  double other_;
  bool firstUnused_ = true;
};

class LayoutLine {
 public:
  // Over a stretch of runs: blanks and line breaks at both ends are trimmed off for
  // measuring and drawing, while the metrics cover every run.
  explicit LayoutLine(std::span<const std::shared_ptr<LayoutItem>> runs);

  // Places the trimmed runs between left and right: 0 from the left, 1 centred, 2 from
  // the right, 3 justified by widening the blanks. Another value is a range error.
  void Align(std::int32_t alignment, double left, double right);

  const LayoutItems& Runs() const { return runs_; }
  const LayoutItems& TrimmedRuns() const { return trimmed_; }
  double BlankWidth() const { return blankWidth_; }
  double WordWidth() const { return wordWidth_; }
  const LayoutMetrics& Metrics() const { return metrics_; }

  double left = 0;
  double baseline = 0;
  bool placed = false;

 private:
  void PlaceFrom(double x);

  LayoutItems runs_;
  LayoutItems trimmed_;
  double blankWidth_ = 0;
  double wordWidth_ = 0;
  LayoutMetrics metrics_;
};

struct LayoutBlock {
  std::vector<std::shared_ptr<LayoutLine>> lines;
  double runningHeight = 0;
  double maxHeight = 0;
  double maxWidth = 0;
  double left = 0;
  double top = 0;

  // The line's baseline goes one ascent below the lines so far; the block grows by its
  // line spacing.
  void AddLine(std::shared_ptr<LayoutLine> line, const LayoutFont& spacing);
  // Moves the block and every line in it to a new top.
  void MoveTo(double newTop);
};

}  // namespace torvi::metafile
