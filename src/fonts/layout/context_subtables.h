#pragma once
// The contextual and chained contextual subtables, laid out alike in GSUB (types 5
// and 6) and GPOS (types 7 and 8): rules of glyphs, classes or coverages followed by
// the lookup records to apply.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "fonts/layout/coverage.h"
#include "fonts/layout/layout_table.h"

namespace torvi::fonts {

// Input glyphs (or classes) after the first, which the coverage or class set gives.
struct ContextRule {
  std::vector<std::uint16_t> input;
  std::vector<LookupRecord> lookupRecords;
};

struct ChainContextRule {
  std::vector<std::uint16_t> backtrack;
  std::vector<std::uint16_t> input;  // after the first
  std::vector<std::uint16_t> lookahead;
  std::vector<LookupRecord> lookupRecords;
};

// One rule set per coverage index (or class); a 0 offset leaves the set absent.
template <class Rule>
using RuleSets = std::vector<std::optional<std::vector<Rule>>>;

struct ContextFormat1Data {
  std::shared_ptr<const Coverage> coverage;
  RuleSets<ContextRule> ruleSets;
};

struct ContextFormat2Data {
  std::shared_ptr<const Coverage> coverage;
  std::shared_ptr<const ClassDef> classDef;
  RuleSets<ContextRule> classSets;
};

struct ContextFormat3Data {
  std::vector<std::shared_ptr<const Coverage>> coverages;
  std::vector<LookupRecord> lookupRecords;
};

struct ChainContextFormat1Data {
  std::shared_ptr<const Coverage> coverage;
  RuleSets<ChainContextRule> ruleSets;
};

struct ChainContextFormat2Data {
  std::shared_ptr<const Coverage> coverage;
  // Each null when its offset is 0.
  std::shared_ptr<const ClassDef> backtrackClassDef;
  std::shared_ptr<const ClassDef> inputClassDef;
  std::shared_ptr<const ClassDef> lookaheadClassDef;
  RuleSets<ChainContextRule> classSets;
};

struct ChainContextFormat3Data {
  std::vector<std::shared_ptr<const Coverage>> backtrackCoverages;
  std::vector<std::shared_ptr<const Coverage>> inputCoverages;
  std::vector<std::shared_ptr<const Coverage>> lookaheadCoverages;
  std::vector<LookupRecord> lookupRecords;
};

// The readers take the reader just after the format field of the subtable at start.
namespace ContextReading {
void Read(LayoutReader& reader, std::uint64_t start, ContextFormat1Data& data);
void Read(LayoutReader& reader, std::uint64_t start, ContextFormat2Data& data);
// GPOS order: glyph count, record count, coverages, records.
void Read(LayoutReader& reader, std::uint64_t start, ContextFormat3Data& data);
void Read(LayoutReader& reader, std::uint64_t start, ChainContextFormat1Data& data);
void Read(LayoutReader& reader, std::uint64_t start, ChainContextFormat2Data& data);
void Read(LayoutReader& reader, std::uint64_t start, ChainContextFormat3Data& data);
}  // namespace ContextReading

// A subtable class of a table's subtable base holding one of the layouts above.
template <class Base, class Data>
class ContextSubtable final : public Base, public Data {
 public:
  static std::shared_ptr<ContextSubtable> Read(LayoutReader& reader, std::uint64_t start) {
    auto subtable = std::make_shared<ContextSubtable>();
    ContextReading::Read(reader, start, static_cast<Data&>(*subtable));
    return subtable;
  }
};

}  // namespace torvi::fonts
