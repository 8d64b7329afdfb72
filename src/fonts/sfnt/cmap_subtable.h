#pragma once
// The cmap subtables this library reads (formats 0, 4, 6 and 12) and the two forms it
// writes: format 4 with one segment per code, format 12 with one group per code.
//
// A code whose glyph is 0 is missing, and so is a code whose glyph id no font can
// hold (above 65535): neither is entered, and a later entry of the same code with
// glyph 0 removes an earlier one.

#include <cstdint>
#include <memory>
#include <vector>

#include "fonts/sfnt/code_map.h"
#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/font_data_writer.h"

namespace torvi::fonts {

struct CmapEncodingRecord {
  std::uint16_t platformId = 0;
  std::uint16_t encodingId = 0;
  std::uint16_t format = 0;    // read at the subtable's start
  std::uint64_t position = 0;  // absolute position of the subtable in the font
};

class CmapSubtable {
 public:
  // Above this many segments format 4's 16-bit length overflows: 16 + 8 x 8189 is the
  // last length that fits.
  static constexpr std::size_t kMaxFormat4Segments = 8189;
  // The most codes format-12 groups may expand to in all: every code point once; and
  // format-4 segments: every 16-bit code once, as segments that do not overlap do.
  static constexpr std::uint64_t kMaxFormat12Codes = 0x110000;
  static constexpr std::uint64_t kMaxFormat4Codes = 0x10000;

  CmapSubtable(std::uint16_t platform, std::uint16_t encoding, std::uint32_t languageId, CodeMap codes)
      : CmapSubtable(platform, encoding, languageId, std::make_shared<const CodeMap>(std::move(codes))) {}
  // Over a map other subtables (encodings naming one subtable) and the table share.
  CmapSubtable(std::uint16_t platform, std::uint16_t encoding, std::uint32_t languageId,
               std::shared_ptr<const CodeMap> codes)
      : platformId(platform), encodingId(encoding), language(languageId), map_(std::move(codes)) {}
  virtual ~CmapSubtable() = default;

  virtual void Write(FontDataWriter& writer) const = 0;
  static std::vector<std::uint8_t> ToBytes(const CmapSubtable& subtable);

  // The segments a format-4 form of the map needs: one per code, plus the closing
  // 0xFFFF segment when the map lacks that code.
  static std::size_t Format4SegmentCount(const CodeMap& map);

  const CodeMap& Map() const { return *map_; }
  const std::shared_ptr<const CodeMap>& SharedMap() const { return map_; }

  std::uint16_t platformId;
  std::uint16_t encodingId;
  std::uint32_t language;  // 16-bit in formats 0, 4 and 6

 protected:
  CmapSubtable(const CmapSubtable&) = default;
  CmapSubtable& operator=(const CmapSubtable&) = default;
  // Writes the map as format 4; more segments than fit is an InvalidOperationException.
  void WriteFormat4(FontDataWriter& writer) const;

 private:
  std::shared_ptr<const CodeMap> map_;
};

class CmapFormat0Subtable final : public CmapSubtable {
 public:
  using CmapSubtable::CmapSubtable;
  static std::unique_ptr<CmapFormat0Subtable> Read(FontDataReader& reader, const CmapEncodingRecord& record);
  void Write(FontDataWriter& writer) const override { WriteFormat4(writer); }
};

class CmapFormat4Subtable final : public CmapSubtable {
 public:
  using CmapSubtable::CmapSubtable;
  // Segments covering more than kMaxFormat4Codes codes in all (they overlap) are an
  // InvalidOperationException.
  static std::unique_ptr<CmapFormat4Subtable> Read(FontDataReader& reader, const CmapEncodingRecord& record);
  void Write(FontDataWriter& writer) const override { WriteFormat4(writer); }
};

class CmapFormat6Subtable final : public CmapSubtable {
 public:
  using CmapSubtable::CmapSubtable;
  static std::unique_ptr<CmapFormat6Subtable> Read(FontDataReader& reader, const CmapEncodingRecord& record);
  void Write(FontDataWriter& writer) const override { WriteFormat4(writer); }
};

class CmapFormat12Subtable final : public CmapSubtable {
 public:
  using CmapSubtable::CmapSubtable;
  // A group running backwards or with the top bit set in its first code or glyph,
  // or groups expanding to more than kMaxFormat12Codes codes, are an
  // InvalidOperationException. Codes above U+10FFFF are dropped.
  static std::unique_ptr<CmapFormat12Subtable> Read(FontDataReader& reader, const CmapEncodingRecord& record);
  void Write(FontDataWriter& writer) const override;
};

}  // namespace torvi::fonts
