#pragma once
// GPOS: the positioning lookups of a font, read into objects, and the one query the
// library makes of them: the horizontal pair adjustment used for kerning.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fonts/layout/context_subtables.h"
#include "fonts/layout/coverage.h"
#include "fonts/layout/layout_table.h"

namespace torvi::fonts {

struct ValueRecord {
  static constexpr std::uint16_t kXPlacement = 0x0001, kYPlacement = 0x0002, kXAdvance = 0x0004, kYAdvance = 0x0008,
                                 kXPlaDevice = 0x0010, kYPlaDevice = 0x0020, kXAdvDevice = 0x0040, kYAdvDevice = 0x0080;

  std::uint16_t valueFormat = 0;  // the flags it was read with
  std::int16_t xPlacement = 0;
  std::int16_t yPlacement = 0;
  std::int16_t xAdvance = 0;
  std::int16_t yAdvance = 0;
  // Device table offsets, kept as numbers; the tables are not read.
  std::uint16_t xPlaDevice = 0;
  std::uint16_t yPlaDevice = 0;
  std::uint16_t xAdvDevice = 0;
  std::uint16_t yAdvDevice = 0;

  // The bytes a record of valueFormat takes.
  static std::uint64_t Size(std::uint16_t valueFormat);
  // A record of valueFormat at the reader's position; none for format 0.
  static std::optional<ValueRecord> Read(LayoutReader& reader, std::uint16_t valueFormat);
};

struct AnchorTable {
  std::uint16_t format = 1;
  std::int16_t x = 0;  // design units
  std::int16_t y = 0;
  std::uint16_t anchorPoint = 0;  // format 2
  std::uint16_t xDevice = 0;      // format 3, not followed
  std::uint16_t yDevice = 0;

  // Formats other than 1, 2 and 3 are a NotSupportedException.
  static AnchorTable Read(LayoutReader& reader);
};

struct MarkRecord {
  std::uint16_t markClass = 0;
  std::optional<AnchorTable> anchor;  // none for a 0 offset
};

// Per base (or second mark), one anchor per mark class; none where the offset is 0.
using AnchorMatrix = std::vector<std::vector<std::optional<AnchorTable>>>;

class PositioningSubtable : public LayoutSubtable {
 public:
  // The x-advance adjustment of the pair in design units; 0 unless the subtable is a
  // pair adjustment that lists the pair.
  virtual std::int32_t GetPairAdjustment(std::uint32_t /*first*/, std::uint32_t /*second*/) const { return 0; }
};

struct SinglePosFormat1 final : PositioningSubtable {
  std::shared_ptr<const Coverage> coverage;
  std::optional<ValueRecord> value;
};

struct SinglePosFormat2 final : PositioningSubtable {
  std::shared_ptr<const Coverage> coverage;
  std::vector<std::optional<ValueRecord>> values;  // by coverage index
};

struct PairValueRecord {
  std::uint16_t secondGlyph = 0;
  std::optional<ValueRecord> value1;
  std::optional<ValueRecord> value2;
};

class PairPosFormat1 final : public PositioningSubtable {
 public:
  std::int32_t GetPairAdjustment(std::uint32_t first, std::uint32_t second) const override;

  std::shared_ptr<const Coverage> coverage;
  std::vector<std::vector<PairValueRecord>> pairSets;  // by coverage index
};

struct PairClassRecord {
  std::optional<ValueRecord> value1;
  std::optional<ValueRecord> value2;
};

class PairPosFormat2 final : public PositioningSubtable {
 public:
  std::int32_t GetPairAdjustment(std::uint32_t first, std::uint32_t second) const override;

  std::shared_ptr<const Coverage> coverage;
  std::shared_ptr<const ClassDef> classDef1;
  std::shared_ptr<const ClassDef> classDef2;
  std::uint16_t class1Count = 0;
  std::uint16_t class2Count = 0;
  // class1Count rows of class2Count records; empty when both value formats are 0.
  std::vector<PairClassRecord> classRecords;
};

// Mark-to-base (type 4) and mark-to-mark (type 6) share one layout.
struct MarkAttachmentPosFormat1 : PositioningSubtable {
  std::shared_ptr<const Coverage> markCoverage;    // the attaching marks
  std::shared_ptr<const Coverage> targetCoverage;  // the bases, or the second marks
  std::uint16_t markClassCount = 0;
  std::vector<MarkRecord> markArray;
  AnchorMatrix targetArray;
};
struct MarkBasePosFormat1 final : MarkAttachmentPosFormat1 {};
struct MarkMarkPosFormat1 final : MarkAttachmentPosFormat1 {};

struct MarkLigPosFormat1 final : PositioningSubtable {
  std::shared_ptr<const Coverage> markCoverage;
  std::shared_ptr<const Coverage> ligatureCoverage;
  std::uint16_t markClassCount = 0;
  std::vector<MarkRecord> markArray;
  // Per ligature, per component, one anchor offset per mark class (not followed).
  std::vector<std::vector<std::vector<std::uint16_t>>> ligatureArray;
};

using ContextPosFormat1 = ContextSubtable<PositioningSubtable, ContextFormat1Data>;
using ContextPosFormat2 = ContextSubtable<PositioningSubtable, ContextFormat2Data>;
using ContextPosFormat3 = ContextSubtable<PositioningSubtable, ContextFormat3Data>;
using ChainContextPosFormat1 = ContextSubtable<PositioningSubtable, ChainContextFormat1Data>;
using ChainContextPosFormat2 = ContextSubtable<PositioningSubtable, ChainContextFormat2Data>;
using ChainContextPosFormat3 = ContextSubtable<PositioningSubtable, ChainContextFormat3Data>;

// What is recognised but not read.
class UnsupportedPositioning final : public PositioningSubtable {
 public:
  explicit UnsupportedPositioning(std::string message) : message_(std::move(message)) {}
  std::string ToString() const override { return message_; }

 private:
  std::string message_;
};

class PositioningTable final : public LayoutTable {
 public:
  // The subtable of lookupType at position. Refused: single adjustment formats other
  // than 1 and 2, an extension of an extension and anchor formats other than 1 to 3
  // (NotSupportedException); other unknown formats and types become placeholders.
  std::shared_ptr<LayoutSubtable> CreateSubtable(std::uint16_t lookupType, LayoutReader& reader,
                                                 std::uint64_t position) override;

  // The x-advance adjustment of the first pair subtable, over all lookups in order,
  // that gives the pair a non-zero one; 0 when none does. Scripts, features and
  // lookup flags play no part.
  std::int32_t GetPairAdjustment(std::uint32_t first, std::uint32_t second) const;

 private:
  const std::vector<const PositioningSubtable*>& PairSubtables() const;

  // Built on first use under the process-wide layout lock, never changed afterwards.
  mutable std::vector<const PositioningSubtable*> pairSubtables_;
  mutable std::atomic<bool> pairSubtablesBuilt_{false};
};

}  // namespace torvi::fonts
