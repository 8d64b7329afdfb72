#pragma once
// GSUB: the substitution lookups of a font, read into objects. Nothing in the library
// applies them; the table records which types and formats are read and which are
// refused.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fonts/layout/context_subtables.h"
#include "fonts/layout/coverage.h"
#include "fonts/layout/layout_table.h"

namespace torvi::fonts {

class SubstitutionSubtable : public LayoutSubtable {};

struct SingleSubstFormat1 final : SubstitutionSubtable {
  std::shared_ptr<const Coverage> coverage;
  std::int16_t deltaGlyphId = 0;
};

struct SingleSubstFormat2 final : SubstitutionSubtable {
  std::shared_ptr<const Coverage> coverage;
  std::vector<std::uint16_t> substitutes;  // by coverage index
};

struct MultipleSubstFormat1 final : SubstitutionSubtable {
  std::shared_ptr<const Coverage> coverage;
  std::vector<std::vector<std::uint16_t>> sequences;  // by coverage index
};

struct AlternateSubstFormat1 final : SubstitutionSubtable {
  std::shared_ptr<const Coverage> coverage;
  std::vector<std::vector<std::uint16_t>> alternateSets;  // by coverage index
};

struct Ligature {
  std::uint16_t ligatureGlyph = 0;
  std::vector<std::uint16_t> components;  // after the first, which the coverage gives
};

struct LigatureSubstFormat1 final : SubstitutionSubtable {
  std::shared_ptr<const Coverage> coverage;
  std::vector<std::vector<Ligature>> ligatureSets;  // by coverage index
};

using ContextSubstFormat1 = ContextSubtable<SubstitutionSubtable, ContextFormat1Data>;
using ContextSubstFormat2 = ContextSubtable<SubstitutionSubtable, ContextFormat2Data>;
using ChainContextSubstFormat1 = ContextSubtable<SubstitutionSubtable, ChainContextFormat1Data>;
using ChainContextSubstFormat2 = ContextSubtable<SubstitutionSubtable, ChainContextFormat2Data>;
using ChainContextSubstFormat3 = ContextSubtable<SubstitutionSubtable, ChainContextFormat3Data>;

// What is recognised but not read.
class UnsupportedSubstitution final : public SubstitutionSubtable {
 public:
  explicit UnsupportedSubstitution(std::string message) : message_(std::move(message)) {}
  std::string ToString() const override { return message_; }

 private:
  std::string message_;
};

class SubstitutionTable final : public LayoutTable {
 public:
  // The subtable of lookupType at position. Refused: unknown formats of types 1 to 6
  // and an extension of an extension (NotSupportedException), reverse chained single
  // substitution (NotImplementedException).
  std::shared_ptr<LayoutSubtable> CreateSubtable(std::uint16_t lookupType, LayoutReader& reader,
                                                 std::uint64_t position) override;
};

}  // namespace torvi::fonts
