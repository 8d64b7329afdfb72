#pragma once
// Breaks a paragraph's runs into lines that fit the widths a LineWidths gives. The
// plain breaker takes whole runs; the wrapping breaker, which the layout uses, also
// splits a word that is wider than a line of its own, lets a line overflow by a
// fiftieth of a pixel and keeps the blanks that end a full line on that line.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "metafile/text_layout/layout_model.h"

namespace torvi::metafile {

class TextLineBreaker {
 public:
  virtual ~TextLineBreaker() = default;

  // Every item ends up on a line; no items give no line.
  std::vector<std::shared_ptr<LayoutLine>> NextLine(LayoutItems items, LineWidths& widths);
  const LayoutItems& Items() const { return items_; }

 protected:
  virtual void Reset(LayoutItems items);
  // Each returns true when a line break ended the line.
  virtual bool TakeLeading();
  virtual bool TakeFitting();
  virtual void TakeTrailing();
  virtual bool Overflows(double width) const;

  void EmitLine();

  std::vector<std::shared_ptr<LayoutLine>> lines_;
  LayoutItems items_;
  double total_ = 0;
  double available_ = 0;
  std::int32_t index_ = 0;
  std::int32_t lineStart_ = 0;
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
