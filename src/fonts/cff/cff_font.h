#pragma once
// A CFF table parsed as far as the subset writer must rewrite it: header, INDEXes,
// DICTs, charset, encoding, FDSelect, Private DICTs and subroutines. Charstrings are
// never interpreted; everything else is kept as raw bytes.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "fonts/cff/cff_charset.h"
#include "fonts/cff/cff_dict.h"
#include "fonts/cff/cff_index.h"
#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/font_data_writer.h"

namespace torvi::fonts {

class CffFont {
 public:
  virtual ~CffFont() = default;

  // Reads the table that starts at the reader's position and runs to the reader's
  // end. Format faults are InvalidOperationExceptions, data cut short an
  // EndOfStreamException.
  static std::unique_ptr<CffFont> Read(FontDataReader& reader);

  // Blanks the charstring of every glyph not in glyphs (sorted ids): it becomes the
  // one-byte endchar, so glyph ids do not change and the table stays loadable.
  virtual void KeepGlyphs(std::span<const std::int32_t> glyphs);
  virtual void Write(FontDataWriter& writer) const = 0;
  virtual bool IsCidKeyed() const = 0;

  std::vector<std::uint8_t> ToBytes() const;

  std::vector<std::uint8_t> header;
  CffIndex nameIndex;
  CffDict topDict;
  CffIndex stringIndex;
  CffIndex globalSubrs;
  CffIndex charStrings;
  // Absent when the Top DICT names no charset or a predefined one.
  std::optional<CffCharset> charset;

 protected:
  CffFont() = default;
  // The Top DICT INDEX as written: one item.
  std::uint64_t TopDictIndexSize(std::uint64_t topDictLength) const;
  // Header, Name, Top DICT, String and Global Subr INDEX: where the data after them
  // starts.
  std::uint64_t BaseOffset(std::uint64_t topDictLength) const;
  void WriteHead(FontDataWriter& writer, const std::vector<std::uint8_t>& topDictBytes) const;
};

class NameKeyedCffFont final : public CffFont {
 public:
  bool IsCidKeyed() const override { return false; }
  void Write(FontDataWriter& writer) const override;

  std::unique_ptr<CffEncoding> encoding;
  CffDict privateDict;
  std::optional<CffIndex> localSubrs;
};

class CidKeyedCffFont final : public CffFont {
 public:
  bool IsCidKeyed() const override { return true; }
  void Write(FontDataWriter& writer) const override;

  std::vector<std::uint8_t> fdSelect;
  std::vector<CffDict> fontDicts;
  std::vector<CffDict> privateDicts;  // one per Font DICT
  std::vector<std::optional<CffIndex>> localSubrs;
};

}  // namespace torvi::fonts
