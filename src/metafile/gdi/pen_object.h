#pragma once
// The GDI pen: the values of a CREATEPEN, CREATEPENINDIRECT or EXTCREATEPEN record, made
// into a drawing-model Pen when the device context first draws with it.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/byte_reader.h"
#include "imaging/drawing/argb_color.h"
#include "imaging/drawing/pen.h"
#include "metafile/gdi/gdi_object.h"

namespace torvi::metafile {

class PenObject final : public GdiObject {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // Brush kinds of a pen.
  static constexpr std::int32_t kNullPen = 0;
  static constexpr std::int32_t kSolidPen = 1;
  static constexpr std::int32_t kHatchedPen = 2;
  static constexpr std::int32_t kPatternPen = 3;

  // Pen style word: the dash in the low four bits, end caps in 0x0F00, joins in 0xF000,
  // the pen type in 0xF0000.
  static constexpr std::int32_t kStyleNull = 5;       // PS_NULL
  static constexpr std::int32_t kStyleUserStyle = 7;  // PS_USERSTYLE
  static constexpr std::int32_t kStyleDashMask = 0x0000000F;
  static constexpr std::int32_t kStyleEndCapMask = 0x00000F00;
  static constexpr std::int32_t kStyleEndCapRound = 0x00000000;   // PS_ENDCAP_ROUND
  static constexpr std::int32_t kStyleEndCapSquare = 0x00000100;  // PS_ENDCAP_SQUARE
  static constexpr std::int32_t kStyleEndCapFlat = 0x00000200;    // PS_ENDCAP_FLAT
  static constexpr std::int32_t kStyleJoinMask = 0x0000F000;
  static constexpr std::int32_t kStyleJoinRound = 0x00000000;  // PS_JOIN_ROUND
  static constexpr std::int32_t kStyleJoinBevel = 0x00001000;  // PS_JOIN_BEVEL
  static constexpr std::int32_t kStyleJoinMiter = 0x00002000;  // PS_JOIN_MITER
  static constexpr std::int32_t kTypeMask = 0x000F0000;
  static constexpr std::int32_t kTypeGeometric = 0x00010000;  // PS_GEOMETRIC

  PenObject() = default;
  std::int32_t Kind() const override { return kGdiPen; }
  // A hatched pen of a style without a pattern draws solid in its colour.
  bool StandsIn() const override { return brushKind == kHatchedPen && !imaging::HatchBrush::IsKnownStyle(hatch); }

  // META_CREATEPENINDIRECT parameters.
  static std::shared_ptr<PenObject> ReadWmf(ByteReader& reader);
  // EMR_CREATEPEN parameters (after the 8-byte record header).
  static std::shared_ptr<PenObject> ReadEmf(ByteReader& reader);
  // EMR_EXTCREATEPEN parameters (after the 8-byte record header).
  static std::shared_ptr<PenObject> ReadEmfExtended(ByteReader& reader);

  // The drawing-model pen, or null for a null pen. Undefined end-cap or join bits are
  // refused here (InvalidOperationException), when the pen is first drawn with.
  std::shared_ptr<imaging::Pen> CreatePen(const imaging::ColorRef& backgroundColor) const;

  // Each style entry divided by the pen width.
  std::vector<float> ScaleDashEntries() const;

  imaging::ColorRef color = imaging::ArgbColor::Black();
  std::shared_ptr<const Bytes> pattern;  // a BMP file, for kPatternPen
  std::optional<std::vector<std::int32_t>> styleEntries;
  std::int32_t style = 0;  // solid, round caps, round join
  float width = 1.0f;
  // A cosmetic pen (a zero width in CREATEPEN, PS_COSMETIC in EXTCREATEPEN, the stock
  // pens and a device context's first pen) draws one device pixel wide whatever the mapping: its drawing-model
  // pen has width 0, a hairline. width keeps 1 for the dash entries.
  bool cosmetic = false;
  std::int32_t hatch = 0;
  std::int32_t brushKind = kSolidPen;

 private:
  void ApplyNullStyle();
  void ApplyDashStyle(imaging::Pen& pen) const;
  void ApplyEndCap(imaging::Pen& pen) const;
  void ApplyLineJoin(imaging::Pen& pen) const;
};

// Record widths of 0 or below draw one unit wide.
inline float PenWidthOf(std::int32_t recordWidth) { return recordWidth > 0 ? static_cast<float>(recordWidth) : 1.0f; }

}  // namespace torvi::metafile
