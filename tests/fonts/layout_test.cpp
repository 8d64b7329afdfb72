// The OpenType layout tables: Coverage and ClassDef, the shared lists, the GSUB and
// GPOS subtables and the pair adjustment query, on tables laid out byte by byte, and
// on every GSUB and GPOS of the test fonts against what fontTools reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "font_corpus.h"
#include "fonts/layout/positioning_table.h"
#include "fonts/layout/substitution_table.h"
#include "foundation/errors.h"
#include "layout_assembler.h"

namespace fonttest {
namespace {

using namespace torvi::fonts;
using Bytes8 = std::vector<std::uint8_t>;

// ---- Coverage and ClassDef ----

struct GlyphSetCase {
  std::uint32_t glyph;
  // For a Coverage this is the coverage index, or -1 for a glyph not covered. For a ClassDef it is
  // the class, where 0 also stands for a glyph not listed.
  std::int32_t expected;
};

TEST(LayoutCoverageTest, FormatsGiveCoverageIndices) {
  Assembler a;
  a.Label("f1").U16(1).U16(3).U16s({4, 9, 200});
  // Each range is first glyph, last glyph and the coverage index of the first glyph. Glyph 15
  // gives 0 + 15 - 10 = 5 and glyph 35 gives 11 + 35 - 30 = 16; glyph 25 lies between the ranges
  // and gives -1.
  a.Label("f2").U16(2).U16(2).U16s({10, 20, 0}).U16s({30, 35, 11});
  Bytes8 bytes = a.Finish();
  BigEndianBinaryReader stream(bytes);
  LayoutReader reader(stream);
  auto format1 = Coverage::Read(reader, 0);
  // The format 1 table takes 2 + 2 + 3 x 2 = 10 bytes, so the second one starts at 10. Changing
  // the glyph list above moves this position.
  auto format2 = Coverage::Read(reader, 10);
  for (GlyphSetCase c : {GlyphSetCase{4, 0}, {9, 1}, {200, 2}, {5, -1}, {0, -1}, {201, -1}})
    EXPECT_EQ(format1->IndexOf(c.glyph), c.expected) << c.glyph;
  for (GlyphSetCase c : {GlyphSetCase{15, 5}, {10, 0}, {20, 10}, {25, -1}, {30, 11}, {35, 16}, {36, -1}, {9, -1}})
    EXPECT_EQ(format2->IndexOf(c.glyph), c.expected) << c.glyph;
  EXPECT_EQ(Coverage::Read(reader, 0), format1) << "a position is read once";
}

TEST(LayoutCoverageTest, UncoveredGlyphsAreInClassZero) {
  Assembler a;
  // Classes are listed from glyph 100 on, so 104 is the fifth entry, class 5, and 105 is past the
  // end. The table takes 6 + 5 x 2 = 16 bytes, which is where f2 is read below.
  a.Label("f1").U16(1).U16(100).U16(5).U16s({1, 2, 3, 4, 5});
  // The first range starts above glyph 15; the walk stops there although a later
  // range would cover it.
  a.Label("f2").U16(2).U16(2).U16s({50, 60, 3}).U16s({10, 20, 4});
  Bytes8 bytes = a.Finish();
  BigEndianBinaryReader stream(bytes);
  LayoutReader reader(stream);
  auto format1 = ClassDef::Read(reader, 0);
  auto format2 = ClassDef::Read(reader, 16);
  for (GlyphSetCase c : {GlyphSetCase{99, 0}, {100, 1}, {104, 5}, {105, 0}, {0, 0}})
    EXPECT_EQ(format1->ClassOf(c.glyph), c.expected) << c.glyph;
  // Twelve values: an array that ends where the allocator's next block begins, so a
  // read one past it gives no 0 by chance.
  Assembler twelve;
  // Glyph 200 has the first entry and 211 the twelfth. 212 is one past the array, the index that a
  // wrong comparison in the bounds check would let through.
  twelve.U16(1).U16(200).U16(12).U16s({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  Bytes8 twelveBytes = twelve.Finish();
  BigEndianBinaryReader twelveStream(twelveBytes);
  LayoutReader twelveReader(twelveStream);
  auto longer = ClassDef::Read(twelveReader, 0);
  for (GlyphSetCase c : {GlyphSetCase{211, 12}, {212, 0}, {213, 0}})
    EXPECT_EQ(longer->ClassOf(c.glyph), c.expected) << c.glyph;
  for (GlyphSetCase c : {GlyphSetCase{15, 0}, {50, 3}, {60, 3}, {61, 0}, {70, 0}})
    EXPECT_EQ(format2->ClassOf(c.glyph), c.expected) << c.glyph;
}

TEST(LayoutCoverageTest, UnknownFormatsAndShortDataAreRefused) {
  // An unknown format and missing data must give different exceptions. The first table is format
  // 3; the second is a valid format 2 that claims five ranges and has two bytes left for them.
  Bytes8 format3 = {0, 3, 0, 0};
  Bytes8 shortRanges = {0, 2, 0, 5, 0, 1};
  BigEndianBinaryReader s3(format3), sShort(shortRanges);
  LayoutReader r3(s3), rShort(sShort);
  EXPECT_THROW(Coverage::Read(r3, 0), torvi::NotSupportedException);
  EXPECT_THROW(ClassDef::Read(r3, 0), torvi::NotSupportedException);
  EXPECT_THROW(Coverage::Read(rShort, 0), torvi::EndOfStreamException);
  EXPECT_THROW(ClassDef::Read(rShort, 0), torvi::EndOfStreamException);
}

// ---- Tables laid out byte by byte ----

// A table header, a script list with 'latn' (a default language system unless told
// otherwise, and 'TRK '), a feature list with 'liga' naming every lookup, and a lookup
// list of lookups named "lookup0", "lookup1", ...
void Header(Assembler& a, int lookupCount, std::uint16_t minor = 0, bool defaultLangSys = true) {
  // Offsets are written by label and patched in Finish(), which looks up every name. A caller must
  // therefore add a Lookup for each index below lookupCount, or Finish() throws. Labels must also
  // come after the structure their offset is counted from.
  a.Label("table").U16(1).U16(minor).Offset16("scripts", "table").Offset16("features", "table");
  a.Offset16("lookups", "table");
  // Minor version 1 has one more header field, a 32-bit feature variations offset. It is 0 here,
  // so there are no variations, but the reader has to expect the longer header.
  if (minor == 1) a.U32(0);
  a.Label("scripts").U16(1).Tag("latn").Offset16("latn", "scripts");
  a.Label("latn");
  if (defaultLangSys)
    a.Offset16("dflt", "latn");
  else
    a.U16(0);
  a.U16(1).Tag("TRK ").Offset16("trk", "latn");
  // A language system is a reserved 0, the required feature index, a feature count and the
  // indices. 0xFFFF means that no feature is required.
  if (defaultLangSys) a.Label("dflt").U16(0).U16(0xFFFF).U16(1).U16(0);
  // TRK requires feature 2 although the feature list holds only one, so a reader has to keep the
  // index without resolving it.
  a.Label("trk").U16(0).U16(2).U16(1).U16(0);
  a.Label("features").U16(1).Tag("liga").Offset16("liga", "features");
  a.Label("liga").U16(0).U16(static_cast<std::uint32_t>(lookupCount));
  for (int i = 0; i < lookupCount; ++i) a.U16(static_cast<std::uint32_t>(i));
  a.Label("lookups").U16(static_cast<std::uint32_t>(lookupCount));
  for (int i = 0; i < lookupCount; ++i) a.Offset16("lookup" + std::to_string(i), "lookups");
}

// Writes one lookup whose subtable offsets count from the lookup itself. Several lookups may name
// the same subtable label, which is how the tests build shared subtables.
void Lookup(Assembler& a, int index, std::uint16_t type, std::uint16_t flag, const std::vector<std::string>& subtables,
            std::uint16_t markFilteringSet = 0) {
  std::string name = "lookup" + std::to_string(index);
  a.Label(name).U16(type).U16(flag).U16(static_cast<std::uint32_t>(subtables.size()));
  for (const auto& subtable : subtables) a.Offset16(subtable, name);
  // The field exists in the data only when the flag asks for it, so markFilteringSet is ignored
  // for lookups without that flag.
  if (flag & LayoutTable::kUseMarkFilteringSet) a.U16(markFilteringSet);
}

// Without an error pointer an exception passes through and fails the test. With one, it is stored
// and the table is returned holding what was read before the failure, which the refusal tests
// inspect. Callers pass the bytes as a temporary, so the table must answer later from its own
// data.
template <class Table>
std::unique_ptr<Table> ReadTable(const Bytes8& bytes, std::exception_ptr* error = nullptr) {
  auto table = std::make_unique<Table>();
  BigEndianBinaryReader reader(bytes);
  try {
    table->Read(reader);
  } catch (...) {
    if (!error) throw;
    *error = std::current_exception();
  }
  return table;
}

// Makes a single substitution that covers one glyph and adds delta to its id; the delta is signed.
void SingleFormat1(Assembler& a, const std::string& name, std::int32_t delta, std::uint32_t glyph) {
  a.Label(name).U16(1).Offset16(name + ".cov", name).I16(delta);
  a.Label(name + ".cov").U16(1).U16(1).U16(glyph);
}

// The same content is read behind both header lengths. The labels move every offset along with the
// header, so the checks do not depend on the version.
TEST(LayoutTableTest, HeaderVersionDecidesWhetherFeatureVariationsAreRead) {
  for (std::uint16_t minor : {0, 1}) {
    Assembler a;
    Header(a, 1, minor);
    Lookup(a, 0, 1, 0, {"single"});
    SingleFormat1(a, "single", 3, 40);
    auto table = ReadTable<SubstitutionTable>(a.Finish());
    EXPECT_EQ(table->minorVersion, minor);
    // Tags are compared as big-endian numbers: 'l', 'a', 't', 'n' are 6C 61 74 6E. The same holds
    // for 'TRK ' and 'liga' below.
    ASSERT_EQ(table->scripts.count(0x6C61746E), 1u) << minor;
    const ScriptTable& latn = table->scripts.at(0x6C61746E);
    ASSERT_TRUE(latn.defaultLangSys);
    // The default language system is reached by an offset without a tag in the data, so its tag
    // stays 0.
    EXPECT_EQ(latn.defaultLangSys->tag, 0u);
    EXPECT_EQ(latn.defaultLangSys->featureIndices, std::vector<std::uint16_t>{0});
    ASSERT_EQ(latn.langSysRecords.size(), 1u);
    EXPECT_EQ(latn.langSysRecords[0].tag, 0x54524B20u);
    EXPECT_EQ(latn.langSysRecords[0].requiredFeatureIndex, 2);
    ASSERT_EQ(table->featureList.features.size(), 1u);
    EXPECT_EQ(table->featureList.features[0].tag, 0x6C696761u);
    ASSERT_EQ(table->lookups.size(), 1u);
  }
}

// The default offset is 0 here, but the TRK record after it still has to be read.
TEST(LayoutTableTest, ScriptWithoutDefaultOffsetHasNoDefaultLanguageSystem) {
  Assembler a;
  Header(a, 0, 0, false);
  auto table = ReadTable<SubstitutionTable>(a.Finish());
  const ScriptTable& latn = table->scripts.at(0x6C61746E);
  EXPECT_FALSE(latn.defaultLangSys);
  EXPECT_EQ(latn.langSysRecords.size(), 1u);
}

TEST(LayoutTableTest, ListOffsetZeroMeansNoList) {
  Assembler a;
  // An offset of 0 would lead back to the table header. The feature and lookup lists must stay
  // empty, not be read from there.
  a.Label("table").U16(1).U16(0).Offset16("scripts", "table").U16(0).U16(0);
  a.Label("scripts").U16(1).Tag("latn").Offset16("s", "scripts");
  a.Label("s").U16(0).U16(0);
  auto table = ReadTable<SubstitutionTable>(a.Finish());
  EXPECT_EQ(table->scripts.size(), 1u);
  EXPECT_TRUE(table->featureList.features.empty());
  EXPECT_TRUE(table->lookups.empty());
}

TEST(LayoutTableTest, ScriptsOnlyStopsAfterTheScriptList) {
  Assembler a;
  Header(a, 1);
  Lookup(a, 0, 1, 0, {"single"});
  SingleFormat1(a, "single", 3, 40);
  auto table = std::make_unique<SubstitutionTable>();
  // Has to be set before Read(), which is the call it shortens. The data holds a complete feature
  // and lookup list, so the empty results come from the switch.
  table->scriptsOnly = true;
  Bytes8 bytes = a.Finish();
  BigEndianBinaryReader reader(bytes);
  table->Read(reader);
  EXPECT_EQ(table->scripts.size(), 1u);
  EXPECT_TRUE(table->featureList.features.empty());
  EXPECT_TRUE(table->lookups.empty());
}

TEST(LayoutTableTest, DuplicateScriptTagIsAnArgumentError) {
  Assembler a;
  a.Label("table").U16(1).U16(0).Offset16("scripts", "table").U16(0).U16(0);
  // Both records lead to the same valid script, so the repeated tag is the only thing left to
  // refuse.
  a.Label("scripts").U16(2).Tag("latn").Offset16("s", "scripts").Tag("latn").Offset16("s", "scripts");
  a.Label("s").U16(0).U16(0);
  std::exception_ptr error;
  auto table = ReadTable<SubstitutionTable>(a.Finish(), &error);
  ASSERT_TRUE(error);
  EXPECT_THROW(std::rethrow_exception(error), torvi::ArgumentException);
  EXPECT_EQ(table->scripts.size(), 1u) << "the first script stays";
}

// ---- GSUB ----

TEST(SubstitutionTableTest, SingleAndLigatureLookupsKeepOrderFlagsAndFilteringSets) {
  Assembler a;
  Header(a, 3);
  Lookup(a, 0, 1, 0x0008, {"single1"});
  // The flags combine to 0x0012. Bit 0x0010 adds the filtering set field, so 3 is written and read
  // back; the other two lookups have no such field and report 0.
  Lookup(a, 1, 4, 0x0010 | 0x0002, {"liga"}, 3);
  Lookup(a, 2, 1, 0x0100, {"single2"});
  SingleFormat1(a, "single1", -2, 50);
  a.Label("liga").U16(1).Offset16("liga.cov", "liga").U16(1).Offset16("ligset", "liga");
  a.Label("liga.cov").U16(1).U16(1).U16(70);
  a.Label("ligset").U16(2).Offset16("lig0", "ligset").Offset16("lig1", "ligset");
  // The count includes the first glyph, which the coverage supplies. A count of 3 is therefore
  // followed by two components, 71 and 72, and the count of 2 in lig1 by one.
  a.Label("lig0").U16(300).U16(3).U16s({71, 72});
  a.Label("lig1").U16(301).U16(2).U16(73);
  a.Label("single2").U16(2).Offset16("single2.cov", "single2").U16(2).U16s({90, 91});
  // The range 60 to 61 starts at coverage index 0, so glyph 61 has index 1 and is replaced by 91.
  a.Label("single2.cov").U16(2).U16(1).U16s({60, 61, 0});
  auto table = ReadTable<SubstitutionTable>(a.Finish());

  ASSERT_EQ(table->lookups.size(), 3u);
  EXPECT_EQ(table->lookups[0].lookupFlag, 0x0008);
  EXPECT_EQ(table->lookups[1].lookupFlag, 0x0012);
  EXPECT_EQ(table->lookups[1].markFilteringSet, 3);
  EXPECT_EQ(table->lookups[2].markFilteringSet, 0);
  // A subtable of another class makes the cast null, which the assertion below turns into a
  // failure before anything is dereferenced. at(0) throws if the lookup has no subtable.
  auto* single1 = dynamic_cast<const SingleSubstFormat1*>(table->lookups[0].subtables.at(0).get());
  auto* liga = dynamic_cast<const LigatureSubstFormat1*>(table->lookups[1].subtables.at(0).get());
  auto* single2 = dynamic_cast<const SingleSubstFormat2*>(table->lookups[2].subtables.at(0).get());
  ASSERT_TRUE(single1 && liga && single2);
  EXPECT_EQ(single1->deltaGlyphId, -2);
  EXPECT_EQ(single1->coverage->IndexOf(50), 0);
  // A subtable points back to the table that read it, so that pointer is good only while the table
  // lives.
  EXPECT_EQ(single1->owner, table.get());
  ASSERT_EQ(liga->ligatureSets.size(), 1u);
  ASSERT_EQ(liga->ligatureSets[0].size(), 2u);
  EXPECT_EQ(liga->ligatureSets[0][0].ligatureGlyph, 300);
  EXPECT_EQ(liga->ligatureSets[0][0].components, (std::vector<std::uint16_t>{71, 72}));
  EXPECT_EQ(liga->ligatureSets[0][1].components, (std::vector<std::uint16_t>{73}));
  EXPECT_EQ(single2->substitutes, (std::vector<std::uint16_t>{90, 91}));
  EXPECT_EQ(single2->coverage->IndexOf(61), 1);
}

TEST(SubstitutionTableTest, ReverseChainedLookupEndsReadingAndKeepsWhatCameBefore) {
  Assembler a;
  Header(a, 3);
  Lookup(a, 0, 1, 0, {"single"});
  Lookup(a, 1, 8, 0, {"reverse"});
  // This lookup is valid and shares its subtable with lookup 0, yet it must not appear. The
  // refusal at lookup 1 ends the reading, and the refused lookup is not kept either.
  Lookup(a, 2, 1, 0, {"single"});
  SingleFormat1(a, "single", 1, 10);
  a.Label("reverse").U16(1).U16s({0, 0, 0, 0, 0});
  std::exception_ptr error;
  auto table = ReadTable<SubstitutionTable>(a.Finish(), &error);
  ASSERT_TRUE(error);
  EXPECT_THROW(std::rethrow_exception(error), torvi::NotImplementedException);
  EXPECT_EQ(table->lookups.size(), 1u);
  // The scripts and features are read before the lookups, so they survive a failure in the lookup
  // list.
  EXPECT_EQ(table->scripts.size(), 1u);
  EXPECT_EQ(table->featureList.features.size(), 1u);
}

TEST(SubstitutionTableTest, ContextFormat3IsAPlaceholderAndReadingGoesOn) {
  Assembler a;
  Header(a, 3);
  Lookup(a, 0, 5, 0, {"context3"});
  Lookup(a, 1, 6, 0, {"chain3"});
  // Type 42 does not exist and its subtable is the one that lookup 0 already read as type 5. The
  // placeholder must still name 42, so a subtable cannot be reused by its position alone.
  Lookup(a, 2, 42, 0, {"context3"});
  a.Label("context3").U16(3).U16(1).U16(1).Offset16("cov", "context3").U16s({0, 1});
  // The counts are one backtrack coverage, one input coverage, no lookahead and, on the next line,
  // one lookup record of sequence index 0 and lookup 2. Both coverage offsets name the same label,
  // which is why the two objects compare equal below.
  a.Label("chain3").U16(3).U16(1).Offset16("cov", "chain3").U16(1).Offset16("cov", "chain3").U16(0);
  a.U16(1).U16s({0, 2});
  a.Label("cov").U16(1).U16(1).U16(5);
  auto table = ReadTable<SubstitutionTable>(a.Finish());
  ASSERT_EQ(table->lookups.size(), 3u);
  auto* placeholder = dynamic_cast<const UnsupportedSubstitution*>(table->lookups[0].subtables.at(0).get());
  ASSERT_TRUE(placeholder);
  EXPECT_NE(placeholder->ToString().find("format 3"), std::string::npos);
  auto* chain = dynamic_cast<const ChainContextSubstFormat3*>(table->lookups[1].subtables.at(0).get());
  ASSERT_TRUE(chain);
  EXPECT_EQ(chain->backtrackCoverages.size(), 1u);
  EXPECT_EQ(chain->inputCoverages.size(), 1u);
  EXPECT_TRUE(chain->lookaheadCoverages.empty());
  EXPECT_EQ(chain->lookupRecords, (std::vector<LookupRecord>{{0, 2}}));
  EXPECT_EQ(chain->inputCoverages[0], chain->backtrackCoverages[0]) << "one coverage, read once";
  auto* unknown = dynamic_cast<const UnsupportedSubstitution*>(table->lookups[2].subtables.at(0).get());
  ASSERT_TRUE(unknown);
  EXPECT_NE(unknown->ToString().find("42"), std::string::npos);
}

TEST(SubstitutionTableTest, ContextRulesReadGlyphsClassesAndRecords) {
  Assembler a;
  Header(a, 3);
  Lookup(a, 0, 5, 0, {"context1"});
  Lookup(a, 1, 5, 0, {"context2"});
  Lookup(a, 2, 6, 0, {"chain2"});
  a.Label("context1").U16(1).Offset16("cov", "context1").U16(1).Offset16("set1", "context1");
  a.Label("set1").U16(1).Offset16("rule1", "set1");
  // The glyph count of 3 includes the first glyph, which comes from the coverage, so only 7 and 8
  // are stored as input. The record that follows applies lookup 4 at position 1.
  a.Label("rule1").U16(3).U16(1).U16s({7, 8}).U16s({1, 4});
  // Two class sets are announced: the first offset is 0 and the second leads to set2. The empty
  // set keeps its place, because the index in the list is the class of the first glyph.
  a.Label("context2").U16(2).Offset16("cov", "context2").Offset16("classes", "context2").U16(2).U16(0);
  a.Offset16("set2", "context2");
  a.Label("set2").U16(1).Offset16("rule2", "set2");
  a.Label("rule2").U16(2).U16(0).U16(1);
  // After the coverage come three ClassDef offsets, for backtrack, input and lookahead. Only the
  // input one is set, and it names the label that context2 uses.
  a.Label("chain2").U16(2).Offset16("cov", "chain2").U16(0).Offset16("classes", "chain2").U16(0);
  a.U16(1).Offset16("set3", "chain2");
  a.Label("set3").U16(1).Offset16("rule3", "set3");
  // One backtrack class 9, then an input count of 2 that includes the first glyph and leaves one
  // class 1, no lookahead, and one record applying lookup 3 at position 1.
  a.Label("rule3").U16(1).U16(9).U16(2).U16(1).U16(0).U16(1).U16s({1, 3});
  a.Label("cov").U16(1).U16(1).U16(5);
  // Glyphs 5 and 6 are both class 1; the array starts at glyph 5 and has two entries.
  a.Label("classes").U16(1).U16(5).U16(2).U16s({1, 1});
  auto table = ReadTable<SubstitutionTable>(a.Finish());
  ASSERT_EQ(table->lookups.size(), 3u);
  auto* context1 = dynamic_cast<const ContextSubstFormat1*>(table->lookups[0].subtables.at(0).get());
  auto* context2 = dynamic_cast<const ContextSubstFormat2*>(table->lookups[1].subtables.at(0).get());
  auto* chain2 = dynamic_cast<const ChainContextSubstFormat2*>(table->lookups[2].subtables.at(0).get());
  ASSERT_TRUE(context1 && context2 && chain2);
  ASSERT_TRUE(context1->ruleSets.at(0));
  EXPECT_EQ(context1->ruleSets[0]->at(0).input, (std::vector<std::uint16_t>{7, 8}));
  EXPECT_EQ(context1->ruleSets[0]->at(0).lookupRecords, (std::vector<LookupRecord>{{1, 4}}));
  ASSERT_EQ(context2->classSets.size(), 2u);
  EXPECT_FALSE(context2->classSets[0]) << "a 0 offset leaves the class set absent";
  ASSERT_TRUE(context2->classSets[1]);
  EXPECT_EQ(context2->classSets[1]->at(0).input, (std::vector<std::uint16_t>{1}));
  EXPECT_EQ(context2->classDef->ClassOf(6), 1);
  EXPECT_FALSE(chain2->backtrackClassDef) << "a 0 ClassDef offset is no ClassDef";
  // Two subtables of different lookup types that name one ClassDef get the same object.
  EXPECT_EQ(chain2->inputClassDef, context2->classDef);
  const ChainContextRule& rule = chain2->classSets.at(0)->at(0);
  EXPECT_EQ(rule.backtrack, (std::vector<std::uint16_t>{9}));
  EXPECT_EQ(rule.input, (std::vector<std::uint16_t>{1}));
  EXPECT_TRUE(rule.lookahead.empty());
  EXPECT_EQ(rule.lookupRecords, (std::vector<LookupRecord>{{1, 3}}));
}

TEST(SubstitutionTableTest, ExtensionGivesTheSameLigatureObjectAsADirectLookup) {
  Assembler a;
  Header(a, 2);
  Lookup(a, 0, 4, 0, {"liga"});
  Lookup(a, 1, 7, 0, {"ext"});
  // An extension subtable holds a format, the real lookup type and a 32-bit offset counted from
  // itself. Here it leads to the ligature subtable that lookup 0 names directly.
  a.Label("ext").U16(1).U16(4).Offset32("liga", "ext");
  a.Label("liga").U16(1).Offset16("liga.cov", "liga").U16(1).Offset16("ligset", "liga");
  a.Label("liga.cov").U16(1).U16(1).U16(70);
  a.Label("ligset").U16(1).Offset16("lig0", "ligset");
  a.Label("lig0").U16(300).U16(2).U16(71);
  auto table = ReadTable<SubstitutionTable>(a.Finish());
  ASSERT_EQ(table->lookups.size(), 2u);
  // The lookup keeps type 7 as written, while its subtable is already the resolved one. Code that
  // needs the real type has to look at the subtable's class.
  EXPECT_EQ(table->lookups[1].lookupType, 7);
  auto* direct = dynamic_cast<const LigatureSubstFormat1*>(table->lookups[0].subtables.at(0).get());
  auto* extended = dynamic_cast<const LigatureSubstFormat1*>(table->lookups[1].subtables.at(0).get());
  ASSERT_TRUE(direct && extended);
  // The pointers are equal, so the position and the resolved type decide whether a subtable is
  // reused, not the path that led there.
  EXPECT_EQ(direct, extended);
}

TEST(SubstitutionTableTest, SubtableSharedByManyLookupsIsReadOnce) {
  constexpr int kLookups = 2000;
  Assembler a;
  Header(a, kLookups);
  // All 2000 lookups hold an offset to one subtable. Front and back sharing one pointer shows that
  // the reader did not build a copy for each.
  for (int i = 0; i < kLookups; ++i) Lookup(a, i, 2, 0, {"multiple"});
  a.Label("multiple").U16(1).Offset16("cov", "multiple").U16(1).Offset16("seq", "multiple");
  a.Label("cov").U16(1).U16(1).U16(5);
  // Here the count is exactly the number of glyphs that follow, unlike ligature and context
  // counts, which include the first glyph.
  a.Label("seq").U16(3).U16s({6, 7, 8});
  auto table = ReadTable<SubstitutionTable>(a.Finish());
  ASSERT_EQ(table->lookups.size(), static_cast<std::size_t>(kLookups));
  EXPECT_EQ(table->lookups.front().subtables[0], table->lookups.back().subtables[0]);
  auto* multiple = dynamic_cast<const MultipleSubstFormat1*>(table->lookups[0].subtables[0].get());
  ASSERT_TRUE(multiple);
  EXPECT_EQ(multiple->sequences.at(0), (std::vector<std::uint16_t>{6, 7, 8}));
}

TEST(SubstitutionTableTest, RefusedFormatsEndTheReading) {
  struct Case {
    const char* what;
    std::uint16_t type;
    std::uint16_t format;
    bool notSupported;
  };
  const Case cases[] = {
      {"single format 3", 1, 3, true},        {"multiple format 2", 2, 2, true}, {"alternate format 2", 3, 2, true},
      {"ligature format 2", 4, 2, true},      {"context format 4", 5, 4, true},  {"chain format 0", 6, 0, true},
      {"extension of extension", 7, 1, true},
  };
  for (const Case& c : cases) {
    Assembler a;
    Header(a, 2);
    Lookup(a, 0, 1, 0, {"single"});
    Lookup(a, 1, c.type, 0, {"bad"});
    SingleFormat1(a, "single", 1, 10);
    // One body serves all cases. For most of them the format alone is refused and the rest is
    // filler. For the extension, format 1 is valid and the 7 after it is the wrapped type, which
    // makes it an extension of an extension.
    a.Label("bad").U16(c.format).U16(7).U32(8).U16s({0, 0, 0, 0});
    std::exception_ptr error;
    auto table = ReadTable<SubstitutionTable>(a.Finish(), &error);
    ASSERT_TRUE(error) << c.what;
    EXPECT_THROW(std::rethrow_exception(error), torvi::NotSupportedException) << c.what;
    // The good lookup at index 0 stays and the refused one is not added.
    EXPECT_EQ(table->lookups.size(), 1u) << c.what;
  }
}

TEST(SubstitutionTableTest, CountsBeyondTheDataAreEndOfStream) {
  Assembler a;
  Header(a, 1);
  Lookup(a, 0, 2, 0, {"multiple"});
  // The count claims 65535 sequence offsets, which need 131070 bytes, but a single offset follows.
  a.Label("multiple").U16(1).U16(0).U16(0xFFFF).U16(4);
  std::exception_ptr error;
  ReadTable<SubstitutionTable>(a.Finish(), &error);
  ASSERT_TRUE(error);
  EXPECT_THROW(std::rethrow_exception(error), torvi::EndOfStreamException);
}

TEST(SubstitutionTableTest, OverlappingStructuresCannotMakeReadingUnbounded) {
  // 8,000 input coverages at distinct, overlapping positions, each claiming 30,000
  // glyphs that the padding after them supplies: billions of reads if followed.
  Assembler a;
  Header(a, 1);
  Lookup(a, 0, 6, 0, {"chain"});
  constexpr int kCoverages = 8000;
  a.Label("chain").U16(3).U16(0).U16(kCoverages);
  // Three 16-bit fields have been written since the label, so stepping back 6 bytes gives the
  // start of the subtable. It is needed as a number because the coverages have no labels.
  std::size_t chainStart = a.Size() - 6;
  // The coverages start after those 6 bytes, 8000 offsets of 2 bytes and two counts of 2 bytes
  // each, 16010 bytes into the subtable. The last is at 16010 + 4 x 7999 = 48006, which still fits
  // a 16-bit offset.
  std::size_t firstCoverage = chainStart + 6 + 2 * kCoverages + 4;
  for (int i = 0; i < kCoverages; ++i) a.U16(static_cast<std::uint32_t>(firstCoverage - chainStart + 4 * i));
  // There are no lookahead coverages and no lookup records.
  a.U16(0).U16(0);
  // The padding repeats 1 and 30000, so every step of 4 bytes lands on a format 1 coverage with
  // 30000 glyphs. The last one starts at value 15998 and needs 30002 values, which ends exactly at
  // 46000, the length of the padding. No coverage runs out of data, so the refusal can only come
  // from a limit on the work.
  for (int i = 0; i < 2 * kCoverages + 30000; ++i) a.U16(i % 2 == 0 ? 1 : 30000);
  std::exception_ptr error;
  ReadTable<SubstitutionTable>(a.Finish(), &error);
  ASSERT_TRUE(error);
  EXPECT_THROW(std::rethrow_exception(error), torvi::InvalidOperationException);
}

// ---- GPOS ----

// A format-1 pair subtable giving first/second pairs with value format 1 = 0 and
// value format 2 = XAdvance.
void PairFormat1(Assembler& a, const std::string& name, std::uint32_t first,
                 const std::vector<std::pair<std::uint32_t, std::int32_t>>& pairs, std::uint16_t valueFormat1 = 0,
                 std::uint16_t valueFormat2 = ValueRecord::kXAdvance) {
  // The coverage holds one glyph, so there is one pair set.
  a.Label(name).U16(1).Offset16(name + ".cov", name).U16(valueFormat1).U16(valueFormat2).U16(1);
  a.Offset16(name + ".set", name);
  a.Label(name + ".cov").U16(1).U16(1).U16(first);
  a.Label(name + ".set").U16(static_cast<std::uint32_t>(pairs.size()));
  for (auto [second, advance] : pairs) {
    a.U16(second);
    // A value is written as one 16-bit field, so each value format passed in may have only one bit
    // set. More bits would make the reader expect longer records than are written here.
    if (valueFormat1) a.I16(advance);
    if (valueFormat2) a.I16(advance);
  }
}

TEST(PositioningTableTest, PairFormat1AnswersTheSecondValueWhenTheFirstIsAbsent) {
  Assembler a;
  Header(a, 1);
  Lookup(a, 0, 2, 0, {"pair"});
  PairFormat1(a, "pair", 5, {{6, -50}, {6, -99}});
  auto table = ReadTable<PositioningTable>(a.Finish());
  EXPECT_EQ(table->GetPairAdjustment(5, 6), -50) << "the first record of the pair decides";
  // Pairs are ordered: 6 is not a covered first glyph, so the reversed pair gets 0, as does a
  // second glyph without a record.
  EXPECT_EQ(table->GetPairAdjustment(6, 5), 0);
  EXPECT_EQ(table->GetPairAdjustment(5, 7), 0);
}

// Records whose first value holds placements, the advance and device offsets, and
// whose second value holds an advance too: the fields are read in their order, the
// device offsets take their place, and the first value's advance decides.
TEST(PositioningTableTest, PairValuesReadEveryFieldInOrderAndTheFirstValueDecides) {
  using V = ValueRecord;
  // Five bits mean five 16-bit fields. With the second glyph and the one field of value 2, a
  // record takes 2 + 10 + 2 = 14 bytes, so a field that is skipped or forgotten would misplace the
  // record of glyph 7 and spoil its answer.
  const std::uint16_t first = V::kXPlacement | V::kYPlacement | V::kXAdvance | V::kXPlaDevice | V::kXAdvDevice;
  Assembler a;
  Header(a, 1);
  Lookup(a, 0, 2, 0, {"pair"});
  a.Label("pair").U16(1).Offset16("cov", "pair").U16(first).U16(V::kXAdvance).U16(1).Offset16("set", "pair");
  a.Label("cov").U16(1).U16(1).U16(5);
  a.Label("set").U16(2);
  a.U16(6).I16(11).I16(22).I16(-40).U16(0).U16(0).I16(-5);  // second glyph, value 1, value 2
  a.U16(7).I16(1).I16(2).I16(-70).U16(0).U16(0).I16(-3);
  auto table = ReadTable<PositioningTable>(a.Finish());
  EXPECT_EQ(table->GetPairAdjustment(5, 6), -40);
  EXPECT_EQ(table->GetPairAdjustment(5, 7), -70);
}

// For 5 and 6 the first lookup has a record with advance 0, so the search goes on and finds -30.
// For 5 and 7 it finds -20 and stops; the -30 of the second lookup is not added.
TEST(PositioningTableTest, FirstNonZeroPairLookupWins) {
  Assembler a;
  Header(a, 2);
  Lookup(a, 0, 2, 0, {"first"});
  Lookup(a, 1, 2, 0, {"second"});
  PairFormat1(a, "first", 5, {{6, 0}, {7, -20}}, ValueRecord::kXAdvance, 0);
  PairFormat1(a, "second", 5, {{6, -30}, {7, -30}});
  auto table = ReadTable<PositioningTable>(a.Finish());
  EXPECT_EQ(table->GetPairAdjustment(5, 6), -30);
  EXPECT_EQ(table->GetPairAdjustment(5, 7), -20);
}

void PairFormat2(Assembler& a, const std::string& name, std::uint16_t class1Count, std::uint16_t class2Count,
                 const std::vector<std::int32_t>& advances) {
  a.Label(name).U16(2).Offset16(name + ".cov", name).U16(ValueRecord::kXAdvance).U16(0);
  a.Offset16(name + ".class1", name).Offset16(name + ".class2", name).U16(class1Count).U16(class2Count);
  // The advances run through all second classes for first class 0, then for first class 1, and so
  // on. The vector must hold class1Count x class2Count entries, or the labels after it would be
  // read as values.
  for (auto advance : advances) a.I16(advance);
  a.Label(name + ".cov").U16(1).U16(3).U16s({10, 11, 12});
  // First glyphs: 10 class 0, 11 class 1, 12 class 3 (beyond class1Count 2).
  a.Label(name + ".class1").U16(1).U16(11).U16(2).U16s({1, 3});
  // Second glyphs: 20 class 1, 21 class 5 (beyond class2Count 2); others class 0.
  a.Label(name + ".class2").U16(2).U16(2).U16s({20, 20, 1}).U16s({21, 21, 5});
}

TEST(PositioningTableTest, PairFormat2UsesClassZeroForUnlistedGlyphsAndIgnoresClassesBeyondTheRecords) {
  Assembler a;
  Header(a, 1);
  Lookup(a, 0, 2, 0, {"pair"});
  // With two classes on each side, the entry is first class x 2 + second class. Glyph 11 is class
  // 1 and glyph 20 is class 1, which gives entry 3, the -8.
  PairFormat2(a, "pair", 2, 2, {-1, -2, -7, -8});
  auto table = ReadTable<PositioningTable>(a.Finish());
  struct Case {
    std::uint32_t first, second;
    std::int32_t expected;
  };
  // Glyph 13 has no listed class but is not covered either, so it gets 0 and not the class 0 row.
  // Glyph 10 is covered without a listed class and does use that row.
  for (Case c : {Case{10, 20, -2}, Case{10, 30, -1}, Case{11, 20, -8}, Case{11, 30, -7}, Case{11, 21, 0},
                 Case{12, 20, 0}, Case{13, 20, 0}})
    EXPECT_EQ(table->GetPairAdjustment(c.first, c.second), c.expected) << c.first << "," << c.second;
}

TEST(PositioningTableTest, PairFormat2ClassCountsAreCheckedBeforeAllocating) {
  // A value record of device offsets alone still takes their bytes.
  for (std::uint16_t valueFormat : {ValueRecord::kXAdvance, ValueRecord::kXPlaDevice, ValueRecord::kYAdvDevice}) {
    Assembler big;
    Header(big, 1);
    Lookup(big, 0, 2, 0, {"pair"});
    // 65535 x 65535 records of 2 bytes would take more than 8 GB. The data ends right after the
    // counts, so the reader has to compare that need with the bytes left before it reserves
    // memory.
    big.Label("pair").U16(2).U16(0).U16(valueFormat).U16(0).U16(0).U16(0).U16(0xFFFF).U16(0xFFFF);
    std::exception_ptr error;
    ReadTable<PositioningTable>(big.Finish(), &error);
    ASSERT_TRUE(error) << valueFormat;
    EXPECT_THROW(std::rethrow_exception(error), torvi::EndOfStreamException);
  }

  // With both value formats 0 the records take no bytes: nothing is made, the pair
  // answers 0.
  Assembler empty;
  Header(empty, 1);
  Lookup(empty, 0, 2, 0, {"pair"});
  empty.Label("pair").U16(2).Offset16("cov", "pair").U16(0).U16(0).Offset16("cls", "pair").Offset16("cls", "pair");
  // The same counts with records of 0 bytes pass a check against the remaining data, so the reader
  // must also avoid creating more than four billion empty records.
  empty.U16(0xFFFF).U16(0xFFFF);
  empty.Label("cov").U16(1).U16(1).U16(3);
  // Glyph 3 is covered and has class 7 on both sides, within the counts, so the query gets as far
  // as the missing records and has to answer 0 there.
  empty.Label("cls").U16(1).U16(3).U16(1).U16(7);
  auto table = ReadTable<PositioningTable>(empty.Finish());
  ASSERT_EQ(table->lookups.size(), 1u);
  EXPECT_EQ(table->GetPairAdjustment(3, 3), 0);
}

TEST(PositioningTableTest, CursiveBecomesAPlaceholderAndExtensionPairsTakePart) {
  Assembler a;
  Header(a, 3);
  Lookup(a, 0, 3, 0, {"cursive"});
  Lookup(a, 1, 9, 0, {"ext"});
  // The same bytes as lookup 0 under a type that does not exist. The placeholder has to name type
  // 12, so the one made for type 3 cannot be handed out again.
  Lookup(a, 2, 12, 0, {"cursive"});
  a.Label("cursive").U16(1).U16(0).U16(0);
  // The extension wraps type 2, a pair subtable, which has to take part in GetPairAdjustment like
  // one named directly.
  a.Label("ext").U16(1).U16(2).Offset32("pair", "ext");
  PairFormat1(a, "pair", 5, {{6, -40}});
  auto table = ReadTable<PositioningTable>(a.Finish());
  ASSERT_EQ(table->lookups.size(), 3u);
  EXPECT_TRUE(dynamic_cast<const UnsupportedPositioning*>(table->lookups[0].subtables.at(0).get()));
  EXPECT_TRUE(table->extension);
  EXPECT_TRUE(dynamic_cast<const PairPosFormat1*>(table->lookups[1].subtables.at(0).get()));
  auto* unknown = dynamic_cast<const UnsupportedPositioning*>(table->lookups[2].subtables.at(0).get());
  ASSERT_TRUE(unknown);
  EXPECT_NE(unknown->ToString().find("12"), std::string::npos);
  EXPECT_EQ(table->GetPairAdjustment(5, 6), -40);
}

TEST(PositioningTableTest, MarkAttachmentsReadAnchorsAndLeaveZeroOffsetsEmpty) {
  Assembler a;
  Header(a, 3);
  Lookup(a, 0, 6, 0, {"markmark"});
  // Mark-to-base and mark-to-mark have the same layout, so one block of bytes serves both lookups.
  // The results must still be of two classes, chosen by the lookup type.
  Lookup(a, 1, 4, 0, {"markmark"});
  Lookup(a, 2, 5, 0, {"marklig"});
  // The 2 is the number of mark classes. It sets how many anchor offsets each entry of mark2 has:
  // one entry with a 0 and the offset of anchor2.
  a.Label("markmark").U16(1).Offset16("cov", "markmark").Offset16("cov", "markmark").U16(2);
  a.Offset16("marks", "markmark").Offset16("mark2", "markmark");
  a.Label("marks").U16(1).U16(1).Offset16("anchor3", "marks");
  a.Label("mark2").U16(1).U16(0).Offset16("anchor2", "mark2");
  // Format 3 ends with two device offsets, both 0 here. Format 2 on the next line ends with the
  // index of a contour point, 4.
  a.Label("anchor3").U16(3).I16(-5).I16(600).U16(0).U16(0);
  a.Label("anchor2").U16(2).I16(10).I16(20).U16(4);
  a.Label("marklig").U16(1).Offset16("cov", "marklig").Offset16("cov", "marklig").U16(2);
  a.Offset16("ligmarks", "marklig").Offset16("ligs", "marklig");
  a.Label("ligmarks").U16(0);
  a.Label("ligs").U16(1).Offset16("attach", "ligs");
  // Two components with two offsets each, one for every mark class. The 6 and 8 do not lead to
  // real anchors; the test expects them back as plain numbers, so the reader must not follow them.
  a.Label("attach").U16(2).U16s({0, 6, 8, 0});
  a.Label("cov").U16(1).U16(1).U16(5);
  auto table = ReadTable<PositioningTable>(a.Finish());
  ASSERT_EQ(table->lookups.size(), 3u);
  auto* markMark = dynamic_cast<const MarkMarkPosFormat1*>(table->lookups[0].subtables.at(0).get());
  auto* markBase = dynamic_cast<const MarkBasePosFormat1*>(table->lookups[1].subtables.at(0).get());
  auto* markLig = dynamic_cast<const MarkLigPosFormat1*>(table->lookups[2].subtables.at(0).get());
  ASSERT_TRUE(markMark && markBase && markLig);
  ASSERT_EQ(markMark->markArray.size(), 1u);
  EXPECT_EQ(markMark->markArray[0].markClass, 1);
  ASSERT_TRUE(markMark->markArray[0].anchor);
  EXPECT_EQ(markMark->markArray[0].anchor->format, 3);
  EXPECT_EQ(markMark->markArray[0].anchor->y, 600);
  ASSERT_EQ(markMark->targetArray.size(), 1u);
  ASSERT_EQ(markMark->targetArray[0].size(), 2u);
  EXPECT_FALSE(markMark->targetArray[0][0]);
  ASSERT_TRUE(markMark->targetArray[0][1]);
  EXPECT_EQ(markMark->targetArray[0][1]->anchorPoint, 4);
  EXPECT_EQ(markLig->ligatureArray.at(0), (std::vector<std::vector<std::uint16_t>>{{0, 6}, {8, 0}}));
}

TEST(PositioningTableTest, RefusalsAndPlaceholders) {
  struct Case {
    const char* what;
    std::uint16_t type;
    std::uint16_t format;
    bool refused;  // else a placeholder and the table is read on
  };
  const Case cases[] = {
      {"single format 3", 1, 3, true},
      {"extension of extension", 9, 1, true},
      {"pair format 3", 2, 3, false},
      {"mark-to-base format 2", 4, 2, false},
      {"mark-to-ligature format 2", 5, 2, false},
      {"mark-to-mark format 2", 6, 2, false},
      {"context format 4", 7, 4, false},
      {"chain format 4", 8, 4, false},
  };
  for (const Case& c : cases) {
    Assembler a;
    Header(a, 2);
    Lookup(a, 0, c.type, 0, {"bad"});
    Lookup(a, 1, 2, 0, {"pair"});
    // For type 9 the second field is the wrapped type, so the 9 makes an extension of an
    // extension. In the other cases the format decides and the rest is filler.
    a.Label("bad").U16(c.format).U16(9).U32(8).U16s({0, 0, 0, 0});
    PairFormat1(a, "pair", 5, {{6, -40}});
    std::exception_ptr error;
    auto table = ReadTable<PositioningTable>(a.Finish(), &error);
    if (c.refused) {
      ASSERT_TRUE(error) << c.what;
      EXPECT_THROW(std::rethrow_exception(error), torvi::NotSupportedException) << c.what;
      // The bad lookup comes first, so a refusal leaves no lookups and the good pair lookup after
      // it is never reached. With a placeholder the reading goes on and the pair answers -40.
      EXPECT_TRUE(table->lookups.empty()) << c.what;
      EXPECT_EQ(table->GetPairAdjustment(5, 6), 0) << c.what;
    } else {
      EXPECT_FALSE(error) << c.what;
      ASSERT_EQ(table->lookups.size(), 2u) << c.what;
      auto* placeholder = dynamic_cast<const UnsupportedPositioning*>(table->lookups[0].subtables.at(0).get());
      ASSERT_TRUE(placeholder) << c.what;
      EXPECT_NE(placeholder->ToString().find(std::to_string(c.format)), std::string::npos) << c.what;
      EXPECT_EQ(table->GetPairAdjustment(5, 6), -40) << c.what;
    }
  }

  Assembler anchor;
  Header(anchor, 1);
  Lookup(anchor, 0, 4, 0, {"mb"});
  anchor.Label("mb").U16(1).Offset16("cov", "mb").Offset16("cov", "mb").U16(1).Offset16("marks", "mb");
  anchor.Offset16("bases", "mb");
  anchor.Label("marks").U16(1).U16(0).Offset16("bad", "marks");
  anchor.Label("bases").U16(0);
  // Anchors have formats 1 to 3. The subtable around this one is well formed, so the refusal has
  // to come from the anchor and pass up through the mark array; it does not become a placeholder.
  anchor.Label("bad").U16(4).U16s({0, 0});
  anchor.Label("cov").U16(1).U16(1).U16(5);
  std::exception_ptr error;
  ReadTable<PositioningTable>(anchor.Finish(), &error);
  ASSERT_TRUE(error);
  EXPECT_THROW(std::rethrow_exception(error), torvi::NotSupportedException);
}

TEST(PositioningTableTest, PartlyReadTableStillAnswersPairs) {
  Assembler a;
  Header(a, 2);
  Lookup(a, 0, 2, 0, {"pair"});
  Lookup(a, 1, 1, 0, {"bad"});
  PairFormat1(a, "pair", 5, {{6, -40}});
  // A single adjustment of format 7 is refused, which ends the reading after the pair lookup has
  // been stored.
  a.Label("bad").U16(7);
  std::exception_ptr error;
  auto table = ReadTable<PositioningTable>(a.Finish(), &error);
  ASSERT_TRUE(error);
  EXPECT_EQ(table->GetPairAdjustment(5, 6), -40);
}

TEST(PositioningTableTest, FirstQueriesFromSeveralThreadsBuildOneList) {
  Assembler a;
  Header(a, 2);
  Lookup(a, 0, 2, 0, {"first"});
  Lookup(a, 1, 2, 0, {"second"});
  PairFormat1(a, "first", 5, {{6, -20}});
  PairFormat1(a, "second", 5, {{7, -30}});
  auto table = ReadTable<PositioningTable>(a.Finish());
  // Each thread writes only its own element, so the answers need no lock. No query has been made
  // on this table before, so the threads compete for the first one. Odd indices ask for glyph 6
  // from the first lookup and even ones for glyph 7 from the second, so a list seen half built
  // would give a wrong answer.
  std::vector<std::int32_t> answers(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < answers.size(); ++i)
    threads.emplace_back([&, i] { answers[i] = table->GetPairAdjustment(5, i % 2 ? 6 : 7); });
  // All threads must have ended before the answers are read.
  for (auto& thread : threads) thread.join();
  for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], i % 2 ? -20 : -30);
}

// ---- The test fonts against fontTools ----

std::string Golden(const std::string& name) { return EdgeFont(name); }

// "file face tag" -> the lookups fontTools reads, as "type/flag/subtables/first type".
std::map<std::string, std::vector<std::string>> LookupGoldens() {
  std::map<std::string, std::vector<std::string>> goldens;
  std::ifstream in(Golden("layout_lookups.txt"));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string file, face, tag;
    std::size_t count = 0;
    words >> file >> face >> tag >> count;
    // Two lines with the same key would add to one list, and the count check below would then
    // fail.
    std::vector<std::string>& lookups = goldens[file + " " + face + " " + tag];
    std::string entry;
    while (words >> entry) lookups.push_back(entry);
    // The line states its own number of lookups, so a cut line is noticed here and not as a font
    // mismatch later. Only the start of a long line is printed.
    EXPECT_EQ(lookups.size(), count) << line.substr(0, 60);
  }
  return goldens;
}

// type/flag/subtable count: what this library keeps in the lookup (the type of the
// first subtable is carried by its class).
std::string Describe(const LayoutLookup& lookup) {
  return std::to_string(lookup.lookupType) + "/" + std::to_string(lookup.lookupFlag) + "/" +
         std::to_string(lookup.subtables.size());
}

// Drops the first subtable's type, the last part of a golden entry, to match Describe(): "7/0/1/8"
// becomes "7/0/1".
std::string Head(const std::string& entry) { return entry.substr(0, entry.rfind('/')); }

// Unlike ReadTable, this reads inside a whole font: the record is set and the reader moved to the
// table's offset before Read(). An exception is always stored, and the caller has to check error.
template <class Table>
std::unique_ptr<Table> ReadFontTable(std::span<const std::uint8_t> bytes, const SfntTableRecord& record,
                                     std::exception_ptr& error) {
  auto table = std::make_unique<Table>();
  table->tableRecord = record;
  BigEndianBinaryReader reader(bytes);
  reader.Seek(record.offset);
  try {
    table->Read(reader);
  } catch (...) {
    error = std::current_exception();
  }
  return table;
}

// Driven by the golden: every table it names is compared, in the package font it
// names, so fonts a machine has beyond the test packages are never read.
TEST(LayoutCorpus, EveryGsubAndGposReadsTheLookupsFontToolsReads) {
  const auto goldens = LookupGoldens();
  // The golden's own size, kept as a floor: a golden that lost tables fails here.
  constexpr std::size_t kComparedAtLeast = 500;
  ASSERT_GE(goldens.size(), kComparedAtLeast);
  // The golden lists a file's tables together: one font's bytes are held at a time.
  std::string heldFile;
  Bytes8 bytes;
  std::size_t compared = 0;
  for (const auto& [key, expected] : goldens) {
    SCOPED_TRACE(key);
    std::istringstream words(key);
    std::string file, tag;
    std::size_t face = 0;
    words >> file >> face >> tag;
    const std::string path = PackageFont(file);
    ASSERT_FALSE(path.empty()) << "the golden names a font no test package holds";
    // Keys begin with the file name and the map is sorted, so all keys of one file are neighbours
    // and each font is loaded once.
    if (file != heldFile) {
      bytes = ReadFileBytes(path);
      heldFile = file;
    }
    const auto positions = FacePositions(bytes);
    ASSERT_LT(face, positions.size());
    SfntDirectory directory(bytes);
    // In a collection the directory of a face does not start at byte 0, so the reader must be
    // moved to the face before Read().
    directory.Reader().Seek(positions[face]);
    directory.Read();
    const std::u16string tag16(tag.begin(), tag.end());
    const SfntTableRecord* record = directory.GetRecord(tag16);
    ASSERT_NE(record, nullptr);
    std::exception_ptr error;
    std::vector<LayoutLookup> lookups;
    if (tag == "GSUB") {
      // The table is a temporary, so its lookups are copied out before it goes. Below, only their
      // type, flag and subtable count are used.
      lookups = ReadFontTable<SubstitutionTable>(bytes, *record, error)->lookups;
    } else {
      lookups = ReadFontTable<PositioningTable>(bytes, *record, error)->lookups;
    }
    // A reading that was cut short may hold fewer lookups than the golden, but those it has must
    // match from the first on. The branches below decide whether stopping early was right.
    ASSERT_LE(lookups.size(), expected.size());
    for (std::size_t i = 0; i < lookups.size(); ++i)
      ASSERT_EQ(Describe(lookups[i]), Head(expected[i])) << "lookup " << i;
    if (error) {
      // Reverse chained single substitution is the one refusal real fonts meet.
      ASSERT_LT(lookups.size(), expected.size());
      // The number of lookups read is also the index of the refused one. Its entry ends with the
      // type of the first subtable, so an extension lookup that wraps type 8 is recognised as
      // well.
      EXPECT_EQ(expected[lookups.size()].substr(expected[lookups.size()].rfind('/')), "/8");
      EXPECT_THROW(std::rethrow_exception(error), torvi::NotImplementedException);
    } else {
      EXPECT_EQ(lookups.size(), expected.size());
    }
    ++compared;
  }
  EXPECT_EQ(compared, goldens.size());
}

class PairGridTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PairGridTest, PairAdjustmentsEqualFontToolsOverALatinGrid) {
  Bytes8 bytes = ReadFileBytes(GetParam());
  std::string base = std::filesystem::path(GetParam()).stem().string();
  std::ifstream in(Golden("pairs_" + base + ".txt"));
  ASSERT_TRUE(in) << base;
  std::string line;
  // The first line of the golden lists the glyphs of the grid; each entry after it is a first
  // glyph, a second glyph and the adjustment.
  std::getline(in, line);
  std::istringstream glyphLine(line);
  std::vector<std::uint32_t> glyphs;
  for (std::uint32_t glyph; glyphLine >> glyph;) glyphs.push_back(glyph);
  ASSERT_EQ(glyphs.size(), 200u);
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::int32_t> expected;
  for (std::uint32_t first, second; in >> first >> second;) in >> expected[{first, second}];

  SfntDirectory directory(bytes);
  directory.Read();
  std::exception_ptr error;
  auto table = ReadFontTable<PositioningTable>(bytes, *directory.GetRecord(u"GPOS"), error);
  ASSERT_FALSE(error);
  int differences = 0, nonZero = 0;
  for (std::uint32_t first : glyphs) {
    for (std::uint32_t second : glyphs) {
      auto found = expected.find({first, second});
      // The golden leaves out pairs without an adjustment, so a missing entry means 0.
      std::int32_t want = found == expected.end() ? 0 : found->second;
      std::int32_t got = table->GetPairAdjustment(first, second);
      if (got != 0) ++nonZero;
      // The count goes up for every difference, but only the first five are printed; the grid has
      // 200 x 200 = 40000 pairs.
      if (got != want && differences++ < 5) ADD_FAILURE() << first << "," << second << ": " << got << " != " << want;
    }
  }
  EXPECT_EQ(differences, 0);
  // Catches golden entries that the grid never asks about, and entries of 0, which the comparison
  // of single pairs would not show. The check below keeps an empty golden from passing.
  EXPECT_EQ(nonZero, static_cast<int>(expected.size()));
  EXPECT_GT(nonZero, 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, PairGridTest,
                         ::testing::Values("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                           "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                                           "/usr/share/fonts/opentype/freefont/FreeSerif.otf"),
                         [](const auto& paramInfo) { return ParamName(paramInfo.param); });

}  // namespace
}  // namespace fonttest
