#pragma once
// Opens one face of a font file (a plain sfnt file or a member of a TrueType
// Collection), reads the tables a FontProgram needs and builds it; also lists the
// faces of a file for the font finder.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fonts/cff/cff_font.h"
#include "fonts/glyf/glyph_outline.h"
#include "fonts/layout/positioning_table.h"
#include "fonts/layout/substitution_table.h"
#include "fonts/program/font_face_info.h"
#include "fonts/program/font_program.h"
#include "fonts/sfnt/cmap_table.h"
#include "fonts/sfnt/code_map.h"
#include "fonts/sfnt/font_data_writer.h"
#include "fonts/sfnt/hdmx_table.h"
#include "fonts/sfnt/head_table.h"
#include "fonts/sfnt/kern_table.h"
#include "fonts/sfnt/maxp_table.h"
#include "fonts/sfnt/metrics_header_table.h"
#include "fonts/sfnt/metrics_table.h"
#include "fonts/sfnt/name_table.h"
#include "fonts/sfnt/os2_table.h"
#include "fonts/sfnt/post_table.h"
#include "fonts/sfnt/sfnt_directory.h"
#include "fonts/sfnt/sfnt_writer.h"
#include "fonts/sources/font_source.h"

namespace torvi::fonts {

class SfntFontFile {
 public:
  using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

  // The whole font file; the layout tables share the bytes.
  explicit SfntFontFile(Bytes bytes);

  // Reads the source and loads the face named fullName (any face of a plain file).
  static FontProgramPtr Open(std::shared_ptr<const FontSource> source, const std::u16string& fullName);
  // The load sequence over the whole file's bytes. Not a font, a face not found or a
  // missing required table is an InvalidOperationException.
  static std::shared_ptr<FontProgram> Load(Bytes bytes, const std::u16string& fullName);

  // Positions the directory on the face (the collection member whose full name it is).
  void SelectFace(const std::u16string& fullName);
  std::int32_t FindFaceInCollection(const TrueTypeCollectionHeader& header, const std::u16string& fullName);
  // Reads the directory at the reader's position and compares its full names.
  bool FaceHasFullName(const std::u16string& fullName);

  HeadTable GetHead();
  HheaTable GetHhea();
  std::optional<VheaTable> GetVhea();
  MaxpTable GetMaxp();
  Os2Table GetOs2();
  HmtxTable GetHmtx(std::uint32_t numberOfHMetrics, std::uint32_t glyphCount);
  std::optional<VmtxTable> GetVmtx(std::uint32_t numOfLongVerMetrics, std::uint32_t glyphCount);
  std::unique_ptr<CmapTable> GetCmap();
  PostTable GetPost();
  NameTable ReadNameTable();
  KernPairs ReadKern();
  // A layout table that fails part-way is kept with what was read before the failure
  // (and the failure traced); null when the font has none.
  std::shared_ptr<SubstitutionTable> ReadSubstitutionTable();
  std::shared_ptr<PositioningTable> ReadPositioningTable();
  std::optional<HdmxTable> ReadHdmx(std::uint32_t glyphCount);
  std::unique_ptr<CffFont> GetCff();
  // The record of the table; a missing one is an InvalidOperationException.
  const SfntTableRecord& GetTableRecord(const std::u16string& tag) const;

  std::shared_ptr<FontProgram> BuildFontProgram();

  std::int32_t GetStyleBits() const;
  // Style bits from OS/2 fsSelection (else head.macStyle) and the subfamily name's words.
  static std::int32_t StyleBitsOf(const Os2Table& os2, const HeadTable& head, const NameTable& names);
  LineMetrics GetTypographicLineMetrics() const;
  LineMetrics GetWindowsLineMetrics(bool hasCff) const;
  static std::vector<const CharacterAlternateRule*> BuildCharacterAlternates(const FontProgram& program);

  // Faces and names one file may give the finder, far more than any real collection
  // holds: a file cannot flood the finder's indexes.
  static constexpr std::size_t kMaxFacesPerFile = 256;
  static constexpr std::size_t kMaxNamesPerFile = 1024;  // full and family names, all faces
  // What listing one file may read in all, in bytes per byte of the file (plus a
  // little for tiny files): faces sharing tables cannot make it re-read the file.
  static constexpr std::uint64_t kListingBytesPerFileByte = 4;
  static constexpr std::uint64_t kListingBytesBase = 64 * 1024;

  // Appends a record for every face of the source, reading only the collection
  // header, each distinct table directory once, and the head, name and OS/2 tables
  // (each distinct one once); no byte of the file is kept. Nothing reaches the
  // caller: a source that is missing or not a font adds nothing, and one that fails
  // part-way (or passes the bounds above) keeps the records already added.
  static void ReadFaceInfos(std::vector<FontFaceInfo>& list, const std::shared_ptr<const FontSource>& source,
                            std::int32_t priority);

  // The program's face written out again, read anew from the program's source (see
  // fonts/subset/font_subset_writer.h for what each writes). Absent arguments are
  // ArgumentNullExceptions.
  static void WriteTrueTypeSubset(const FontProgram* program, const CodeMap* charMap,
                                  std::map<std::int32_t, std::int32_t>* glyphMap, FontDataWriter* output,
                                  SfntWriter* writer, bool normalizeOs2);
  static void WriteCffSubset(const FontProgram* program, const std::vector<std::int32_t>* glyphSet,
                             FontDataWriter* output, bool bareCff, SfntWriter* writer);
  static void ExtractFromCollection(const FontProgram* program, FontDataWriter* output);
  // The outlines of a glyph map's glyphs by new id, and of listed glyphs by glyph id.
  static std::map<std::int32_t, GlyphShape> ReadSubsetShapes(const FontProgram* program,
                                                             const std::map<std::int32_t, std::int32_t>* glyphMap,
                                                             std::uint16_t unitsPerEm);
  static std::map<std::int32_t, GlyphShape> ReadGlyphShapes(const FontProgram* program,
                                                            std::span<const std::int32_t> glyphIds);

  const SfntDirectory& Directory() const { return directory_; }
  bool FromCollection() const { return fromCollection_; }
  std::int32_t CollectionIndex() const { return collectionIndex_; }

 private:
  template <class Table>
  std::shared_ptr<Table> ReadLayoutTable(const std::u16string& tag);
  void Read(const std::u16string& fullName);

  Bytes bytes_;
  SfntDirectory directory_;
  std::optional<HeadTable> head_;
  std::optional<HheaTable> hhea_;
  std::optional<VheaTable> vhea_;
  std::optional<MaxpTable> maxp_;
  std::optional<NameTable> name_;
  std::optional<Os2Table> os2_;
  std::optional<HmtxTable> hmtx_;
  std::optional<VmtxTable> vmtx_;
  std::optional<PostTable> post_;
  std::shared_ptr<CmapTable> cmap_;
  KernPairs kern_;
  std::shared_ptr<SubstitutionTable> substitution_;
  std::shared_ptr<PositioningTable> positioning_;
  std::optional<HdmxTable> hdmx_;
  bool fromCollection_ = false;
  std::int32_t collectionIndex_ = 0;
};

}  // namespace torvi::fonts
