/*
 * Reads one face's directory at the given position, then moves the directory's single reader to
 * one table after another and lets each table type parse from there. Counts from maxp, hhea and
 * vhea are passed on to the metric tables, so those headers have to be read first. Optional tables
 * come last, each behind a HasTable check.
 */
#include "parsed_face.h"

namespace fonttest {

using namespace torvi::fonts;

namespace {

FontDataReader& At(SfntDirectory& directory, const char16_t* tag) {
  directory.SeekTable(tag);
  return directory.Reader();
}

SfntDirectory ReadDirectory(std::span<const std::uint8_t> bytes, std::uint64_t position) {
  SfntDirectory directory(bytes);
  directory.Reader().Seek(position);
  directory.Read();
  return directory;
}

}  // namespace

ParsedFace::ParsedFace(std::span<const std::uint8_t> bytes, std::uint64_t position)
    : directory(ReadDirectory(bytes, position)),
      head(HeadTable::Read(At(directory, u"head"))),
      hhea(HheaTable::Read(At(directory, u"hhea"))),
      maxp(MaxpTable::Read(At(directory, u"maxp"))),
      os2(Os2Table::Read(At(directory, u"OS/2"))),
      post(PostTable::Read(At(directory, u"post"), directory.GetRecord(u"post")->length)),
      name(NameTable::Read(At(directory, u"name"))),
      hmtx(HmtxTable::Read(At(directory, u"hmtx"), hhea.numberOfHMetrics, maxp.numGlyphs)),
      cmap(CmapTable::Read(At(directory, u"cmap"))) {
  if (directory.HasTable(u"kern")) kern = KernPairs::Read(At(directory, u"kern"));
  if (directory.HasTable(u"hdmx")) hdmx = HdmxTable::Read(At(directory, u"hdmx"), maxp.numGlyphs);
  if (directory.HasTable(u"vhea")) {
    vhea = VheaTable::Read(At(directory, u"vhea"));
    // vmtx takes its metric count from vhea, so it is read only when both tables are present.
    if (directory.HasTable(u"vmtx"))
      vmtx = VmtxTable::Read(At(directory, u"vmtx"), vhea->numberOfHMetrics, maxp.numGlyphs);
  }
}

}  // namespace fonttest
