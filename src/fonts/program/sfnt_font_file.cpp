/*
 * Parses TrueType and OpenType files in two ways. Open and Load read a whole face: SelectFace
 * points directory_ at a plain font or the collection member with the wanted name, Read fills the
 * table members, and BuildFontProgram turns them into a FontProgram. ReadFaceInfos only lists
 * faces, using FaceListing to fetch a few tables per face from a stream within a byte budget. Both
 * paths take style bits from StyleBitsOf, so listing and loading follow the same rule. The subset
 * methods check their pointers, read the program's source again and forward to free functions.
 */
#include "fonts/program/sfnt_font_file.h"

#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "fonts/lookup/font_name_aliases.h"
#include "fonts/sfnt/big_endian_binary_reader.h"
#include "fonts/sfnt/sfnt_read_helpers.h"
#include "fonts/subset/font_subset_glyph_map.h"
#include "fonts/subset/font_subset_writer.h"
#include "foundation/errors.h"
#include "foundation/text/text_case.h"
#include "foundation/util/platform_info.h"

namespace torvi::fonts {

namespace {

const std::u16string kHead = u"head", kHhea = u"hhea", kVhea = u"vhea", kMaxp = u"maxp", kName = u"name",
                     kOs2 = u"OS/2", kHmtx = u"hmtx", kVmtx = u"vmtx", kCmap = u"cmap", kPost = u"post",
                     kKern = u"kern", kGsub = u"GSUB", kGpos = u"GPOS", kHdmx = u"hdmx", kCff = u"CFF ";

// Subfamily words that mark a bold or an italic face the style bits may not.
constexpr std::u16string_view kBoldWord = u"bold";
constexpr std::u16string_view kItalicWord = u"italic";

// Unicode range bits 52 to 56, 58, 59 and 61 (the CJK blocks), in ulUnicodeRange2.
constexpr std::uint32_t kCjkRangeMask = 0x2DF00000;

bool ContainsIgnoreCase(std::u16string_view text, std::u16string_view word) {
  return FoldName(text).find(FoldName(word)) != std::u16string::npos;
}

// Every string of the name id of the first platform that has any: Windows, then
// Macintosh, then Unicode; as the table holds them.
std::span<const NameGroup::Entry> NamesOfFirstPlatform(const NameTable& names, std::uint16_t nameId) {
  // A platform whose group lacks this name id is passed over like a missing one, and names of
  // different platforms are not mixed. The result is a view, so the name table must outlive it.
  for (std::uint16_t platform :
       {NameTable::kPlatformWindows, NameTable::kPlatformMacintosh, NameTable::kPlatformUnicode}) {
    const NameGroup* group = names.GetGroup(platform);
    if (!group) continue;
    std::span<const NameGroup::Entry> all = group->Entries(nameId);
    if (!all.empty()) return all;
  }
  return {};
}

// The preferred string of the name id on the first platform that has one.
std::optional<std::u16string> PreferredOfFirstPlatform(const NameTable& names, std::uint16_t nameId) {
  for (std::uint16_t platform :
       {NameTable::kPlatformWindows, NameTable::kPlatformMacintosh, NameTable::kPlatformUnicode}) {
    const NameGroup* group = names.GetGroup(platform);
    if (!group) continue;
    if (auto name = group->GetPreferredName(nameId)) return name;
  }
  return std::nullopt;
}

void RequireArgument(const void* value, const char* name) {
  if (!value) throw ArgumentNullException("Value cannot be null.", name);
}

// The program's face, read again from its source. The bytes live as long as the
// returned value, which the forwards below keep to the end of their call.
SubsetSource SourceOf(const FontProgram* program) {
  RequireArgument(program, "fontProgram");
  return SubsetSource::FromProgram(*program);
}

}  // namespace

// The pointers are checked before SourceOf reads the font again, so a null argument costs no
// reading. The fonts:: prefix on the forward is needed: a plain name inside this member would find
// the member itself first.
void SfntFontFile::WriteTrueTypeSubset(const FontProgram* program, const CodeMap* charMap,
                                       std::map<std::int32_t, std::int32_t>* glyphMap, FontDataWriter* output,
                                       SfntWriter* writer, bool normalizeOs2) {
  RequireArgument(program, "fontProgram");
  RequireArgument(charMap, "charMap");
  RequireArgument(glyphMap, "glyphMap");
  RequireArgument(output, "output");
  RequireArgument(writer, "writer");
  fonts::WriteTrueTypeSubset(SourceOf(program).face, *charMap, *glyphMap, *output, *writer, normalizeOs2);
}

void SfntFontFile::WriteCffSubset(const FontProgram* program, const std::vector<std::int32_t>* glyphSet,
                                  FontDataWriter* output, bool bareCff, SfntWriter* writer) {
  RequireArgument(program, "fontProgram");
  RequireArgument(glyphSet, "glyphSet");
  RequireArgument(output, "output");
  RequireArgument(writer, "writer");
  fonts::WriteCffSubset(SourceOf(program).face, *glyphSet, *output, bareCff, *writer);
}

void SfntFontFile::ExtractFromCollection(const FontProgram* program, FontDataWriter* output) {
  RequireArgument(program, "fontProgram");
  RequireArgument(output, "output");
  fonts::ExtractFromCollection(SourceOf(program).face, *output);
}

std::map<std::int32_t, GlyphShape> SfntFontFile::ReadSubsetShapes(const FontProgram* program,
                                                                  const std::map<std::int32_t, std::int32_t>* glyphMap,
                                                                  std::uint16_t unitsPerEm) {
  RequireArgument(program, "fontProgram");
  RequireArgument(glyphMap, "glyphMap");
  return fonts::ReadSubsetShapes(SourceOf(program).face, *glyphMap, unitsPerEm);
}

std::map<std::int32_t, GlyphShape> SfntFontFile::ReadGlyphShapes(const FontProgram* program,
                                                                 std::span<const std::int32_t> glyphIds) {
  return fonts::ReadGlyphShapes(SourceOf(program).face, glyphIds);
}

// Folds unit by unit, so the result is as long as the name and the halves of a surrogate pair are
// folded separately.
std::u16string FoldName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& unit : folded) unit = TextCase::FoldUnit(unit);
  return folded;
}

// directory_ is built from *bytes_, so bytes_ has to be declared ahead of it: members are
// initialised in declaration order, whatever this list says.
SfntFontFile::SfntFontFile(Bytes bytes) : bytes_(std::move(bytes)), directory_(*bytes_) {}

FontProgramPtr SfntFontFile::Open(std::shared_ptr<const FontSource> source, const std::u16string& fullName) {
  if (!source) throw ArgumentNullException("Value cannot be null.", "source");
  // The whole file is read while source is still held; it is moved into the program only after
  // Load, which works on bytes alone. A program made by Load itself has no source, so
  // GetSourceName gives it a made-up name.
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(source->ReadAll());
  std::shared_ptr<FontProgram> program = Load(std::move(bytes), fullName);
  program->source = std::move(source);
  program->Seal();
  return program;
}

std::shared_ptr<FontProgram> SfntFontFile::Load(Bytes bytes, const std::u16string& fullName) {
  if (!bytes) throw ArgumentNullException("Value cannot be null.", "bytes");
  SfntFontFile file(std::move(bytes));
  file.Read(fullName);
  std::shared_ptr<FontProgram> program = file.BuildFontProgram();
  program->Seal();
  return program;
}

// The order matters. SelectFace comes first because the table reads go through directory_; hhea
// and maxp come before hmtx, and vhea before vmtx, because they supply the counts those tables are
// read with. For a font without vhea, vmtx_ stays empty.
void SfntFontFile::Read(const std::u16string& fullName) {
  SelectFace(fullName);
  head_ = GetHead();
  name_ = ReadNameTable();
  os2_ = GetOs2();
  hhea_ = GetHhea();
  vhea_ = GetVhea();
  maxp_ = GetMaxp();
  hmtx_ = GetHmtx(hhea_->numberOfHMetrics, maxp_->numGlyphs);
  if (vhea_) vmtx_ = GetVmtx(vhea_->numberOfHMetrics, maxp_->numGlyphs);
  cmap_ = GetCmap();
  post_ = GetPost();
  kern_ = ReadKern();
  substitution_ = ReadSubstitutionTable();
  positioning_ = ReadPositioningTable();
  hdmx_ = ReadHdmx(maxp_->numGlyphs);
}

void SfntFontFile::SelectFace(const std::u16string& fullName) {
  fromCollection_ = false;
  collectionIndex_ = 0;
  FontDataReader& reader = directory_.Reader();
  TrueTypeCollectionHeader header;
  // Only a collection consults fullName; a plain font is taken whatever its name.
  if (header.TryRead(reader)) {
    fromCollection_ = true;
    collectionIndex_ = FindFaceInCollection(header, fullName);
    reader.Seek(header.offsetTables[static_cast<std::size_t>(collectionIndex_)]);
    if (!directory_.TryRead()) throw InvalidOperationException("The collection member is not a font.");
    return;
  }
  // The collection test has already read from this reader, so it goes back to the start.
  reader.Seek(0);
  if (!directory_.TryRead()) throw InvalidOperationException("The data is not a font.");
}

std::int32_t SfntFontFile::FindFaceInCollection(const TrueTypeCollectionHeader& header,
                                                const std::u16string& fullName) {
  // The index returned is the member's place in offsetTables, not its rank among the distinct
  // members, because SelectFace seeks with it and BuildFontProgram stores it.
  for (std::size_t i : header.DistinctMembers(kMaxFacesPerFile)) {
    directory_.Reader().Seek(header.offsetTables[i]);
    if (FaceHasFullName(fullName)) return static_cast<std::int32_t>(i);
  }
  throw InvalidOperationException("The collection holds no face with that full name.");
}

// Reads the directory from the reader's current position, so the caller must seek first, and
// leaves directory_ on the face it tested. A full name in any language counts, but only on the
// first platform that has full names.
bool SfntFontFile::FaceHasFullName(const std::u16string& fullName) {
  directory_.Read();
  const NameTable names = ReadNameTable();
  for (const auto& [language, name] : NamesOfFirstPlatform(names, NameTable::kFullName))
    if (TextCase::EqualsIgnoreCase(std::u16string_view(name), std::u16string_view(fullName), false)) return true;
  return false;
}

const SfntTableRecord& SfntFontFile::GetTableRecord(const std::u16string& tag) const {
  const SfntTableRecord* record = directory_.GetRecord(tag);
  if (!record) {
    std::string narrow(tag.begin(), tag.end());
    throw InvalidOperationException("The font has no '" + narrow + "' table.");
  }
  return *record;
}

HeadTable SfntFontFile::GetHead() {
  FontDataReader reader = directory_.TableReader(kHead);
  return HeadTable::Read(reader);
}

HheaTable SfntFontFile::GetHhea() {
  FontDataReader reader = directory_.TableReader(kHhea);
  return HheaTable::Read(reader);
}

std::optional<VheaTable> SfntFontFile::GetVhea() {
  if (!directory_.HasTable(kVhea)) return std::nullopt;
  FontDataReader reader = directory_.TableReader(kVhea);
  return VheaTable::Read(reader);
}

MaxpTable SfntFontFile::GetMaxp() {
  FontDataReader reader = directory_.TableReader(kMaxp);
  return MaxpTable::Read(reader);
}

Os2Table SfntFontFile::GetOs2() {
  FontDataReader reader = directory_.TableReader(kOs2);
  return Os2Table::Read(reader);
}

HmtxTable SfntFontFile::GetHmtx(std::uint32_t numberOfHMetrics, std::uint32_t glyphCount) {
  FontDataReader reader = directory_.TableReader(kHmtx);
  return HmtxTable::Read(reader, numberOfHMetrics, glyphCount);
}

std::optional<VmtxTable> SfntFontFile::GetVmtx(std::uint32_t numOfLongVerMetrics, std::uint32_t glyphCount) {
  // Without a long metric no glyph has an advance to share: the table is unusable.
  if (!directory_.HasTable(kVmtx) || numOfLongVerMetrics == 0) return std::nullopt;
  FontDataReader reader = directory_.TableReader(kVmtx);
  return VmtxTable::Read(reader, numOfLongVerMetrics, glyphCount);
}

std::unique_ptr<CmapTable> SfntFontFile::GetCmap() {
  FontDataReader reader = directory_.TableReader(kCmap);
  return CmapTable::Read(reader);
}

PostTable SfntFontFile::GetPost() {
  FontDataReader reader = directory_.TableReader(kPost);
  return PostTable::Read(reader, static_cast<std::uint32_t>(reader.Length()));
}

NameTable SfntFontFile::ReadNameTable() {
  FontDataReader reader = directory_.TableReader(kName);
  return NameTable::Read(reader);
}

KernPairs SfntFontFile::ReadKern() {
  if (!directory_.HasTable(kKern)) return {};
  FontDataReader reader = directory_.TableReader(kKern);
  return KernPairs::Read(reader);
}

template <class Table>
std::shared_ptr<Table> SfntFontFile::ReadLayoutTable(const std::u16string& tag) {
  // Null means the font has no such table, which GetPairKerning tests for. Once a record exists
  // the result is not null, even when reading fails at once.
  const SfntTableRecord* record = directory_.GetRecord(tag);
  if (!record) return nullptr;
  // The table is attached before it is read: one that fails part-way stays with the
  // lookups read before the failure.
  auto table = std::make_shared<Table>();
  table->tableRecord = *record;
  try {
    BigEndianBinaryReader reader(directory_.TableSpan(tag));
    table->Read(reader);
  } catch (const std::exception& error) {
    SfntReadHelpers::Trace("The %s table was read in part: %s", tag, error.what());
  }
  return table;
}

std::shared_ptr<SubstitutionTable> SfntFontFile::ReadSubstitutionTable() {
  return ReadLayoutTable<SubstitutionTable>(kGsub);
}

std::shared_ptr<PositioningTable> SfntFontFile::ReadPositioningTable() {
  return ReadLayoutTable<PositioningTable>(kGpos);
}

// Unlike the layout tables, a table that fails to read is dropped whole, and the font still loads.
std::optional<HdmxTable> SfntFontFile::ReadHdmx(std::uint32_t glyphCount) {
  if (!directory_.HasTable(kHdmx)) return std::nullopt;
  try {
    FontDataReader reader = directory_.TableReader(kHdmx);
    return HdmxTable::Read(reader, glyphCount);
  } catch (const std::exception& error) {
    SfntReadHelpers::Trace("The %s table was not read: %s", kHdmx, error.what());
    return std::nullopt;
  }
}

std::unique_ptr<CffFont> SfntFontFile::GetCff() {
  FontDataReader reader = directory_.TableReader(kCff);
  return CffFont::Read(reader);
}

std::int32_t SfntFontFile::GetStyleBits() const { return StyleBitsOf(*os2_, *head_, *name_); }

// The head bits are used only when fsSelection is 0; the subfamily words can add bold or italic
// but remove nothing. With 0x21 the result is bold and italic, 3. With 0x40 head is not asked, and
// a subfamily "Bold Oblique" gives only bold, 1.
std::int32_t SfntFontFile::StyleBitsOf(const Os2Table& os2, const HeadTable& head, const NameTable& names) {
  std::int32_t style = 0;
  const std::uint16_t selection = os2.fsSelection;
  if (selection != 0) {
    if (selection & 0x20) style |= kStyleBold;
    if (selection & 0x01) style |= kStyleItalic;
    if (selection & 0x02) style |= kStyleUnderline;
    if (selection & 0x10) style |= kStyleStrikeout;
  } else {
    style = head.StyleBits();
  }
  const std::u16string subfamily = names.GetName(NameTable::kSubfamilyName).value_or(u"");
  if (ContainsIgnoreCase(subfamily, kBoldWord)) style |= kStyleBold;
  if (ContainsIgnoreCase(subfamily, kItalicWord)) style |= kStyleItalic;
  return style;
}

LineMetrics SfntFontFile::GetTypographicLineMetrics() const {
  const Os2Table& os2 = *os2_;
  // sTypoDescender is normally negative, so it is negated for a descent that counts downwards.
  // Ascender 800, descender -200 and line gap 90 give ascent 800, descent 200 and line spacing 800
  // + 90 + 200 = 1090.
  return {os2.sTypoAscender, -os2.sTypoDescender, os2.sTypoAscender + os2.sTypoLineGap - os2.sTypoDescender};
}

LineMetrics SfntFontFile::GetWindowsLineMetrics(bool hasCff) const {
  // The Windows values are read as signed, as the platform's own code does.
  const std::int32_t ascent = static_cast<std::int16_t>(os2_->usWinAscent);
  const std::int32_t descent = static_cast<std::int16_t>(os2_->usWinDescent);
  const std::int32_t windowsHeight = ascent + descent;
  // The hhea line gap counts only as far as it exceeds the extra height of the Windows box.
  // Windows 900 + 250 = 1150 against hhea 800 + 200 = 1000 with gap 200 leaves 200 - 150 = 50, so
  // lines are 1200 apart. A gap of 100 leaves -50 and the spacing stays 1150, as it does for CFF
  // fonts whatever the gap.
  const std::int32_t hheaHeight = hhea_->ascender - hhea_->descender;
  const std::int32_t extra = hhea_->lineGap - (windowsHeight - hheaHeight);
  const std::int32_t lineSpacing = !hasCff && extra > 0 ? windowsHeight + extra : windowsHeight;
  return {ascent, descent, lineSpacing};
}

std::vector<const CharacterAlternateRule*> SfntFontFile::BuildCharacterAlternates(const FontProgram& program) {
  // The pointers refer to rule objects this method does not own. program.symbolFont has to be set
  // already, as it decides whether the symbol rule joins the list.
  std::vector<const CharacterAlternateRule*> rules{&CharacterAlternateRule::Windows1252Alternates(),
                                                   &CharacterAlternateRule::Windows1255Alternates()};
  if (program.symbolFont) rules.push_back(&CharacterAlternateRule::SymbolAreaAlternates());
  rules.push_back(&CharacterAlternateRule::SpaceAlternates());
  if (PlatformInfo::IsNotWindows()) rules.push_back(&CharacterAlternateRule::NonWindowsAlternates());
  return rules;
}

// Runs after Read, whose members it dereferences. Its own steps depend on each other too: hasCff
// comes before the line metrics, the line metrics before the external leading, and symbolFont
// before the alternate rules.
std::shared_ptr<FontProgram> SfntFontFile::BuildFontProgram() {
  auto program = std::make_shared<FontProgram>();
  FontProgram& p = *program;
  const HeadTable& head = *head_;
  const Os2Table& os2 = *os2_;

  p.fromCollection = fromCollection_;
  p.collectionIndex = collectionIndex_;
  if (directory_.HasTable(kCff)) {
    p.hasCff = true;
    std::unique_ptr<CffFont> cff = GetCff();
    p.cffCidKeyed = cff->IsCidKeyed();
    // In a CID-keyed font the charset maps glyphs to CIDs instead of name SIDs, so its list can
    // serve as the glyph-to-CID map. For other fonts the field stays empty.
    if (p.cffCidKeyed && cff->charset) p.cffGlyphToCid = cff->charset->GlyphToSid();
  }
  p.unitsPerEm = head.unitsPerEm;
  p.xMin = head.xMin;
  p.yMin = head.yMin;
  p.xMax = head.xMax;
  p.yMax = head.yMax;
  p.shortLoca = head.indexToLocFormat == 0;

  p.os2 = os2;
  p.familyNames.clear();
  // The set holds views of strings owned by name_, which does not change meanwhile. Equal names in
  // several languages are listed once, in table order; the comparison is exact, so spellings that
  // differ in case both stay.
  std::set<std::u16string_view> seenFamilies;
  for (const auto& [language, family] : NamesOfFirstPlatform(*name_, NameTable::kFamilyName))
    if (seenFamilies.insert(family).second) p.familyNames.push_back(family);
  p.familyName = name_->GetNameOrThrow(NameTable::kFamilyName);
  p.subfamilyName = name_->GetNameOrThrow(NameTable::kSubfamilyName);
  p.fullName = name_->GetNameOrThrow(NameTable::kFullName);
  p.postScriptName = PreferredOfFirstPlatform(*name_, NameTable::kPostScriptName);

  p.typographicLineMetrics = GetTypographicLineMetrics();
  p.windowsLineMetrics = GetWindowsLineMetrics(p.hasCff);
  p.useTypographicMetrics = (os2.fsSelection & 0x80) != 0;
  // The 0x80 bit, when set, picks the typographic values except for CFF fonts, which use the
  // Windows ones even though useTypographicMetrics stays true for them.
  p.lineMetrics = p.useTypographicMetrics && !p.hasCff ? p.typographicLineMetrics : p.windowsLineMetrics;

  p.cjk = (os2.unicodeRanges.words[1] & kCjkRangeMask) != 0;
  // The part of ascent plus descent that exceeds the em: 880 + 220 in a 1000-unit em gives 100. It
  // is negative when the two add up to less, and stays 0 for fonts that are not CJK.
  if (p.cjk) p.externalLeading = p.lineMetrics.ascent + p.lineMetrics.descent - p.unitsPerEm;
  // atan2 copes with a rise of 0. An upright caret, rise 1 and run 0, gives 0; rise 1000 and run
  // 176 gives about -10 degrees.
  p.italicAngle = static_cast<float>(
      -std::atan2(static_cast<double>(hhea_->caretSlopeRun), static_cast<double>(hhea_->caretSlopeRise)) * 180.0 /
      3.14159265358979323846);

  p.strikeoutSize = os2.yStrikeoutSize;
  p.strikeoutPosition = os2.yStrikeoutPosition;
  p.superscriptSize = os2.ySuperscriptYSize;
  p.superscriptOffset = os2.ySuperscriptYOffset;
  p.subscriptSize = os2.ySubscriptYSize;
  p.subscriptOffset = os2.ySubscriptYOffset;
  p.style = GetStyleBits();
  p.xHeight = os2.sxHeight;
  p.capHeight = os2.sCapHeight;
  p.averageWidth = os2.xAvgCharWidth;

  p.symbolFont = cmap_->IsSymbol() || (os2.codePageRanges.words[0] & 0x80000000u) != 0;
  p.unicodeRanges = os2.unicodeRanges;
  p.panose = os2.panose;
  p.codePageRanges = os2.codePageRanges;
  p.familyClass = os2.familyClass;

  p.charMap = cmap_->BuildCharToGlyphMap(*hmtx_, vmtx_ ? &*vmtx_ : nullptr, maxp_->numGlyphs);
  // Set after the assignment above, which replaces the whole map object, and before the full stop
  // is looked up below.
  p.charMap.SetAlternateRules(BuildCharacterAlternates(p));

  p.cmap = cmap_;
  // In a version 0 table the high byte of fsSelection is read as a charset: 0xB200 gives 178,
  // which sets legacyBidiCharset and legacyCharset178. Later versions yield 0 and none of the
  // three flags.
  const std::uint32_t charset = os2.version == 0 ? os2.fsSelection >> 8 : 0;
  p.legacyBidiCharset = charset == 177 || charset == 178 || charset == 179;
  p.legacyCharset179 = charset == 179;
  p.legacyCharset178 = charset == 178;
  p.printPreviewEmbedding = (os2.fsType & 4) != 0 && (os2.fsType & 8) == 0;

  p.kerningPairs = kern_;
  // Weight 600 still counts as not bold, 700 does not. SizedFont reads this flag when bold is
  // asked of a face without the bold style bit.
  p.notBoldWeight = os2.usWeightClass <= 600;
  if (p.cjk) {
    const GlyphRecord* fullStop = p.charMap.GetGlyph(0x3002);
    // A full stop 500 units wide in a 1000-unit em sets the flag; one a full em wide, or none at
    // all, leaves it false.
    p.narrowCjkFullStop = fullStop && fullStop->advanceWidth < p.unitsPerEm;
  }
  p.listedFamily = FontNameAliases::IsListedFamily(p.familyName);

  p.post = *post_;
  p.underlinePosition = post_->underlinePosition;
  p.underlineThickness = post_->underlineThickness;
  p.positioningTable = positioning_;
  p.substitutionTable = substitution_;
  p.hdmx = hdmx_;
  return program;
}

namespace {

// The listing record of a face from its three tables; names beyond what the file's
// budget has left are not listed (the face's own full and family names always are).
FontFaceInfo FaceInfoOf(const HeadTable& head, const NameTable& names, const Os2Table& os2, bool hasCff,
                        const std::shared_ptr<const FontSource>& source, bool member, std::int32_t priority,
                        std::size_t& nameBudget) {
  FontFaceInfo info;
  info.source = source;
  info.fullName = PreferredOfFirstPlatform(names, NameTable::kFullName).value_or(u"");
  info.familyName = PreferredOfFirstPlatform(names, NameTable::kFamilyName).value_or(u"");
  // The face's own name goes in first, so its spelling is the one kept and a spent budget cannot
  // leave it out. Only names really added are charged, and the test for 0 keeps the unsigned count
  // from wrapping. With 1 left, a new own name takes it and the loop stops at once.
  auto insert = [&](NameSet& set, std::uint16_t nameId, const std::u16string& own) {
    if (!own.empty() && set.Insert(own) && nameBudget > 0) --nameBudget;
    for (const auto& [language, name] : NamesOfFirstPlatform(names, nameId)) {
      if (nameBudget == 0) break;
      if (set.Insert(name)) --nameBudget;
    }
  };
  insert(info.fullNames, NameTable::kFullName, info.fullName);
  insert(info.familyNames, NameTable::kFamilyName, info.familyName);
  info.version = names.VersionString();
  info.panose = os2.panose;
  info.unicodeRanges = os2.unicodeRanges;
  info.codePageRanges = os2.codePageRanges;
  info.style = SfntFontFile::StyleBitsOf(os2, head, names);
  info.priority = priority;
  info.collectionMember = member;
  info.hasCff = hasCff;
  return info;
}

// One font file read piece by piece for its list of faces, within a budget of bytes
// in proportion to the file's size. Tables shared by several faces are parsed once.
class FaceListing {
 public:
  explicit FaceListing(Stream& stream)
      : stream_(stream),
        length_(static_cast<std::uint64_t>(std::max<std::int64_t>(stream.Length(), 0))),
        budget_(length_ * SfntFontFile::kListingBytesPerFileByte + SfntFontFile::kListingBytesBase) {}

  // The offset-table positions of the faces: 0 for a plain file, each distinct member
  // position once (in header order) for a collection.
  std::vector<std::uint64_t> FacePositions(bool& collection) {
    collection = false;
    std::vector<std::uint8_t> header = Read(0, std::min<std::uint64_t>(length_, 12));
    const std::uint64_t headerLength = TrueTypeCollectionHeader::HeaderLength(header);
    if (headerLength == 0) return {0};
    // The length is clipped to the file, so a header cut off by the end of the file is left for
    // TryRead to judge; when that fails, the file is treated as a plain font at 0.
    ReadOn(header, 0, std::min(length_, headerLength));
    FontDataReader reader(header);
    TrueTypeCollectionHeader parsed;
    if (!parsed.TryRead(reader)) return {0};
    collection = true;
    std::vector<std::uint64_t> positions;
    for (std::size_t i : parsed.DistinctMembers(SfntFontFile::kMaxFacesPerFile))
      positions.push_back(parsed.offsetTables[i]);
    return positions;
  }

  // The face whose offset table is at position; absent for a plain file that is not a
  // font. A collection member that is not one is an InvalidOperationException.
  std::optional<FontFaceInfo> ReadFace(std::uint64_t position, bool member,
                                       const std::shared_ptr<const FontSource>& source, std::int32_t priority,
                                       std::size_t& nameBudget) {
    // Besides naming the error, this keeps length_ - position, an unsigned difference, from
    // wrapping to a huge value.
    if (position > length_) throw EndOfStreamException("The face lies past the end of the font file.");
    std::vector<std::uint8_t> bytes = Read(position, std::min<std::uint64_t>(length_ - position, 12));
    const std::uint64_t directoryLength = SfntDirectory::DirectoryLength(bytes);
    if (directoryLength == 0) {
      // The exception ends the listing of the whole file in ReadFaceInfos, while a plain file that
      // is not a font simply adds nothing.
      if (member) throw InvalidOperationException("The collection member is not a font.");
      return std::nullopt;
    }
    // Fetches only what the first read left out: a directory of 10 tables takes 12 + 10 * 16 = 172
    // bytes, so 160 more are read from position + 12.
    ReadOn(bytes, position, std::min(length_ - position, directoryLength));
    SfntDirectory directory(bytes);
    directory.Read();
    const HeadTable& head = Table<HeadTable>(directory, kHead, [](FontDataReader& r) { return HeadTable::Read(r); });
    const NameTable& names = Table<NameTable>(directory, kName, [](FontDataReader& r) { return NameTable::Read(r); });
    const Os2Table& os2 = Table<Os2Table>(directory, kOs2, [](FontDataReader& r) { return Os2Table::Read(r); });
    return FaceInfoOf(head, names, os2, directory.HasTable(kCff), source, member, priority, nameBudget);
  }

 private:
  std::vector<std::uint8_t> Read(std::uint64_t offset, std::uint64_t length) {
    // Tested before the subtraction, as budget_ is unsigned, and before any bytes are read, so a
    // record claiming more than the budget has left is refused without reading it.
    if (length > budget_)
      throw InvalidOperationException("Listing the font file's faces reads far more than it holds.");
    budget_ -= length;
    return ReadRange(stream_, length_, offset, length);
  }
  // Extends bytes, read from offset, to length bytes.
  void ReadOn(std::vector<std::uint8_t>& bytes, std::uint64_t offset, std::uint64_t length) {
    if (length <= bytes.size()) return;
    const std::vector<std::uint8_t> more = Read(offset + bytes.size(), length - bytes.size());
    bytes.insert(bytes.end(), more.begin(), more.end());
  }

  // The table of the directory, parsed once per place in the file.
  template <class T, class Parse>
  const T& Table(const SfntDirectory& directory, const std::u16string& tag, Parse parse) {
    const SfntTableRecord* record = directory.GetRecord(tag);
    if (!record)
      throw InvalidOperationException("The font has no '" + std::string(tag.begin(), tag.end()) + "' table.");
    // Collection members often point to the same table, and a second face then costs neither
    // budget nor parsing. The tag belongs in the key because it fixes the stored type: two tags
    // naming the same bytes must not share an entry.
    const auto key = std::make_tuple(tag, record->offset, record->length);
    auto found = tables_.find(key);
    if (found == tables_.end()) {
      const std::vector<std::uint8_t> bytes = Read(record->offset, record->length);
      FontDataReader reader(bytes);
      found = tables_.emplace(key, std::make_shared<T>(parse(reader))).first;
    }
    // The map has dropped the type, so this cast holds only while a tag is used with one T
    // throughout. The reference stays valid as long as the listing, since entries are not removed.
    return *std::static_pointer_cast<const T>(found->second);
  }

  Stream& stream_;
  std::uint64_t length_;
  std::uint64_t budget_;
  std::map<std::tuple<std::u16string, std::uint32_t, std::uint32_t>, std::shared_ptr<const void>> tables_;
};

}  // namespace

void SfntFontFile::ReadFaceInfos(std::vector<FontFaceInfo>& list, const std::shared_ptr<const FontSource>& source,
                                 std::int32_t priority) {
  try {
    // A source that is not available cannot be opened: it adds nothing. (Opening is
    // the availability test, so a file is not looked up twice.)
    if (!source) return;
    std::unique_ptr<Stream> stream = source->OpenStream();
    FaceListing listing(*stream);
    bool collection = false;
    // One count for the whole file: the faces of a collection draw on it together, so early
    // members can use up what later ones would list beyond their own names.
    std::size_t nameBudget = kMaxNamesPerFile;
    for (std::uint64_t position : listing.FacePositions(collection))
      if (auto info = listing.ReadFace(position, collection, source, priority, nameBudget))
        list.push_back(std::move(*info));
  } catch (const std::exception&) {
    // The rest of this source is skipped; what it gave so far stays.
  }
}

}  // namespace torvi::fonts
