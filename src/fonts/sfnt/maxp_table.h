#pragma once
// maxp: the glyph count, and for TrueType outlines the limits the rasteriser needs.

#include <cstdint>

#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/sfnt_table.h"

namespace torvi::fonts {

class MaxpTable final : public SfntTable {
 public:
  static constexpr std::uint32_t kVersion05 = 0x00005000;  // CFF outlines: numGlyphs only
  static constexpr std::uint32_t kVersion10 = 0x00010000;  // TrueType outlines

  std::uint32_t version = 0;
  std::uint16_t numGlyphs = 0;
  // Version 1.0 only.
  std::uint16_t maxPoints = 0;              // in a simple glyph
  std::uint16_t maxContours = 0;            // in a simple glyph
  std::uint16_t maxCompositePoints = 0;     // in a composite glyph
  std::uint16_t maxCompositeContours = 0;   // in a composite glyph
  std::uint16_t maxZones = 0;               // 1 without, 2 with the twilight zone
  std::uint16_t maxTwilightPoints = 0;      // points in zone 0
  std::uint16_t maxStorage = 0;             // storage area locations
  std::uint16_t maxFunctionDefs = 0;        // FDEFs
  std::uint16_t maxInstructionDefs = 0;     // IDEFs
  std::uint16_t maxStackElements = 0;       // interpreter stack depth
  std::uint16_t maxSizeOfInstructions = 0;  // bytes of glyph instructions
  std::uint16_t maxComponentElements = 0;   // components at the top level
  std::uint16_t maxComponentDepth = 0;      // levels of composite recursion

  static MaxpTable Read(FontDataReader& reader);
  // 6 bytes for version 0.5, 32 for version 1.0.
  void Write(FontDataWriter& writer) const override;
};

}  // namespace torvi::fonts
