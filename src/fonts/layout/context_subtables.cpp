/*
 * Parses the six contextual subtable layouts into plain data structs, one Read overload per
 * struct. Each overload first reads the fields stored in sequence after the format, then follows
 * offsets to coverages and class definitions elsewhere. Offsets count from the subtable start,
 * except those of single rules, which count from their rule set. Formats 1 and 2 share
 * ReadRuleSets and differ in whether the rule values are glyphs or classes.
 */
#include "fonts/layout/context_subtables.h"

namespace torvi::fonts {

namespace {

// Input sequences store the glyphs after the first; a count of 0 stores none.
std::vector<std::uint16_t> ReadInputAfterFirst(LayoutReader& reader, std::uint16_t glyphCount) {
  // A count of 3 reads two values. The test for 0 keeps the unsigned subtraction from wrapping to
  // a huge length.
  return reader.ReadUInt16Array(glyphCount > 0 ? glyphCount - 1u : 0u);
}

// Both counts precede the arrays, so they are read before either array; the chained rule instead
// has each count directly before its own array.
ContextRule ReadContextRule(LayoutReader& reader) {
  ContextRule rule;
  std::uint16_t glyphCount = reader.ReadUInt16();
  std::uint16_t recordCount = reader.ReadUInt16();
  rule.input = ReadInputAfterFirst(reader, glyphCount);
  rule.lookupRecords = LookupRecord::ReadList(reader, recordCount);
  return rule;
}

ChainContextRule ReadChainContextRule(LayoutReader& reader) {
  ChainContextRule rule;
  rule.backtrack = reader.ReadCountedUInt16Array();
  // This count includes the first glyph, unlike the backtrack and look-ahead counts, so it cannot
  // go through ReadCountedUInt16Array.
  rule.input = ReadInputAfterFirst(reader, reader.ReadUInt16());
  rule.lookahead = reader.ReadCountedUInt16Array();
  rule.lookupRecords = LookupRecord::ReadList(reader, reader.ReadUInt16());
  return rule;
}

// Expects the reader at the set count and reads two levels of offsets. With start 100, a set
// offset of 20 and a rule offset of 6, the rule is read at 126. The reader ends up away from the
// subtable header, so callers read their header fields beforehand.
template <class Rule, class ReadRule>
RuleSets<Rule> ReadRuleSets(LayoutReader& reader, std::uint64_t start, ReadRule readRule) {
  std::vector<std::uint16_t> setOffsets = reader.ReadCountedUInt16Array();
  return ReadAtOffsets<std::optional<std::vector<Rule>>>(
      reader, start, setOffsets, [&](std::uint64_t setStart) -> std::optional<std::vector<Rule>> {
        // The whole offset list is read before the loop, since each Seek leaves it. A present set
        // without rules gives an empty vector, which stays distinct from an absent set.
        std::vector<std::uint16_t> ruleOffsets = reader.ReadCountedUInt16Array();
        std::vector<Rule> rules;
        rules.reserve(ruleOffsets.size());
        for (std::uint16_t offset : ruleOffsets) {
          reader.Seek(setStart + offset);
          rules.push_back(readRule(reader));
        }
        return rules;
      });
}

// Fonts leave the backtrack and look-ahead ClassDefs out (offset 0) when no rule has
// such a context; reading the subtable's own start as a ClassDef would be wrong.
std::shared_ptr<const ClassDef> OptionalClassDef(LayoutReader& reader, std::uint64_t start, std::uint16_t offset) {
  return offset == 0 ? nullptr : ClassDef::Read(reader, start + offset);
}

}  // namespace

namespace ContextReading {

// The coverage offset is stored ahead of the rule sets but followed after them, because
// ReadRuleSets needs the reader still standing at the set count.
void Read(LayoutReader& reader, std::uint64_t start, ContextFormat1Data& data) {
  std::uint16_t coverageOffset = reader.ReadUInt16();
  data.ruleSets = ReadRuleSets<ContextRule>(reader, start, ReadContextRule);
  data.coverage = Coverage::Read(reader, start + coverageOffset);
}

void Read(LayoutReader& reader, std::uint64_t start, ContextFormat2Data& data) {
  std::uint16_t coverageOffset = reader.ReadUInt16();
  std::uint16_t classDefOffset = reader.ReadUInt16();
  data.classSets = ReadRuleSets<ContextRule>(reader, start, ReadContextRule);
  data.coverage = Coverage::Read(reader, start + coverageOffset);
  data.classDef = ClassDef::Read(reader, start + classDefOffset);
}

void Read(LayoutReader& reader, std::uint64_t start, ContextFormat3Data& data) {
  std::uint16_t glyphCount = reader.ReadUInt16();
  std::uint16_t recordCount = reader.ReadUInt16();
  std::vector<std::uint16_t> coverageOffsets = reader.ReadUInt16Array(glyphCount);
  // The records directly follow the coverage offsets, so they are read while the reader is still
  // there, before the coverages are followed.
  data.lookupRecords = LookupRecord::ReadList(reader, recordCount);
  data.coverages = Coverage::ReadList(reader, start, coverageOffsets);
}

void Read(LayoutReader& reader, std::uint64_t start, ChainContextFormat1Data& data) {
  std::uint16_t coverageOffset = reader.ReadUInt16();
  data.ruleSets = ReadRuleSets<ChainContextRule>(reader, start, ReadChainContextRule);
  data.coverage = Coverage::Read(reader, start + coverageOffset);
}

// All four offsets are taken in stored order before ReadRuleSets moves the reader. Users of the
// data must allow for any of the three class definitions being null, the input one included.
void Read(LayoutReader& reader, std::uint64_t start, ChainContextFormat2Data& data) {
  std::uint16_t coverageOffset = reader.ReadUInt16();
  std::uint16_t backtrackOffset = reader.ReadUInt16();
  std::uint16_t inputOffset = reader.ReadUInt16();
  std::uint16_t lookaheadOffset = reader.ReadUInt16();
  data.classSets = ReadRuleSets<ChainContextRule>(reader, start, ReadChainContextRule);
  data.coverage = Coverage::Read(reader, start + coverageOffset);
  data.backtrackClassDef = OptionalClassDef(reader, start, backtrackOffset);
  data.inputClassDef = OptionalClassDef(reader, start, inputOffset);
  data.lookaheadClassDef = OptionalClassDef(reader, start, lookaheadOffset);
}

// Each of the three sequences carries its own count and the record count comes last, so the order
// of these reads is the stored order. Here the input list holds a coverage for the first glyph
// too, so nothing is subtracted from its count.
void Read(LayoutReader& reader, std::uint64_t start, ChainContextFormat3Data& data) {
  std::vector<std::uint16_t> backtrack = reader.ReadCountedUInt16Array();
  std::vector<std::uint16_t> input = reader.ReadCountedUInt16Array();
  std::vector<std::uint16_t> lookahead = reader.ReadCountedUInt16Array();
  data.lookupRecords = LookupRecord::ReadList(reader, reader.ReadUInt16());
  data.backtrackCoverages = Coverage::ReadList(reader, start, backtrack);
  data.inputCoverages = Coverage::ReadList(reader, start, input);
  data.lookaheadCoverages = Coverage::ReadList(reader, start, lookahead);
}

}  // namespace ContextReading

}  // namespace torvi::fonts
