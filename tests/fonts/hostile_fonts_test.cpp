// Fonts made to cost more than their size or to read what is not theirs: the hostile
// fonts of data/hostile (made by data/make_hostile_fonts.py) held to the readers'
// bounds, and tables cut short inside a font whose next table would fill the gap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "byte_stream.h"
#include "font_corpus.h"
#include "fonts/program/sfnt_font_file.h"
#include "foundation/errors.h"
#include "foundation/io/stream.h"

namespace fonttest {
namespace {

using namespace torvi::fonts;
using Bytes8 = std::vector<std::uint8_t>;

// The loader gets its own shared copy of the bytes, so the caller's vector may change or go away
// afterwards.
std::shared_ptr<FontProgram> Load(const Bytes8& font) {
  return SfntFontFile::Load(std::make_shared<const Bytes8>(font), u"");
}

Bytes8 Hostile(const std::string& name) { return ReadFileBytes(EdgeFont("hostile/" + name)); }

// A source over bytes that counts what its streams read.
class CountingSource final : public FontSource {
 public:
  explicit CountingSource(Bytes8 bytes) : bytes_(std::move(bytes)) {}

  // Each stream gets the same counter, so BytesRead() is the sum over all streams opened from this
  // source. Only the pointed-to number changes, which lets this method stay const.
  std::unique_ptr<torvi::Stream> OpenStream() const override { return std::make_unique<Counted>(bytes_, read_); }
  std::int64_t GetLength() const override { return static_cast<std::int64_t>(bytes_.size()); }
  bool Exists() const override { return true; }
  std::uint64_t BytesRead() const { return *read_; }

 private:
  class Counted final : public torvi::testing::ByteStream {
   public:
    Counted(const Bytes8& bytes, std::shared_ptr<std::uint64_t> read) : ByteStream(bytes), read_(std::move(read)) {}
    // Adds what the base class delivered, not the size asked for, so a short read at the end
    // counts only its real bytes. Bytes read twice count twice, which is how the tests notice
    // repeated reading.
    std::size_t Read(std::span<std::uint8_t> buffer) override {
      const std::size_t got = ByteStream::Read(buffer);
      *read_ += got;
      return got;
    }

   private:
    std::shared_ptr<std::uint64_t> read_;
  };

  Bytes8 bytes_;
  std::shared_ptr<std::uint64_t> read_ = std::make_shared<std::uint64_t>(0);
};

std::vector<FontFaceInfo> Listed(const std::shared_ptr<const FontSource>& source) {
  std::vector<FontFaceInfo> faces;
  SfntFontFile::ReadFaceInfos(faces, source, 0);
  return faces;
}

// Goes straight to the name table, so an exception seen here comes from the directory or the names
// and not from another table of the font.
NameTable ReadNames(const Bytes8& font) {
  SfntDirectory directory(font);
  directory.Read();
  FontDataReader reader = directory.TableReader(u"name");
  return NameTable::Read(reader);
}

// Reading the names and loading the font both throw, while listing swallows the refusal and
// returns no face. The byte count shows that listing gave up without reading as much as the whole
// file.
TEST(HostileNames, OverlappingStringsAreRefusedOnceTheyDecodeMoreThanTheTableHolds) {
  const Bytes8 font = Hostile("name-overlapping.ttf");
  EXPECT_THROW(ReadNames(font), torvi::InvalidOperationException);
  EXPECT_THROW(Load(font), torvi::InvalidOperationException);
  auto source = std::make_shared<CountingSource>(font);
  EXPECT_TRUE(Listed(source).empty());
  EXPECT_LT(source->BytesRead(), font.size());
}

TEST(HostileNames, ThousandsOfLanguagesAreReadInOrderAndListedWithinTheBound) {
  const Bytes8 font = Hostile("name-languages.ttf");
  const NameTable names = ReadNames(font);
  const auto fullNames = names.GetAllNames(*names.GetGroup(NameTable::kPlatformWindows), NameTable::kFullName);
  // Index 0 holds the regular full name and the numbered names follow, one behind their index:
  // N01499 is at 1500.
  ASSERT_EQ(fullNames.size(), 1501u);
  EXPECT_EQ(fullNames[0], u"Hostile Sans Regular");
  EXPECT_EQ(fullNames[1500], u"N01499");
  EXPECT_EQ(names.GetName(NameTable::kFullName), u"Hostile Sans Regular");  // US English first
  ASSERT_NE(Load(font), nullptr);

  const auto faces = Listed(std::make_shared<CountingSource>(font));
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].fullName, u"Hostile Sans Regular");
  // The names asked for differ in case from the stored ones, so these lookups must ignore case.
  EXPECT_TRUE(faces[0].fullNames.Contains(u"HOSTILE SANS REGULAR"));
  EXPECT_TRUE(faces[0].familyNames.Contains(u"hostile sans"));
  // The face's own full and family names are listed beyond the bound.
  const std::size_t listed = faces[0].fullNames.Size() + faces[0].familyNames.Size();
  // The lower limit shows that the font has enough names to reach the bound; without it a listing
  // that lost names would pass.
  EXPECT_GE(listed, SfntFontFile::kMaxNamesPerFile);
  EXPECT_LE(listed, SfntFontFile::kMaxNamesPerFile + 2);
}

TEST(HostileCollections, OneDirectoryNamedAHundredTimesIsOneFaceReadOnce) {
  const Bytes8 font = Hostile("collection-one-directory.ttc");
  auto source = std::make_shared<CountingSource>(font);
  const auto faces = Listed(source);
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_TRUE(faces[0].collectionMember);
  EXPECT_EQ(faces[0].fullNames.Size(), 1001u);
  // The header, the directory, head, name and OS/2, each read once.
  EXPECT_LT(source->BytesRead(), font.size());
}

TEST(HostileCollections, FacesPerFileAreBoundedAndSharedTablesReadOnce) {
  const Bytes8 font = Hostile("collection-many-members.ttc");
  auto source = std::make_shared<CountingSource>(font);
  const auto faces = Listed(source);
  // The face count equals the bound exactly, so the listing is cut at the limit instead of being
  // refused as a whole.
  EXPECT_EQ(faces.size(), SfntFontFile::kMaxFacesPerFile);
  for (const auto& face : faces) EXPECT_EQ(face.fullName, u"Hostile Sans Regular");
  EXPECT_LE(source->BytesRead(), font.size());
}

// The directory and the reader are locals, and callers pass the font as a temporary, so the
// returned table must own all it needs to answer later.
std::unique_ptr<CmapTable> ReadCmap(const Bytes8& font) {
  SfntDirectory directory(font);
  directory.Read();
  FontDataReader reader = directory.TableReader(u"cmap");
  return CmapTable::Read(reader);
}

TEST(HostileCmap, RecordsNamingOneSubtableShareOneMap) {
  const auto cmap = ReadCmap(Hostile("cmap-shared.ttf"));
  ASSERT_EQ(cmap->Subtables().size(), 4000u);
  EXPECT_EQ(cmap->Map().Size(), 65535u);
  for (const auto& subtable : cmap->Subtables()) {
    ASSERT_NE(subtable, nullptr);
    EXPECT_EQ(subtable->SharedMap(), cmap->SharedMap());
  }
}

// Subtable 0 is the chosen one and is not charged to the budget. If the budget allowed 3 others,
// indices 0 to 3 would be present and all from 4 on null.
TEST(HostileCmap, DistinctSubtablesPastTheBudgetAreLeftOut) {
  const auto cmap = ReadCmap(Hostile("cmap-distinct.ttf"));
  ASSERT_EQ(cmap->Subtables().size(), 1000u);
  // The chosen subtable (the first) and as many others as the budget counts full
  // repertoires.
  const std::size_t others = CmapTable::kMaxOtherSubtableCodes / CmapSubtable::kMaxFormat12Codes;
  for (std::size_t i = 0; i < cmap->Subtables().size(); ++i)
    EXPECT_EQ(cmap->Subtables()[i] != nullptr, i <= others) << i;
  EXPECT_EQ(cmap->Subtables()[0]->SharedMap(), cmap->SharedMap());
  // The last subtable within the budget has to be complete, not shortened to fit.
  EXPECT_EQ(cmap->Subtables()[others]->Map(), cmap->Map());
}

// Rebuilds the font around the shortened table. The length must not exceed the table's own, since
// resize would then append zeros instead of cutting.
Bytes8 Cut(const Bytes8& font, const std::u16string& tag, std::size_t length) {
  SfntDirectory directory(font);
  directory.Read();
  Bytes8 table = directory.ReadTableBytes(tag);
  table.resize(length);
  return WithTable(directory, tag, table);
}

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(TruncatedTables, ATableShorterThanItsFixedPartIsTheEndOfTheData) {
  const Bytes8 font = ReadFileBytes(kDejaVu);
  // The uncut font has to load, or the exceptions below would prove nothing about the cuts.
  ASSERT_NE(Load(font), nullptr);
  // Most lengths are one byte short of the table's fixed part: head takes 54 bytes, hhea 36, name
  // 6 and cmap 4. The cut of head to 27 ends in the middle, and hmtx keeps just 10 bytes of its
  // metrics.
  const struct {
    const char16_t* tag;
    std::size_t length;
  } cuts[] = {
      {u"head", 27},  // the rest would come from hhea, which follows it
      {u"head", 53}, {u"hhea", 35}, {u"maxp", 31}, {u"OS/2", 77},
      {u"post", 31}, {u"name", 5},  {u"cmap", 3},  {u"hmtx", 10},
  };
  for (const auto& cut : cuts) {
    const std::u16string tag = cut.tag;
    EXPECT_THROW(Load(Cut(font, tag, cut.length)), torvi::EndOfStreamException)
        << std::string(tag.begin(), tag.end()) << " cut to " << cut.length;
  }
}

TEST(TruncatedTables, ARecordReachingPastTheFontIsTheEndOfTheData) {
  Bytes8 font = ReadFileBytes(kDejaVu);
  SfntDirectory directory(font);
  directory.Read();
  const SfntTableRecord head = *directory.GetRecord(u"head");
  EXPECT_EQ(directory.TableReader(u"head").Length(), head.length);
  // The head record's length, 12 + 16 x index + 12 bytes into the directory, made to
  // run to the end of the file and one byte past it.
  std::size_t index = 0;
  // Counting gives the right index only if Records() yields the entries in the order they have in
  // the file.
  for (const auto& [tag, record] : directory.Records()) {
    if (tag == u"head") break;
    ++index;
  }
  const std::size_t lengthField = 12 + 16 * index + 12;
  // size - offset is the longest length that fits, so one more is the smallest that does not. The
  // second value catches 32-bit wrapping: an offset of 1000 plus 0xFFFFFFF0 would come out as 984,
  // which looks inside the file.
  for (std::uint32_t length : {static_cast<std::uint32_t>(font.size() - head.offset + 1), 0xFFFFFFF0u}) {
    Bytes8 broken = font;
    // Table fields are big-endian, so byte 0 takes the top eight bits: 0xFFFFFFF0 is stored as FF
    // FF FF F0.
    for (int i = 0; i < 4; ++i) broken[lengthField + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    SfntDirectory brokenDirectory(broken);
    // Reading the directory is expected to succeed; the bad length is refused when the table
    // itself is asked for.
    brokenDirectory.Read();
    EXPECT_THROW(brokenDirectory.TableReader(u"head"), torvi::EndOfStreamException);
    EXPECT_THROW(Load(broken), torvi::EndOfStreamException);
  }
}

}  // namespace
}  // namespace fonttest
