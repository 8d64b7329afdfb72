// Fonts made to cost more than their size or to read what is not theirs: tables cut
// short inside a font whose next table would fill the gap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "font_corpus.h"
#include "fonts/program/sfnt_font_file.h"
#include "foundation/errors.h"

namespace fonttest {
namespace {

using namespace torvi::fonts;
using Bytes8 = std::vector<std::uint8_t>;

// The font with one table's bytes replaced, every other table as it stands.
Bytes8 WithTable(const Bytes8& font, const std::u16string& replaced, const Bytes8& table) {
  SfntDirectory directory(font);
  directory.Read();
  SfntWriter writer;
  writer.SetVersion(directory.OffsetTable().sfntVersion);
  for (const auto& [tag, record] : directory.Records())
    writer.AddTable(tag, tag == replaced ? table : directory.ReadTableBytes(tag));
  return writer.ToBytes();
}

Bytes8 Cut(const Bytes8& font, const std::u16string& tag, std::size_t length) {
  SfntDirectory directory(font);
  directory.Read();
  Bytes8 table = directory.ReadTableBytes(tag);
  table.resize(length);
  return WithTable(font, tag, table);
}

std::shared_ptr<FontProgram> Load(const Bytes8& font) {
  return SfntFontFile::Load(std::make_shared<const Bytes8>(font), u"");
}

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(TruncatedTables, ATableShorterThanItsFixedPartIsTheEndOfTheData) {
  const Bytes8 font = ReadFileBytes(kDejaVu);
  ASSERT_NE(Load(font), nullptr);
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
  for (const auto& [tag, record] : directory.Records()) {
    if (tag == u"head") break;
    ++index;
  }
  const std::size_t lengthField = 12 + 16 * index + 12;
  for (std::uint32_t length : {static_cast<std::uint32_t>(font.size() - head.offset + 1), 0xFFFFFFF0u}) {
    Bytes8 broken = font;
    for (int i = 0; i < 4; ++i) broken[lengthField + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    SfntDirectory brokenDirectory(broken);
    brokenDirectory.Read();
    EXPECT_THROW(brokenDirectory.TableReader(u"head"), torvi::EndOfStreamException);
    EXPECT_THROW(Load(broken), torvi::EndOfStreamException);
  }
}

}  // namespace
}  // namespace fonttest
