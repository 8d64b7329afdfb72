#pragma once
// Breaks a paragraph's runs into lines that fit the widths a LineWidths gives. The base
// breaker holds the line loop and the steps that take fitting runs and trailing blanks;
// the wrapping breaker, which the layout uses, starts each line, splits a word that is
// wider than a line of its own, lets a line overflow by a fiftieth of a pixel and keeps
// the blanks that end a full line on that line.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "metafile/emfplus/layout_model.h"

namespace torvi::metafile {

class TextLineBreaker {
 public:
  virtual ~TextLineBreaker() = default;

  // Every item ends up on a line; no items give no line.
  std::vector<std::shared_ptr<LayoutLine>> NextLine(LayoutItems items, LineWidths& widths);
  // The items in line order, the parts of split words included, after NextLine.
  const LayoutItems& Items() const { return items_; }

 protected:
  virtual void Reset(LayoutItems items);
  // Each returns true when a line break ended the line.
  virtual bool TakeLeading() = 0;
  virtual bool TakeFitting();
  virtual void TakeTrailing();
  virtual bool Overflows(double width) const = 0;

  bool HasNext() const { return !pending_.empty(); }
  // The next item not yet on a line.
  const std::shared_ptr<LayoutItem>& Next() const { return pending_.back(); }
  // Puts the next item on the current line.
  void TakeNext();
  // Makes an item the next one, before the one that was next: the part of a word that
  // fits. Neither this nor taking an item moves the others, so splitting words costs
  // nothing per item still waiting.
  void PutNext(std::shared_ptr<LayoutItem> item) { pending_.push_back(std::move(item)); }

  void EmitLine();

  std::vector<std::shared_ptr<LayoutLine>> lines_;
  double total_ = 0;
  double available_ = 0;

 private:
  // On lines so far, in order.
  LayoutItems items_;
  // Not yet on a line, the next one last.
  LayoutItems pending_;
  // Where the current line starts in items_.
  std::size_t lineStart_ = 0;
};

class WrappingLineBreaker final : public TextLineBreaker {
 public:
  // The split of one piece at width x: the longest prefix of whole code points that
  // fits (at least one code point), and the rest or null. Blanks are never split.
  static std::pair<std::shared_ptr<InlineItem>, std::shared_ptr<InlineItem>> SplitPiece(const InlineItem& item,
                                                                                        double x);

 protected:
  bool TakeLeading() override;
  void TakeTrailing() override;
  bool Overflows(double width) const override;

 private:
  // Splits the word run at index so its first part fits in x.
  void SplitItem(double x);
};

}  // namespace torvi::metafile
