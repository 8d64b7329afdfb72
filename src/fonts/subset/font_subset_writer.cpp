#include "fonts/subset/font_subset_writer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fonts/cff/cff_font.h"
#include "fonts/glyf/glyf_table.h"
#include "fonts/sfnt/cmap_table.h"
#include "fonts/sfnt/head_table.h"
#include "fonts/sfnt/maxp_table.h"
#include "fonts/sfnt/metrics_header_table.h"
#include "fonts/sfnt/metrics_table.h"
#include "fonts/sfnt/os2_table.h"
#include "fonts/sfnt/post_table.h"
#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

// Tables every subset carries as they stand (head is rewritten by the TrueType
// subset, whose loca format may change).
constexpr const char16_t* kCommonTables[] = {u"head", u"name"};
// The hinting programs and their control values: a TrueType subset stays hinted.
constexpr const char16_t* kTrueTypeHintingTables[] = {u"cvt ", u"fpgm", u"prep"};
// Glyph ids of a CFF subset do not change, so these stay valid.
constexpr const char16_t* kCffKeptTables[] = {u"hhea", u"hmtx", u"maxp", u"cmap", u"post"};

const SfntTableRecord& Require(const SfntDirectory& directory, const char16_t* tag) {
  const SfntTableRecord* record = directory.GetRecord(tag);
  if (!record) {
    std::string name;
    for (const char16_t* c = tag; *c; ++c) name.push_back(static_cast<char>(*c));
    throw InvalidOperationException("The font has no '" + name + "' table.");
  }
  return *record;
}

void CopyIfPresent(SfntDirectory& directory, SfntWriter& writer, const char16_t* tag) {
  if (directory.HasTable(tag)) writer.AddTable(tag, directory.ReadTableBytes(tag));
}

void CopyOs2(SfntDirectory& directory, SfntWriter& writer, bool normalizeOs2) {
  if (normalizeOs2) {
    FontDataReader reader = directory.TableReader(u"OS/2");
    Os2Table os2 = Os2Table::Read(reader);
    os2.NormalizeForWriting();
    writer.AddTable(u"OS/2", SfntTable::ToBytes(os2));
  } else {
    CopyIfPresent(directory, writer, u"OS/2");
  }
}

}  // namespace

GlyphMetricTables GlyphMetricTables::Read(const SfntDirectory& directory) {
  FontDataReader headReader = directory.TableReader(u"head");
  FontDataReader hheaReader = directory.TableReader(u"hhea");
  FontDataReader maxpReader = directory.TableReader(u"maxp");
  FontDataReader hmtxReader = directory.TableReader(u"hmtx");
  GlyphMetricTables tables{HeadTable::Read(headReader), HheaTable::Read(hheaReader), MaxpTable::Read(maxpReader), {}};
  tables.hmtx = HmtxTable::Read(hmtxReader, tables.hhea.numberOfHMetrics, tables.maxp.numGlyphs);
  return tables;
}

SfntDirectory SubsetFace::OpenDirectory() const {
  SfntDirectory directory(bytes);
  directory.Reader().Seek(facePosition);
  directory.Read();
  return directory;
}

void WriteTrueTypeSubset(const SubsetFace& face, const CodeMap& charMap, std::map<std::int32_t, std::int32_t>& glyphMap,
                         FontDataWriter& output, SfntWriter& writer, bool normalizeOs2) {
  SfntDirectory directory = face.OpenDirectory();
  writer.SetVersion(directory.OffsetTable().sfntVersion);
  auto [head, hhea, maxp, hmtx] = GlyphMetricTables::Read(directory);
  FontDataReader postReader = directory.TableReader(u"post");

  GlyfTable glyf(directory.Reader(), head.indexToLocFormat == 0);
  const std::int32_t count = glyf.Subset(Require(directory, u"loca"), Require(directory, u"glyf"), hmtx, glyphMap);
  // Read once the components are in the map: only the kept glyphs' names are needed.
  PostTable post = PostTable::Read(postReader, static_cast<std::uint32_t>(postReader.Length()), &glyphMap);
  if (static_cast<std::uint16_t>(count) != glyphMap.size())
    throw InvalidOperationException("The subset's glyph count does not fit the font.");
  maxp.numGlyphs = static_cast<std::uint16_t>(count);
  // Every kept glyph has a full metric.
  hhea.numberOfHMetrics = static_cast<std::uint16_t>(count);
  head.indexToLocFormat = glyf.NewLoca().shortFormat ? 0 : 1;
  const CmapBmpTable cmap(3, 1, RestrictToBmp(charMap), 0);
  post.PrepareForSubset(glyphMap);

  writer.AddTable(u"loca", glyf.NewLocaBytes());
  writer.AddTable(u"glyf", glyf.NewGlyfBytes());
  writer.AddTable(u"hmtx", glyf.NewHmtxBytes());
  writer.AddTable(u"maxp", SfntTable::ToBytes(maxp));
  writer.AddTable(u"hhea", SfntTable::ToBytes(hhea));
  writer.AddTable(u"cmap", SfntTable::ToBytes(cmap));
  writer.AddTable(u"post", SfntTable::ToBytes(post));
  writer.AddTable(u"head", SfntTable::ToBytes(head));
  for (const char16_t* tag : kCommonTables)
    if (std::u16string_view(tag) != u"head") CopyIfPresent(directory, writer, tag);
  CopyOs2(directory, writer, normalizeOs2);
  for (const char16_t* tag : kTrueTypeHintingTables) CopyIfPresent(directory, writer, tag);
  writer.WriteTo(output);
}

void WriteCffSubset(const SubsetFace& face, std::span<const std::int32_t> glyphSet, FontDataWriter& output,
                    bool bareCff, SfntWriter& writer) {
  SfntDirectory directory = face.OpenDirectory();
  writer.SetVersion(directory.OffsetTable().sfntVersion);
  FontDataReader reader = directory.TableReader(u"CFF ");
  std::unique_ptr<CffFont> cff = CffFont::Read(reader);
  std::vector<std::int32_t> kept(glyphSet.begin(), glyphSet.end());
  std::sort(kept.begin(), kept.end());
  cff->KeepGlyphs(kept);
  std::vector<std::uint8_t> subset = cff->ToBytes();
  if (bareCff) {
    output.WriteBytes(subset);
    return;
  }
  writer.AddTable(u"CFF ", std::move(subset));
  for (const char16_t* tag : kCffKeptTables) CopyIfPresent(directory, writer, tag);
  for (const char16_t* tag : kCommonTables) CopyIfPresent(directory, writer, tag);
  CopyOs2(directory, writer, false);
  writer.WriteTo(output);
}

void ExtractFromCollection(const SubsetFace& face, FontDataWriter& output) {
  SfntDirectory directory = face.OpenDirectory();
  SfntWriter writer;
  writer.SetVersion(directory.OffsetTable().sfntVersion);
  for (const auto& [tag, record] : directory.Records()) writer.AddTable(tag, directory.ReadTableBytes(tag));
  writer.WriteTo(output);
}

}  // namespace torvi::fonts
