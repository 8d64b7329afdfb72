#pragma once
// The stroke description of the drawing model, with its dash and line-end settings.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object.h"
#include "imaging/drawing/brush.h"

namespace torvi::imaging {

class CustomLineCap;

// Dash patterns are shared between pens (and process-wide for the standard styles), so
// they are immutable once made.
using DashPattern = std::shared_ptr<const FloatList>;

enum DashStyle : std::int32_t {
  kDashSolid = 0,
  kDashDash = 1,
  kDashDot = 2,
  kDashDashDot = 3,
  kDashDashDotDot = 4,
  kDashCustom = 5,
};

// The shared pattern of a standard style 0..4, in units of the pen width.
const DashPattern& SharedDashPattern(std::int32_t style);

// One end of a line: its shape kind and size indices, or a custom cap.
struct LineEndPart {
  std::shared_ptr<CustomLineCap> customCap;  // may be absent
  std::int32_t lengthSize = 0;               // 0 small, 1 medium, 2 large
  std::int32_t kind = 0;
  std::int32_t widthSize = 0;  // as lengthSize

  std::u16string ToString() const;
};

class PenDashInfo final : public Object {
 public:
  LineEndPart startPart;
  LineEndPart endPart;
  std::int32_t mode = 1;
  float lineWidth = 0.75f;

  // New parts copied field by field; the custom cap objects are shared.
  std::shared_ptr<PenDashInfo> Clone() const { return std::make_shared<PenDashInfo>(*this); }
};
using PenCapInfo = PenDashInfo;

// The anchor shape at one end of a stroke, as the cap renderer selects it (0 none,
// 1 arrow, 3 square or diamond, 4 round, 6 custom), and whether playback has set it.
struct LineCapAnchor {
  std::int32_t kind = 0;
  bool changed = false;
};

// The anchors of a pen's two ends.
struct PenCapSet {
  LineCapAnchor start;
  LineCapAnchor end;
};

enum LineJoin : std::int32_t { kJoinMiter = 0, kJoinBevel = 1, kJoinRound = 2, kJoinMiterClipped = 3 };

// The line caps of a pen's ends: the plain shapes, the anchors (0x10 and up) and the
// custom cap. The low nibble of an anchor is the plain shape it stands beside.
enum LineCap : std::int32_t {
  kLineCapFlat = 0x00,
  kLineCapSquare = 0x01,
  kLineCapRound = 0x02,
  kLineCapTriangle = 0x03,
  kLineCapNoAnchor = 0x10,
  kLineCapSquareAnchor = 0x11,
  kLineCapRoundAnchor = 0x12,
  kLineCapDiamondAnchor = 0x13,
  kLineCapArrowAnchor = 0x14,
  kLineCapAnchorMask = 0xF0,
  kLineCapCustom = 0xFF,
};

// The caps of the dashes inside a line.
enum DashCap : std::int32_t { kDashCapFlat = 0, kDashCapRound = 2, kDashCapTriangle = 3 };

class Pen final : public Object {
 public:
  Pen();
  // Throws ArgumentNullException for an absent brush.
  Pen(std::shared_ptr<Brush> brush, float width);

  // The brush is cloned; dash pattern, compound array and line-end settings are shared.
  std::unique_ptr<Pen> Clone() const;

  const std::shared_ptr<Brush>& GetBrush() const { return brush_; }
  void SetBrush(std::shared_ptr<Brush> brush) { brush_ = std::move(brush); }

  std::int32_t GetDashStyle() const { return dashStyle_; }
  // 0..4 take the shared pattern of the style, 5 keeps the current pattern; any other
  // value is refused with ArgumentException after it has been stored.
  void SetDashStyle(std::int32_t style);
  const DashPattern& GetDashPattern() const { return dashPattern_; }
  // Stores a custom pattern and switches the style to 5.
  void SetDashPattern(DashPattern pattern);
  const DashPattern& GetCompoundArray() const { return compoundArray_; }
  void SetCompoundArray(DashPattern array);

  const std::shared_ptr<PenDashInfo>& GetDashInfo() const { return dashInfo_; }
  void SetDashInfo(std::shared_ptr<PenDashInfo> info) { dashInfo_ = std::move(info); }

  std::int32_t lineJoin = kJoinMiter;
  std::int32_t startCap = 0;
  std::int32_t endCap = 0;
  std::int32_t dashCap = 0;  // 0 flat, 2 round, 3 triangle
  float dashOffset = 0;
  std::int32_t alignment = 0;
  float miterLimit = 10.0f;
  float width = 1.0f;
  PenCapSet capSet;

 private:
  std::shared_ptr<Brush> brush_;
  DashPattern compoundArray_;
  DashPattern dashPattern_;
  std::shared_ptr<PenDashInfo> dashInfo_;
  std::int32_t dashStyle_ = kDashSolid;
};

}  // namespace torvi::imaging
