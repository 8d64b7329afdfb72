#pragma once
// GDI brushes. A brush object makes a drawing-model Brush each time the device context
// asks, so hatch and pattern brushes take the background and text colours of that
// moment; only the solid brush hands out one ready Brush.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/byte_reader.h"
#include "imaging/drawing/argb_color.h"
#include "imaging/drawing/brush.h"
#include "imaging/geometry/matrix2d.h"
#include "metafile/gdi/gdi_object.h"

namespace torvi::metafile {

// What a brush takes from the device context it fills with. The device context is one;
// the objects sit below it and see it only through this.
class BrushSurroundings {
 public:
  virtual ~BrushSurroundings() = default;
  virtual bool IsBackgroundOpaque() const = 0;
  // The background colour, with alpha 0 in transparent mode.
  virtual imaging::ColorRef GetBackgroundColor() const = 0;
  virtual imaging::ColorRef GetTextColor() const = 0;
  // Device space to the picture's pixels; InvalidOperationException when singular.
  virtual std::unique_ptr<imaging::Matrix2D> DeviceToPixelTransform() const = 0;
};

class BrushObject : public GdiObject {
 public:
  std::int32_t Kind() const override { return kGdiBrush; }
  // The fill for this device context, or null for no fill.
  virtual std::shared_ptr<imaging::Brush> CreateBrush(const BrushSurroundings& dc) const = 0;
};

class SolidBrushObject final : public BrushObject {
 public:
  explicit SolidBrushObject(std::shared_ptr<imaging::SolidBrush> brush) : brush_(std::move(brush)) {}
  explicit SolidBrushObject(const imaging::ColorRef& color, bool standIn = false)
      : brush_(std::make_shared<imaging::SolidBrush>(color)), standIn_(standIn) {}
  std::shared_ptr<imaging::Brush> CreateBrush(const BrushSurroundings&) const override { return brush_; }
  const std::shared_ptr<imaging::SolidBrush>& Brush() const { return brush_; }
  bool StandsIn() const override { return standIn_; }

 private:
  std::shared_ptr<imaging::SolidBrush> brush_;
  bool standIn_ = false;
};

class NullBrushObject final : public BrushObject {
 public:
  std::shared_ptr<imaging::Brush> CreateBrush(const BrushSurroundings&) const override { return nullptr; }
};

class HatchBrushObject final : public BrushObject {
 public:
  HatchBrushObject(std::int32_t hatchStyle, imaging::ColorRef color)
      : hatchStyle_(hatchStyle), color_(std::move(color)) {}
  // Background: the device context's in opaque mode, else transparent white.
  std::shared_ptr<imaging::Brush> CreateBrush(const BrushSurroundings& dc) const override;
  std::int32_t HatchStyle() const { return hatchStyle_; }
  const imaging::ColorRef& Color() const { return color_; }

 private:
  std::int32_t hatchStyle_;
  imaging::ColorRef color_;
};

class PatternBrushObject : public BrushObject {
 public:
  using Bytes = std::vector<std::uint8_t>;
  explicit PatternBrushObject(std::shared_ptr<const Bytes> pattern) : pattern_(std::move(pattern)) {}
  // A texture of the pattern whose transform maps one pattern pixel to one device
  // pixel, whatever the page transform.
  std::shared_ptr<imaging::Brush> CreateBrush(const BrushSurroundings& dc) const override;
  const std::shared_ptr<const Bytes>& Pattern() const { return pattern_; }

 protected:
  std::shared_ptr<imaging::TextureBrush> CreateTexture(const BrushSurroundings& dc) const;

 private:
  std::shared_ptr<const Bytes> pattern_;
};

// A 1-bit pattern whose black is drawn in the text colour and white in the background
// colour.
class MonochromePatternBrushObject final : public PatternBrushObject {
 public:
  using PatternBrushObject::PatternBrushObject;
  std::shared_ptr<imaging::Brush> CreateBrush(const BrushSurroundings& dc) const override;
};

// The brush records of both formats. The EMF pattern readers need the reader right
// after the 8-byte record header: their offsets count from the record start.
struct BrushRecords {
  // Brush styles.
  static constexpr std::int32_t kSolid = 0;
  static constexpr std::int32_t kNull = 1;
  static constexpr std::int32_t kHatched = 2;
  static constexpr std::int32_t kPattern = 3;
  static constexpr std::int32_t kDibPattern = 5;
  static constexpr std::int32_t kDibPatternPt = 6;

  static std::shared_ptr<BrushObject> ReadWmfBrushIndirect(ByteReader& reader);
  // META_CREATEPATTERNBRUSH: the parameter bytes as they are.
  static std::shared_ptr<BrushObject> ReadWmfPatternBrush(ByteReader& reader, std::int64_t bytesLeft);
  // META_DIBCREATEPATTERNBRUSH; recordBytes is the record size minus its 6-byte header.
  static std::shared_ptr<BrushObject> ReadWmfDibPatternBrush(ByteReader& reader, std::int64_t recordBytes);
  static std::shared_ptr<BrushObject> ReadEmfBrushIndirect(ByteReader& reader);
  static std::shared_ptr<BrushObject> ReadEmfDibPatternBrush(ByteReader& reader);
  static std::shared_ptr<BrushObject> ReadEmfMonoBrush(ByteReader& reader);

  // red + green + blue of a below that of b.
  static bool IsDarker(const imaging::ArgbColor& a, const imaging::ArgbColor& b);
  // (black, white) when c1 is darker than c2, else (white, black), as ARGB values.
  static std::vector<std::uint32_t> BlackWhitePalette(const imaging::ArgbColor& c1, const imaging::ArgbColor& c2);
};

}  // namespace torvi::metafile
