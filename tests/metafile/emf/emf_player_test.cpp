// The EMF record player on byte-built files: what each record family asks the drawing
// target to draw, the state records (saved states, clipping, objects, modes), the
// record loop's framing, and bad records that must cost that record, with the error
// flag, and nothing worse.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "emf_playback.h"
#include "golden.h"
#include "imaging/drawing/region.h"
#include "imaging/image/bitmap.h"
#include "metafile/gdi/brush_object.h"
#include "metafile/image/metafile_image.h"
#include "metafile/render/metafile_header_services.h"

namespace torvi::metafile {
namespace {

using testing::Bytes;
using testing::EmfRecords;
using testing::PlayEmf;

// Bounds, not used by the player.
Bytes& Bounds(Bytes& b) { return b.I32s({0, 0, 0, 0}); }
Bytes WithBounds() {
  Bytes b;
  Bounds(b);
  return b;
}

// A 2 x 2 bottom-up 24-bit DIB: the 40-byte info header, then two rows of 8 bytes.
Bytes Dib2x2(std::int32_t width = 2, std::int32_t height = 2) {
  Bytes b;
  b.I32(40).I32(width).I32(height).U16(1).U16(24).U32(0).U32(16).I32(2835).I32(2835).U32(0).U32(0);
  b.U8(0).U8(0).U8(255).U8(0).U8(255).U8(0).U16(0);      // red, green
  b.U8(255).U8(0).U8(0).U8(255).U8(255).U8(255).U16(0);  // blue, white
  return b;
}
constexpr std::int32_t kDibInfoBytes = 40;
constexpr std::int32_t kDibBitsBytes = 16;

Bytes Identity(Bytes& b) { return b.F32(1).F32(0).F32(0).F32(1).F32(0).F32(0); }

// BITBLT (stretch false) or STRETCHBLT with the DIB right after the fixed fields.
Bytes Blit(std::uint32_t rop, bool withBitmap, bool stretch = false) {
  Bytes b = WithBounds();
  b.I32s({10, 20, 30, 40}).U32(rop).I32s({0, 0});
  Identity(b);
  b.U32(0xFFFFFF).U32(0);
  const std::uint32_t fixed = stretch ? 108 : 100;
  if (withBitmap) {
    b.U32(fixed).I32(kDibInfoBytes).U32(fixed + kDibInfoBytes).I32(kDibBitsBytes);
  } else {
    b.U32(0).I32(0).U32(0).I32(0);
  }
  if (stretch) b.I32s({2, 2});
  if (withBitmap) b.Raw(Dib2x2().Data());
  return b;
}

// The UTF-16 units of an ASCII text, or the bytes with ansi.
Bytes& Text(Bytes& b, const std::u16string& text, bool ansi = false) {
  for (char16_t c : text) {
    if (ansi) {
      b.U8(static_cast<std::uint8_t>(c));
    } else {
      b.U16(c);
    }
  }
  while (b.Size() % 4 != 0) b.U8(0);
  return b;
}

// EXTTEXTOUTW (or A) of one string at (5, 6) with the given advances (none: offDx 0).
Bytes ExtTextOut(const std::u16string& text, std::int32_t options, const std::vector<std::int32_t>& dx,
                 bool ansi = false, std::int32_t chars = -1) {
  const std::uint32_t textBytes = static_cast<std::uint32_t>((text.size() * (ansi ? 1 : 2) + 3) / 4 * 4);
  Bytes b = WithBounds();
  b.I32(1).F32(1).F32(1);
  b.I32s({5, 6}).I32(chars >= 0 ? chars : static_cast<std::int32_t>(text.size())).U32(76).I32(options);
  b.I32s({1, 2, 11, 12});
  b.U32(dx.empty() ? 0 : 76 + textBytes);
  Text(b, text, ansi);
  for (std::int32_t v : dx) b.I32(v);
  return b;
}

// The records as elements of the drawing tree: the committed listing, without the
// error flag.
void ExpectTreeGolden(const std::string& golden, const EmfRecords& records) {
  bool treeError = true;
  testing::ExpectGolden(golden, testing::PlayEmfToListing(records, false, &treeError));
  EXPECT_FALSE(treeError) << golden;
}

TEST(EmfPlayerTest, LinesAndShapesCallTheTargetInRecordOrder) {
  EmfRecords r;
  r.Record(4, WithBounds().I32(2).I32s({1, 2, 3, 4}));                             // POLYLINE
  r.Record(87, WithBounds().I32(2).I16s({-1, -2, 3, 4}));                          // POLYLINE16
  r.Record(3, WithBounds().I32(3).I32s({0, 0, 10, 0, 10, 10}));                    // POLYGON
  r.Record(2, WithBounds().I32(0));                                                // POLYBEZIER, no points
  r.Record(2, WithBounds().I32(4).I32s({0, 0, 1, 1, 2, 1, 3, 0}));                 // POLYBEZIER
  r.Record(27, Bytes().I32s({100, 200}));                                          // MOVETOEX
  r.Record(6, WithBounds().I32(2).I32s({110, 210, 120, 220}));                     // POLYLINETO
  r.Record(88, WithBounds().I32(3).I16s({1, 1, 2, 2, 3, 3}));                      // POLYBEZIERTO16
  r.Record(54, Bytes().I32s({7, 8}));                                              // LINETO
  r.Record(90, WithBounds().I32(2).I32(3).I32s({1, 2}).I16s({0, 0, 1, 1, 2, 2}));  // POLYPOLYLINE16
  r.Record(8, WithBounds().I32(1).I32(3).I32(3).I32s({0, 0, 5, 0, 5, 5}));         // POLYPOLYGON
  r.Record(42, Bytes().I32s({10, 20, 5, 8}));                                      // ELLIPSE, corners swapped
  r.Record(43, Bytes().I32s({0, 0, 10, 10}));                                      // RECTANGLE
  r.Record(44, Bytes().I32s({0, 0, 10, 10, 3, 4}));                                // ROUNDRECT
  r.Record(45, Bytes().I32s({0, 0, 10, 10, 10, 5, 0, 5}));                         // ARC
  r.Record(46, Bytes().I32s({0, 0, 10, 10, 10, 5, 0, 5}));                         // CHORD
  r.Record(47, Bytes().I32s({0, 0, 10, 10, 10, 5, 0, 5}));                         // PIE
  r.Record(55, Bytes().I32s({0, 0, 10, 10, 10, 5, 0, 5}));                         // ARCTO
  r.Record(54, Bytes().I32s({9, 9}));                                              // LINETO from the arc's end
  r.Record(15, Bytes().I32s({3, 4}).U8(0x11).U8(0x22).U8(0x33).U8(0));             // SETPIXELV
  const auto played = PlayEmf(r);
  EXPECT_FALSE(played.hadError);
  EXPECT_EQ(played.calls,
            "DrawPolyline (1,2) (3,4)\n"
            "DrawPolyline (-1,-2) (3,4)\n"
            "DrawPolygon (0,0) (10,0) (10,10)\n"
            "DrawPolyBezier (0,0) (1,1) (2,1) (3,0)\n"
            "DrawPolyline (100,200) (110,210) (120,220)\n"
            "DrawPolyBezier (120,220) (1,1) (2,2) (3,3)\n"
            "LineTo (7,8)\n"
            "DrawPolyPolyline {(0,0)} {(1,1)(2,2)}\n"
            "DrawPolyPolygon {(0,0)(5,0)(5,5)}\n"
            "DrawEllipse [5,8 5x12]\n"
            "DrawRectangle [0,0 10x10]\n"
            "DrawRoundRect [0,0 10x10] (3,4)\n"
            "DrawArc [0,0 10x10] (10,5) (0,5)\n"
            "DrawChord [0,0 10x10] (10,5) (0,5)\n"
            "DrawPie [0,0 10x10] (10,5) (0,5)\n"
            "DrawArc [0,0 10x10] (10,5) (0,5)\n"
            "LineTo (9,9)\n"
            "SetPixel (3,4) FF112233\n");
  // The same records as elements of the drawing tree.
  ExpectTreeGolden("emf_lines_and_shapes", r);
}

TEST(EmfPlayerTest, PolyDrawWalksMovesLinesAndBeziers) {
  EmfRecords r;
  // MOVETO, LINETO, BEZIERTO x3 with the close bit on the last, LINETO; then a Bezier
  // run cut short by the end of the points.
  r.Record(56, WithBounds().I32(6).I32s({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}).U8(6).U8(2).U8(4).U8(4).U8(5).U8(2));
  r.Record(92, WithBounds().I32(2).I16s({7, 7, 8, 8}).U8(4).U8(4));
  const auto played = PlayEmf(r);
  EXPECT_FALSE(played.hadError);
  EXPECT_EQ(played.calls,
            "LineTo (2,2)\n"
            "DrawPolyBezier (2,2) (3,3) (4,4) (5,5)\n"
            "LineTo (6,6)\n");
  // The same records as elements of the drawing tree.
  ExpectTreeGolden("emf_polydraw", r);
}

TEST(EmfPlayerTest, RegionRecordsDrawWithTheirPenOrBrush) {
  // RgnDataSize 48: the 32-byte header and one rectangle.
  auto region = [](Bytes& b) { b.U32(32).U32(1).U32(1).U32(16).I32s({0, 0, 4, 4}).I32s({0, 0, 4, 4}); };
  EmfRecords r;
  r.Record(39, Bytes().U32(1).U32(0).U8(0).U8(0).U8(255).U8(0).U32(0));  // CREATEBRUSHINDIRECT #1
  Bytes fill = WithBounds();
  fill.I32(48).U32(1);
  region(fill);
  r.Record(71, fill);
  Bytes frame = WithBounds();
  frame.I32(48).U32(1).I32(2).I32(2);
  region(frame);
  r.Record(72, frame);
  Bytes invert = WithBounds();
  invert.I32(48);
  region(invert);
  r.Record(73, invert);
  r.Record(74, invert);
  const auto played = PlayEmf(r);
  EXPECT_FALSE(played.hadError);
  EXPECT_EQ(played.calls,
            "DrawRegion rects=1 brush\n"
            "DrawRegion rects=1 pen\n"
            "DrawRegion rects=1 pen\n"
            "DrawRegion rects=1 brush\n");
  // The same records as elements of the drawing tree.
  ExpectTreeGolden("emf_region_records", r);
}

TEST(EmfPlayerTest, GradientFillAddsTheBuildersGroup) {
  // Two vertices (red at the upper left, blue at the lower right), one rectangle.
  auto record = [](std::int32_t mode, std::int32_t secondIndex) {
    Bytes b = WithBounds();
    b.I32(2).I32(1).I32(mode);
    b.I32s({0, 0}).U16(0xFF00).U16(0).U16(0).U16(0);
    b.I32s({10, 10}).U16(0).U16(0).U16(0x8000).U16(0);
    b.I32s({0, secondIndex});
    return b;
  };
  struct Case {
    std::int32_t mode;
    std::int32_t secondIndex;
    const char* calls;
    bool error;
  } cases[] = {
      {0, 1, "AddElement\n", false},
      {1, 1, "AddElement\n", false},
      {3, 1, "", true},  // no such mode
      {0, 5, "", true},  // a vertex index past the vertices
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.secondIndex);
    EmfRecords r;
    r.Record(118, record(c.mode, c.secondIndex));
    const auto played = PlayEmf(r);
    EXPECT_EQ(played.calls, c.calls);
    EXPECT_EQ(played.hadError, c.error);
  }
  // A horizontal and a vertical fill as elements of the drawing tree.
  EmfRecords r;
  r.Record(118, record(0, 1)).Record(118, record(1, 1));
  ExpectTreeGolden("emf_gradient_fill", r);
}

TEST(EmfPlayerTest, TextRecordsReadTheirStringsAndAdvances) {
  EmfRecords r;
  r.Record(84, ExtTextOut(u"Hi", 0, {7, 8}));
  r.Record(83, ExtTextOut(u"AB", 0, {3, 4}, true));
  // Right-to-left: the text and its advances reversed.
  r.Record(84, ExtTextOut(u"abc", kEtoRtlReading, {1, 2, 3}));
  // PDY: pairs, the y advance minus the record's dy.
  r.Record(84, ExtTextOut(u"ab", kEtoPdy, {5, 2, 6, -3}));
  // A supplementary character takes two entries, summed.
  r.Record(84, ExtTextOut(u"\xD83D\xDE00x", 0, {10, 1, 4}));
  // Opaque and clipped, no advances.
  r.Record(84, ExtTextOut(u"Z", kEtoOpaque | kEtoClipped, {}));
  // No characters: only the opaque rectangle.
  r.Record(84, ExtTextOut(u"", kEtoOpaque, {}));
  const auto played = PlayEmf(r);
  EXPECT_FALSE(played.hadError);
  EXPECT_EQ(played.calls,
            "DrawText (5,6) \"Hi\" mode=1 scale=1,1 advances=(7,0);(8,0);\n"
            "DrawText (5,6) \"AB\" mode=1 scale=1,1 advances=(3,0);(4,0);\n"
            "DrawText (5,6) \"cba\" mode=1 scale=1,1 advances=(3,0);(2,0);(1,0);\n"
            "DrawText (5,6) \"ab\" mode=1 scale=1,1 advances=(5,-2);(6,3);\n"
            "DrawText (5,6) \"??x\" mode=1 scale=1,1 advances=(11,0);(4,0);\n"
            "FillOpaqueRectangle [1,2 10x10]\n"
            "DrawText (5,6) \"Z\" mode=1 scale=1,1 clipped\n"
            "FillOpaqueRectangle [1,2 10x10]\n");
}

TEST(EmfPlayerTest, PolyTextOutAndSmallTextOut) {
  EmfRecords r;
  // Two EmrText at 40 and 80 (after cStrings), their strings after them at 120 and 124.
  Bytes poly = WithBounds();
  poly.I32(2).F32(1).F32(1).I32(2);
  poly.I32s({1, 1}).I32(2).U32(120).I32(0).I32s({0, 0, 0, 0}).U32(0);
  poly.I32s({2, 2}).I32(1).U32(124).I32(0).I32s({0, 0, 0, 0}).U32(128);
  Text(poly, u"ab");
  Text(poly, u"c");
  poly.I32(9);
  r.Record(97, poly);
  // SMALLTEXTOUT without a rectangle: the text follows eyScale.
  Bytes small;
  small.I32s({3, 4}).I32(2).I32(kEtoNoRect | kEtoSmallChars).I32(1).F32(1).F32(2);
  Text(small, u"ok", true);
  r.Record(108, small);
  // SMALLTEXTOUT with its Bounds, clipped to them.
  Bytes clipped;
  clipped.I32s({3, 4}).I32(1).I32(kEtoClipped).I32(2).F32(1).F32(1).I32s({0, 0, 8, 8});
  Text(clipped, u"w");
  r.Record(108, clipped);
  const auto played = PlayEmf(r);
  EXPECT_FALSE(played.hadError);
  EXPECT_EQ(played.calls,
            "DrawText (1,1) \"ab\" mode=2 scale=1,1\n"
            "DrawText (2,2) \"c\" mode=2 scale=1,1 advances=(9,0);\n"
            "DrawText (3,4) \"ok\" mode=1 scale=1,2\n"
            "DrawText (3,4) \"w\" mode=2 scale=1,1 clipped\n");
}

// EXTCREATEFONTINDIRECTW #1 of an installed face at a character height, selected.
EmfRecords& SelectFont(EmfRecords& r, const std::u16string& faceName, std::int32_t height) {
  Bytes font;
  font.U32(1).I32(height).I32s({0, 0, 0, 400}).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
  Bytes face;
  Text(face, faceName);
  std::vector<std::uint8_t> faceBytes = face.Data();
  faceBytes.resize(64, 0);
  font.Raw(faceBytes);
  r.Record(82, font);
  return r.Record(37, Bytes().U32(1));
}

// The box of the dark, opaque pixels of a bitmap; right < left when there are none.
struct InkBox {
  std::int32_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
InkBox InkOf(const imaging::Bitmap& bitmap) {
  InkBox box;
  for (std::int32_t y = 0; y < bitmap.Pixels()->Height(); ++y) {
    for (std::int32_t x = 0; x < bitmap.Pixels()->Width(); ++x) {
      const std::uint32_t c = bitmap.GetPixel(x, y);
      if ((c >> 24) < 128 || ((c >> 8) & 0xFF) > 128) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

// The bitmap a byte-built EMF draws to through the image code: its bounds are 200 x 100
// device pixels of a 1280 x 1024 pixel, 320 x 240 mm device.
std::unique_ptr<imaging::Bitmap> DrawEmf(const EmfRecords& records) {
  RegisterMetafileServices();
  testing::EmfHeaderFields f;
  f.bounds[2] = 199;
  f.bounds[3] = 99;
  f.frame[2] = 4975;
  f.frame[3] = 2343;
  MemoryStream stream(testing::BuildEmfWith(records, f), false);
  return std::make_unique<imaging::Bitmap>(stream, true);
}

// In compatible mode GDI draws text upright and left to right whatever the mapping
// mode and whatever a producer writes in exScale and eyScale: a line of capitals at a
// reference point 20 pixels from the left and 70 from the top, on its baseline, has its
// ink above and right of that point under every mode and scale.
TEST(EmfPlayerTest, CompatibleTextStandsUprightUnderEveryMappingMode) {
  struct Mode {
    const char* name;
    std::int32_t mode;
    // Device pixels per logical unit, signed: y < 0 for a page whose y axis points up.
    float x, y;
    // For the two scalable modes, the window extent (the viewport is 1000 x 1000).
    std::int32_t windowX = 0, windowY = 0;
  };
  constexpr float kPixelsPerMmX = 1280.0f / 320, kPixelsPerMmY = 1024.0f / 240;
  const Mode modes[] = {
      {"MM_TEXT", 1, 1, 1},
      {"MM_LOMETRIC", 2, 0.1f * kPixelsPerMmX, -0.1f * kPixelsPerMmY},
      {"MM_HIMETRIC", 3, 0.01f * kPixelsPerMmX, -0.01f * kPixelsPerMmY},
      {"MM_LOENGLISH", 4, 0.254f * kPixelsPerMmX, -0.254f * kPixelsPerMmY},
      {"MM_HIENGLISH", 5, 0.0254f * kPixelsPerMmX, -0.0254f * kPixelsPerMmY},
      {"MM_TWIPS", 6, 25.4f / 1440 * kPixelsPerMmX, -25.4f / 1440 * kPixelsPerMmY},
      // Equal millimetres per unit across: the device's pixels are not square.
      {"MM_ISOTROPIC, y up", 7, 1 * kPixelsPerMmX / kPixelsPerMmY, -1, 1000, -1000},
      {"MM_ANISOTROPIC, y up", 8, 1, -1, 1000, -1000},
      {"MM_ANISOTROPIC, x left", 8, -1, 1, -1000, 1000},
      {"MM_ANISOTROPIC, both turned", 8, -2, -2, -500, -500},
  };
  constexpr float kReferenceX = 20, kReferenceY = 70, kAdvance = 12, kHeight = 16;
  for (const Mode& m : modes) {
    for (const float exScale : {0.0f, 1.0f, -1.0f}) {
      for (const float eyScale : {0.0f, 1.0f, -1.0f}) {
        SCOPED_TRACE(std::string(m.name) + " scales " + std::to_string(exScale) + ", " + std::to_string(eyScale));
        EmfRecords r;
        r.Record(17, Bytes().U32(static_cast<std::uint32_t>(m.mode)));  // SETMAPMODE
        if (m.windowX != 0) {
          r.Record(9, Bytes().I32s({m.windowX, m.windowY}));  // SETWINDOWEXTEX
          r.Record(11, Bytes().I32s({1000, 1000}));           // SETVIEWPORTEXTEX
        }
        const auto logicalX = [&](float pixels) { return static_cast<std::int32_t>(std::lround(pixels / m.x)); };
        const auto logicalY = [&](float pixels) { return static_cast<std::int32_t>(std::lround(pixels / m.y)); };
        SelectFont(r, u"DejaVu Sans", -std::abs(logicalY(kHeight)));
        r.Record(22, Bytes().U32(0x18));  // SETTEXTALIGN TA_BASELINE
        Bytes text = WithBounds();
        text.I32(1).F32(exScale).F32(eyScale);
        text.I32s({logicalX(kReferenceX), logicalY(kReferenceY)}).I32(4).U32(76).I32(0).I32s({0, 0, 0, 0}).U32(84);
        Text(text, u"TTTT");
        for (int i = 0; i < 4; ++i) text.I32(std::abs(logicalX(kAdvance)));
        r.Record(84, text);
        const InkBox ink = InkOf(*DrawEmf(r));
        // The first T starts at the reference point, the last ends near four advances on.
        EXPECT_NEAR(ink.left, kReferenceX, 2);
        EXPECT_NEAR(ink.right, kReferenceX + 4 * kAdvance, 5);
        // Capitals stand on the baseline: none of their ink hangs below it.
        EXPECT_NEAR(ink.bottom, kReferenceY, 1.5);
        EXPECT_NEAR(ink.top, kReferenceY - 0.73 * kHeight, 2);
      }
    }
  }
}

// Whether the pixel is dark and opaque.
bool IsInk(const imaging::Bitmap& bitmap, std::int32_t x, std::int32_t y) {
  const std::uint32_t c = bitmap.GetPixel(x, y);
  return (c >> 24) >= 128 && ((c >> 8) & 0xFF) <= 128;
}

// The curved shapes inside BEGINPATH and ENDPATH go into the path, as lines and Beziers
// do: used as a clip path, the shape lets a black rectangle over the whole picture show
// inside it and nowhere else. Drawn at once instead, they would leave the path empty
// and clip everything away. Every shape spans (50, 20)-(150, 80); the arc-like ones run
// counterclockwise from the right end to the left, over the upper half.
TEST(EmfPlayerTest, CurvesInsideAPathBracketJoinThePath) {
  const auto box = [] { return Bytes().I32s({50, 20, 150, 80}); };
  const auto arc = [&] { return box().I32s({150, 50, 50, 50}); };
  struct Case {
    const char* name;
    std::uint32_t type;
    Bytes body;
    bool upperHalfOnly;
  };
  const Case cases[] = {
      {"ELLIPSE", 42, box(), false}, {"ROUNDRECT", 44, box().I32s({20, 20}), false},
      {"ARC", 45, arc(), true},      {"CHORD", 46, arc(), true},
      {"PIE", 47, arc(), true},      {"ARCTO", 55, arc(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmfRecords r;
    r.Record(37, Bytes().U32(0x80000008));  // NULL_PEN
    r.Record(37, Bytes().U32(0x80000005));  // NULL_BRUSH
    r.Record(27, Bytes().I32s({150, 50}));  // MOVETOEX: ARCTO's line has no length
    r.Record(59);                           // BEGINPATH
    r.Record(c.type, c.body);
    r.Record(60);                           // ENDPATH
    r.Record(67, Bytes().U32(5));           // SELECTCLIPPATH RGN_COPY
    r.Record(37, Bytes().U32(0x80000004));  // BLACK_BRUSH
    r.Record(43, Bytes().I32s({0, 0, 200, 100}));
    const auto bitmap = DrawEmf(r);
    EXPECT_TRUE(IsInk(*bitmap, 100, 30));
    EXPECT_TRUE(IsInk(*bitmap, 60, 48));
    EXPECT_EQ(IsInk(*bitmap, 100, 70), !c.upperHalfOnly);
    for (const auto& [x, y] : {std::pair{10, 10}, {45, 50}, {155, 50}, {100, 15}, {100, 85}}) {
      EXPECT_FALSE(IsInk(*bitmap, x, y)) << x << ", " << y;
    }
  }
}

// The grey of each pixel of column x over white, 0 black to 255 white.
std::vector<int> GreysDown(const imaging::Bitmap& bitmap, std::int32_t x) {
  std::vector<int> greys;
  for (std::int32_t y = 0; y < bitmap.Pixels()->Height(); ++y) {
    const std::uint32_t c = bitmap.GetPixel(x, y);
    const double alpha = (c >> 24) / 255.0;
    const double lum = 0.299 * ((c >> 16) & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF);
    greys.push_back(static_cast<int>(std::lround(255 - alpha * (255 - lum))));
  }
  return greys;
}

// A cosmetic pen (the default one, a zero-width CREATEPEN) draws one device pixel wide
// whatever the mapping, and no stroke is thinner than one device pixel: a horizontal
// line across the picture, looked at down its middle column.
TEST(EmfPlayerTest, CosmeticAndThinPensDrawAtLeastOneDevicePixelWide) {
  struct Case {
    const char* name;
    std::uint32_t mapMode;
    std::int32_t window;    // for MM_ANISOTROPIC, against a 400-pixel viewport
    std::int32_t penWidth;  // -1: the default pen
    std::int32_t lineY;     // logical
    int rowsMin, rowsMax;   // rows the line darkens
  };
  const Case cases[] = {
      // 0.04 pixels per unit: a one-unit pen would be a grey smear.
      {"the default pen, shrunk", 3, 0, -1, -1250, 1, 2},
      {"a one-unit pen, shrunk", 3, 0, 1, -1250, 1, 2},
      // 4 pixels per unit.
      {"the default pen, magnified", 8, 100, -1, 12, 1, 2},
      {"a zero-width pen, magnified", 8, 100, 0, 12, 1, 2},
      {"a one-unit pen, magnified", 8, 100, 1, 12, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmfRecords r;
    r.Record(17, Bytes().U32(c.mapMode));
    if (c.window != 0) {
      r.Record(9, Bytes().I32s({c.window, c.window}));
      r.Record(11, Bytes().I32s({400, 400}));
    }
    if (c.penWidth >= 0) {
      r.Record(38, Bytes().U32(1).U32(0).I32s({c.penWidth, 0}).U32(0));  // CREATEPEN #1, solid black
      r.Record(37, Bytes().U32(1));
    }
    r.Record(27, Bytes().I32s({0, c.lineY}));
    r.Record(54, Bytes().I32s({c.mapMode == 3 ? 5000 : 50, c.lineY}));
    const std::vector<int> greys = GreysDown(*DrawEmf(r), 20);
    const int rows = static_cast<int>(std::count_if(greys.begin(), greys.end(), [](int g) { return g < 200; }));
    EXPECT_GE(rows, c.rowsMin);
    EXPECT_LE(rows, c.rowsMax);
    EXPECT_LE(*std::min_element(greys.begin(), greys.end()), 128);
  }
}

// WIDENPATH turns the path into the outline of its stroke with the current pen, so a
// following FILLPATH paints a band along the square's edges, 10 units wide, and leaves
// its inside bare.
TEST(EmfPlayerTest, AWidenedPathFillsTheBandThePenWouldStroke) {
  for (const bool widen : {false, true}) {
    SCOPED_TRACE(widen);
    EmfRecords r;
    r.Record(38, Bytes().U32(1).U32(0x2200).I32s({10, 0}).U32(0));  // CREATEPEN #1: 10 wide, mitred
    r.Record(37, Bytes().U32(1));
    r.Record(37, Bytes().U32(0x80000004));                                      // BLACK_BRUSH
    r.Record(59);                                                               // BEGINPATH
    r.Record(3, WithBounds().I32(4).I32s({50, 20, 150, 20, 150, 80, 50, 80}));  // POLYGON
    r.Record(60);                                                               // ENDPATH
    if (widen) r.Record(66);                                                    // WIDENPATH
    r.Record(62, WithBounds());                                                 // FILLPATH
    const auto bitmap = DrawEmf(r);
    // The band reaches 5 units to each side of an edge: its outer half shows only when
    // widened, its inner half either way, the inside only unwidened.
    for (const auto& [x, y] : {std::pair{100, 17}, {153, 50}, {48, 82}}) {
      EXPECT_EQ(IsInk(*bitmap, x, y), widen) << x << ", " << y;
    }
    for (const auto& [x, y] : {std::pair{100, 23}, {147, 50}, {52, 78}}) {
      EXPECT_TRUE(IsInk(*bitmap, x, y)) << x << ", " << y;
    }
    for (const auto& [x, y] : {std::pair{100, 50}, {100, 30}, {70, 60}}) {
      EXPECT_EQ(IsInk(*bitmap, x, y), !widen) << x << ", " << y;
    }
    for (const auto& [x, y] : {std::pair{100, 13}, {157, 50}, {43, 50}, {100, 87}}) {
      EXPECT_FALSE(IsInk(*bitmap, x, y)) << x << ", " << y;
    }
  }
}

// EMR_SETPIXELV sets one device pixel: a cloud of 60 points, every fourth pixel on
// three rows, is 60 dark pixels and nothing more, in a mapping that magnifies and in
// one that shrinks as well.
TEST(EmfPlayerTest, SetPixelCloudsDrawEveryPoint) {
  struct Case {
    const char* name;
    std::int32_t window;  // MM_ANISOTROPIC against a 200-pixel viewport; 0 keeps MM_TEXT
  };
  for (const Case& c : {Case{"MM_TEXT", 0}, Case{"two units a pixel", 400}, Case{"half a unit a pixel", 100}}) {
    SCOPED_TRACE(c.name);
    EmfRecords r;
    const float unitsPerPixel = c.window == 0 ? 1.0f : static_cast<float>(c.window) / 200;
    if (c.window != 0) {
      r.Record(17, Bytes().U32(8));
      r.Record(9, Bytes().I32s({c.window, c.window}));
      r.Record(11, Bytes().I32s({200, 200}));
    }
    for (std::int32_t row = 0; row < 3; ++row) {
      for (std::int32_t k = 0; k < 20; ++k) {
        const auto x = static_cast<std::int32_t>(std::lround((20 + 4 * k) * unitsPerPixel));
        const auto y = static_cast<std::int32_t>(std::lround((30 + 10 * row) * unitsPerPixel));
        r.Record(15, Bytes().I32s({x, y}).U8(0).U8(0).U8(0).U8(0));  // SETPIXELV black
      }
    }
    const auto bitmap = DrawEmf(r);
    int ink = 0;
    for (std::int32_t y = 0; y < 100; ++y) {
      for (std::int32_t x = 0; x < 200; ++x) ink += IsInk(*bitmap, x, y) ? 1 : 0;
    }
    EXPECT_EQ(ink, 60);
    for (std::int32_t k = 0; k < 20; ++k) EXPECT_TRUE(IsInk(*bitmap, 20 + 4 * k, 40)) << k;
  }
}

// MASKBLT with a mask, the masked copy producers write (ROP4 0xAACC0020): the source
// where the mask bit is set, and what lies below where it is clear. A 16 x 16 white
// source over a black square, its mask set on the left half only.
TEST(EmfPlayerTest, MaskBltKeepsWhatLiesBelowWhereTheMaskIsClear) {
  constexpr std::int32_t kSide = 16;
  Bytes source;
  source.I32(40).I32(kSide).I32(kSide).U16(1).U16(24).U32(0).U32(kSide * kSide * 3).I32s({2835, 2835}).U32(0).U32(0);
  source.Raw(std::vector<std::uint8_t>(kSide * kSide * 3, 0xFF));
  Bytes mask;
  mask.I32(40).I32(kSide).I32(kSide).U16(1).U16(1).U32(0).U32(kSide * 4).I32s({2835, 2835}).U32(2).U32(0);
  mask.U32(0).U32(0x00FFFFFF);
  for (std::int32_t row = 0; row < kSide; ++row) mask.U8(0xFF).U8(0).U8(0).U8(0);
  constexpr std::uint32_t kSourceAt = 128, kSourceBits = kSourceAt + 40, kMaskAt = kSourceBits + kSide * kSide * 3;
  Bytes blit = WithBounds();
  blit.I32s({40, 20, kSide, kSide}).U32(0xAACC0020).I32s({0, 0});
  Identity(blit);
  blit.U32(0).U32(0).U32(kSourceAt).I32(40).U32(kSourceBits).I32(kSide * kSide * 3);
  blit.I32s({0, 0}).U32(0).U32(kMaskAt).I32(48).U32(kMaskAt + 48).I32(kSide * 4);
  blit.Raw(source.Data()).Raw(mask.Data());
  EmfRecords r;
  r.Record(37, Bytes().U32(0x80000004));  // BLACK_BRUSH
  r.Record(43, Bytes().I32s({0, 0, 100, 50}));
  r.Record(78, blit);
  bool hadError = true;
  testing::PlayEmfToListing(r, false, &hadError);
  EXPECT_FALSE(hadError);
  const auto bitmap = DrawEmf(r);
  for (std::int32_t y = 21; y < 20 + kSide - 1; y += 4) {
    EXPECT_EQ(bitmap->GetPixel(41, y), 0xFFFFFFFFu) << y;
    EXPECT_EQ(bitmap->GetPixel(46, y), 0xFFFFFFFFu) << y;
    EXPECT_EQ(bitmap->GetPixel(50, y), 0xFF000000u) << y;
    EXPECT_EQ(bitmap->GetPixel(54, y), 0xFF000000u) << y;
  }
}

TEST(EmfPlayerTest, ArcToInAPathGoesOnFromTheCurrentPositionToTheArcsEnd) {
  // The radial end point (0, 50) lies beyond the arc, which ends at (50, 50).
  const Bytes arcTo = Bytes().I32s({50, 20, 150, 80}).I32s({150, 50, 0, 50});
  for (const bool inPath : {false, true}) {
    SCOPED_TRACE(inPath);
    testing::EmfStepper s;
    EmfRecords r;
    r.Record(27, Bytes().I32s({20, 40}));
    if (inPath) r.Record(59);
    r.Record(55, arcTo);
    s.Play(r);
    const PointF position = s.Dc().CurrentPosition;
    EXPECT_NEAR(position.x, inPath ? 50 : 0, 1e-3);
    EXPECT_NEAR(position.y, 50, 1e-3);
    // In the path the line from the current position to the arc's start comes first.
    EXPECT_EQ(s.Target().Text().rfind(inPath ? "LineTo (150,50)\nDrawArc" : "DrawArc", 0), 0u) << s.Target().Text();
  }
}

// The element trees of the record families the element target draws: text under each
// alignment, and a raster operation combined with what is drawn.
TEST(EmfPlayerTest, TextRecordsBecomeTextElements) {
  EmfRecords r;
  SelectFont(r, u"DejaVu Sans", -20);
  r.Record(24, Bytes().U8(0).U8(0).U8(128).U8(0));  // SETTEXTCOLOR navy
  // One line under each alignment: left top, centre baseline, right bottom.
  for (std::int32_t align : {0x00, 0x06 | 0x18, 0x02 | 0x08}) {
    r.Record(22, Bytes().I32(align));
    r.Record(84, ExtTextOut(u"Hi", 0, {12, 9}));
  }
  r.Record(22, Bytes().I32(0));
  Bytes small;
  small.I32s({40, 60}).I32(2).I32(kEtoNoRect | kEtoSmallChars).I32(1).F32(1).F32(1);
  Text(small, u"ok", true);
  r.Record(108, small);
  bool hadError = true;
  const std::string listing = testing::PlayEmfToListing(r, false, &hadError);
  EXPECT_FALSE(hadError);
  testing::ExpectGolden("emf_text_records", listing);
}

TEST(EmfPlayerTest, RasterOperationRecordsCombineWithTheDrawing) {
  EmfRecords r;
  r.Record(76, Blit(0x008800C6, true));  // SRCAND, emulated
  bool hadError = true;
  const std::string listing = testing::PlayEmfToListing(r, true, &hadError);
  EXPECT_FALSE(hadError);
  testing::ExpectGolden("emf_raster_records", listing);
}

TEST(EmfPlayerTest, GlyphIndicesBecomeTheGlyphsCharacters) {
  // The installed fonts: the glyphs come from the font program.
  // EXTCREATEFONTINDIRECTW #1 (LOGFONT height -12, face "DejaVu Sans"), select it.
  Bytes font;
  font.U32(1).I32(-12).I32s({0, 0, 0, 400}).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
  Bytes face;
  Text(face, u"DejaVu Sans");
  std::vector<std::uint8_t> faceBytes = face.Data();
  faceBytes.resize(64, 0);
  font.Raw(faceBytes);
  EmfRecords r;
  r.Record(82, font);
  r.Record(37, Bytes().U32(1));
  // Glyph ids 36 and 68 of DejaVu Sans are A and a; 60000 is no glyph and shows as space.
  Bytes text = WithBounds();
  text.I32(1).F32(1).F32(1).I32s({0, 0}).I32(3).U32(76).I32(kEtoGlyphIndex).I32s({0, 0, 0, 0}).U32(0);
  text.U16(36).U16(68).U16(60000).U16(0);
  r.Record(84, text);
  const auto played = testing::PlayEmfBytes(testing::BuildEmfWith(r), false, false, nullptr);
  EXPECT_FALSE(played.hadError);
  EXPECT_EQ(played.calls, "DrawText (0,0) \"Aa \" mode=1 scale=1,1\n");
}

TEST(EmfPlayerTest, BitmapRecordsFollowTheirRasterOperation) {
  struct Case {
    const char* name;
    std::uint32_t type;
    Bytes body;
    bool emulate;
    const char* calls;
    bool unsupported;
  };
  Bytes stretchDibits = WithBounds();
  stretchDibits.I32s({1, 2, 0, 0, 2, 2}).U32(80).I32(kDibInfoBytes).U32(120).I32(kDibBitsBytes);
  stretchDibits.U32(0).U32(0x00CC0020).I32s({20, 20}).Raw(Dib2x2().Data());
  Bytes setDibits = WithBounds();
  setDibits.I32s({1, 2, 0, 0, 2, 1}).U32(76).I32(kDibInfoBytes).U32(116).I32(kDibBitsBytes);
  setDibits.U32(0).I32(0).I32(2).Raw(Dib2x2().Data());
  Bytes alpha = WithBounds();
  alpha.I32s({10, 20, 30, 40}).U8(0).U8(0).U8(255).U8(0).I32s({0, 0});
  Identity(alpha);
  alpha.U32(0).U32(0).U32(108).I32(kDibInfoBytes).U32(148).I32(kDibBitsBytes).I32s({2, 2}).Raw(Dib2x2().Data());
  Bytes mask = WithBounds();
  mask.I32s({10, 20, 30, 40}).U32(0xAACC0020).I32s({0, 0});
  Identity(mask);
  mask.U32(0).U32(0).U32(128).I32(kDibInfoBytes).U32(168).I32(kDibBitsBytes);
  mask.I32s({0, 0}).U32(0).U32(0).I32(0).U32(0).I32(0).Raw(Dib2x2().Data());

  const Case cases[] = {
      {"PATCOPY fills with the brush and reads no bitmap", 76, Blit(0x00F00021, false), false,
       "FillRectangle [10,20 30x40]\n", false},
      {"PATINVERT fills and is not exact", 76, Blit(0x005A0049, false), false, "FillRectangle [10,20 30x40]\n", true},
      {"destination unchanged draws nothing", 76, Blit(0x00AA0029, false), false, "", false},
      {"SRCCOPY draws the bitmap", 76, Blit(0x00CC0020, true), false,
       "DrawImageTransformed [0,0 30x40] -> [10,20 30x40] bytes=70\n", false},
      {"SRCCOPY without bits draws nothing", 76, Blit(0x00CC0020, false), false, "", false},
      {"SRCAND without emulation draws like SRCCOPY", 76, Blit(0x008800C6, true), false,
       "DrawImageTransformed [0,0 30x40] -> [10,20 30x40] bytes=70\n", true},
      {"SRCAND with emulation combines pixels", 76, Blit(0x008800C6, true), true,
       "DrawImageRop [0,0 30x40] -> [10,20 30x40] bytes=70 rop=008800C6\n", false},
      {"an unknown operation is not drawn", 76, Blit(0x00330008, true), false, "", true},
      {"STRETCHBLT has its own source size", 77, Blit(0x00CC0020, true, true), false,
       "DrawImageTransformed [0,0 2x2] -> [10,20 30x40] bytes=70\n", false},
      {"STRETCHDIBITS", 81, stretchDibits, false, "DrawImageTransformed [0,0 2x2] -> [1,2 20x20] bytes=70\n", false},
      {"SETDIBITSTODEVICE takes its source from the bottom row up", 80, setDibits, false,
       "DrawImageTransformed [0,1 2x1] -> [1,2 2x1] bytes=70\n", false},
      {"ALPHABLEND opaque", 114, alpha, false, "DrawImageTransformed [0,0 2x2] -> [10,20 30x40] bytes=70\n", false},
      {"MASKBLT draws its source but not the mask", 78, mask, false,
       "DrawImageTransformed [0,0 30x40] -> [10,20 30x40] bytes=70\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmfRecords r;
    r.Record(c.type, c.body);
    const auto played = PlayEmf(r, false, c.emulate);
    EXPECT_EQ(played.calls, c.calls);
    EXPECT_EQ(played.hadError, c.unsupported);
    EXPECT_TRUE(played.gotGroup);
  }

  // SRCCOPY, STRETCHBLT, STRETCHDIBITS, SETDIBITSTODEVICE, an opaque ALPHABLEND and PATCOPY
  // as elements of the drawing tree.
  EmfRecords r;
  r.Record(76, Blit(0x00CC0020, true)).Record(77, Blit(0x00CC0020, true, true)).Record(81, stretchDibits);
  r.Record(80, setDibits).Record(114, alpha).Record(76, Blit(0x00F00021, false));
  ExpectTreeGolden("emf_bitmap_records", r);
}

TEST(EmfPlayerTest, AlphaBlendWithConstantAlphaDrawsAFadedPng) {
  testing::EmfStepper stepper;
  Bytes alpha = WithBounds();
  alpha.I32s({0, 0, 2, 2}).U8(0).U8(0).U8(128).U8(0).I32s({0, 0});
  Identity(alpha);
  alpha.U32(0).U32(0).U32(108).I32(kDibInfoBytes).U32(148).I32(kDibBitsBytes).I32s({2, 2}).Raw(Dib2x2().Data());
  EmfRecords r;
  r.Record(114, alpha);
  stepper.Play(r);
  ASSERT_EQ(stepper.Target().calls.size(), 1u);
  // Re-encoded as PNG: no longer the 70 bytes of the wrapped DIB.
  EXPECT_EQ(stepper.Target().calls[0].rfind("DrawImageTransformed [0,0 2x2] -> [0,0 2x2] bytes=", 0), 0u);
  EXPECT_EQ(stepper.Target().calls[0].find("bytes=70"), std::string::npos);
  EXPECT_FALSE(stepper.Player().Unsupported);
}

TEST(EmfPlayerTest, StateRecordsChangeTheDeviceContext) {
  testing::EmfStepper s;
  EmfRecords r;
  r.Record(22, Bytes().I32(0x18));                // SETTEXTALIGN TA_BASELINE
  r.Record(24, Bytes().U8(1).U8(2).U8(3).U8(0));  // SETTEXTCOLOR
  r.Record(25, Bytes().U8(4).U8(5).U8(6).U8(0));  // SETBKCOLOR
  r.Record(18, Bytes().I32(1));                   // SETBKMODE transparent
  r.Record(19, Bytes().I32(2));                   // SETPOLYFILLMODE winding
  r.Record(57, Bytes().I32(2));                   // SETARCDIRECTION
  r.Record(17, Bytes().U32(8));                   // SETMAPMODE anisotropic
  r.Record(9, Bytes().I32s({200, 100}));          // SETWINDOWEXTEX
  r.Record(11, Bytes().I32s({400, -100}));        // SETVIEWPORTEXTEX
  r.Record(10, Bytes().I32s({5, 6}));             // SETWINDOWORGEX
  r.Record(32, Bytes().I32s({1, 2, 3, 1}));       // SCALEWINDOWEXTEX
  r.Record(123, Bytes().I32(1));                  // no such record
  s.Play(r);
  DeviceContext& dc = s.Dc();
  EXPECT_EQ(dc.TextAlign, 0x18);
  EXPECT_EQ(dc.TextColor->Value(), 0xFF010203u);
  EXPECT_EQ(dc.BackgroundColor->Value(), 0xFF040506u);
  EXPECT_EQ(dc.BackgroundMode, 1);
  EXPECT_EQ(dc.PolyFillMode, 2);
  EXPECT_EQ(dc.ArcDirection, 2);
  PageTransform& page = dc.GetPageTransform();
  EXPECT_EQ(page.GetMapMode(), 8);
  EXPECT_FLOAT_EQ(page.WindowExt().width, 100);
  EXPECT_FLOAT_EQ(page.WindowExt().height, 300);
  EXPECT_FLOAT_EQ(page.ViewportExt().height, -100);
  EXPECT_FLOAT_EQ(page.WindowOrg().x, 5);
  EXPECT_FALSE(s.Player().Unsupported);
}

TEST(EmfPlayerTest, RestoreDcGoesBackAsManyLevelsAsItSays) {
  testing::EmfStepper s;
  EmfRecords r;
  for (std::int32_t align : {1, 2, 3}) {
    r.Record(22, Bytes().I32(align));
    r.Record(33);  // SAVEDC
  }
  r.Record(22, Bytes().I32(4));
  r.Record(34, Bytes().I32(-3));  // RESTOREDC to the first save
  s.Play(r);
  EXPECT_EQ(s.Dc().TextAlign, 1);
  EXPECT_EQ(s.Context().SavedStateCount(), 0);

  testing::EmfStepper one;
  EmfRecords r1;
  r1.Record(22, Bytes().I32(1)).Record(33).Record(22, Bytes().I32(2)).Record(33).Record(22, Bytes().I32(3));
  r1.Record(34, Bytes().I32(-1));
  r1.Record(34, Bytes().I32(-5));  // past the stack: nothing
  one.Play(r1);
  EXPECT_EQ(one.Dc().TextAlign, 2);
  EXPECT_EQ(one.Context().SavedStateCount(), 1);
}

TEST(EmfPlayerTest, ClipRecordsUnderEveryMode) {
  // The clip region's bounds after each step, in device units (MM_TEXT: logical ones).
  auto boundsOf = [](testing::EmfStepper& s) {
    const imaging::Region* clip = s.Dc().ClipState.ClipRegion();
    if (clip == nullptr) return std::string("none");
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const auto& polygon : clip->Polygons()) {
      for (const auto& p : polygon) {
        left = std::min<double>(left, p.x);
        top = std::min<double>(top, p.y);
        right = std::max<double>(right, p.x);
        bottom = std::max<double>(bottom, p.y);
      }
    }
    if (left > right) return std::string("empty");
    char text[64];
    const double k = imaging::Region::kScale;
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", static_cast<int>(left / k), static_cast<int>(top / k),
                  static_cast<int>(right / k), static_cast<int>(bottom / k));
    return std::string(text);
  };
  auto region = [](std::int32_t mode, std::int32_t l, std::int32_t t, std::int32_t rgt, std::int32_t b) {
    return Bytes().I32(48).I32(mode).U32(32).U32(1).U32(1).U32(16).I32s({l, t, rgt, b}).I32s({l, t, rgt, b});
  };
  testing::EmfStepper s;
  s.Play(EmfRecords().Record(30, Bytes().I32s({0, 0, 50, 50})));  // INTERSECTCLIPRECT
  EXPECT_EQ(boundsOf(s), "0,0,50,50");
  s.Play(EmfRecords().Record(75, Bytes().I32(0).I32(1)));  // no data, RGN_AND: nothing
  EXPECT_EQ(boundsOf(s), "0,0,50,50");
  s.Play(EmfRecords().Record(75, region(2, 40, 40, 80, 80)));  // RGN_OR
  EXPECT_EQ(boundsOf(s), "0,0,80,80");
  s.Play(EmfRecords().Record(75, region(1, 10, 10, 30, 30)));  // RGN_AND
  EXPECT_EQ(boundsOf(s), "10,10,30,30");
  s.Play(EmfRecords().Record(26, Bytes().I32s({5, 5})));  // OFFSETCLIPRGN
  EXPECT_EQ(boundsOf(s), "15,15,35,35");
  s.Play(EmfRecords().Record(75, region(5, 1, 2, 3, 4)));  // RGN_COPY
  EXPECT_EQ(boundsOf(s), "1,2,3,4");
  s.Play(EmfRecords().Record(75, Bytes().I32(0).I32(5)));  // no data, RGN_COPY: no clip
  EXPECT_EQ(boundsOf(s), "none");
  EXPECT_FALSE(s.Player().Unsupported);
}

TEST(EmfPlayerTest, ObjectRecordsAndPenCache) {
  testing::EmfStepper s;
  EmfRecords r;
  r.Record(38, Bytes().U32(1).U32(0).I32s({2, 0}).U8(255).U8(0).U8(0).U8(0));  // CREATEPEN #1
  r.Record(37, Bytes().U32(1));                                                // SELECTOBJECT
  s.Play(r);
  const auto pen = s.Dc().GetPen();
  ASSERT_NE(pen, nullptr);
  s.Play(EmfRecords().Record(20, Bytes().I32(13)));  // SETROP2 to the value it has
  EXPECT_EQ(s.Dc().GetPen(), pen);
  s.Play(EmfRecords().Record(20, Bytes().I32(11)));  // R2_NOP: no pen
  EXPECT_EQ(s.Dc().GetPen(), nullptr);

  // A stock object's index is never deleted; a created object's is.
  const std::int32_t stockBrush = static_cast<std::int32_t>(GdiObjectTable::kStockBit);
  s.Play(EmfRecords().Record(40, Bytes().I32(stockBrush)).Record(40, Bytes().I32(1)));
  EXPECT_TRUE(s.Context().ObjectTable().Contains(stockBrush));
  EXPECT_EQ(s.Context().ObjectTable().Get(1), nullptr);
}

TEST(EmfPlayerTest, PathAndClipRecordsBecomeElements) {
  EmfRecords r;
  r.Record(39, Bytes().U32(1).U32(0).U8(0).U8(128).U8(0).U8(0).U32(0));  // green brush #1
  r.Record(37, Bytes().U32(1));
  r.Record(59);                                  // BEGINPATH
  r.Record(27, Bytes().I32s({10, 10}));          // MOVETOEX
  r.Record(54, Bytes().I32s({60, 10}));          // LINETO
  r.Record(54, Bytes().I32s({35, 50}));          // LINETO
  r.Record(61);                                  // CLOSEFIGURE
  r.Record(60);                                  // ENDPATH
  r.Record(62, WithBounds());                    // FILLPATH
  r.Record(30, Bytes().I32s({0, 0, 40, 40}));    // INTERSECTCLIPRECT
  r.Record(43, Bytes().I32s({20, 20, 80, 80}));  // clipped RECTANGLE
  r.Record(75, Bytes().I32(0).I32(5));           // clip removed
  r.Record(42, Bytes().I32s({0, 60, 20, 80}));   // ELLIPSE, unclipped
  ExpectTreeGolden("emf_path_and_clip_records", r);
}

TEST(EmfPlayerTest, PathRecordsRecordAndFill) {
  testing::EmfStepper s;
  EmfRecords r;
  r.Record(59);                  // BEGINPATH
  r.Record(60);                  // ENDPATH
  r.Record(62, WithBounds());    // FILLPATH
  r.Record(64, WithBounds());    // STROKEPATH
  r.Record(63, WithBounds());    // STROKEANDFILLPATH
  r.Record(67, Bytes().U32(5));  // SELECTCLIPPATH RGN_COPY
  s.Play(r);
  EXPECT_FALSE(s.Dc().PathBracket.IsOpen());
  EXPECT_NE(s.Dc().PathBracket.finishedPath, nullptr);
  s.Play(EmfRecords().Record(59));
  EXPECT_TRUE(s.Dc().PathBracket.IsOpen());
  s.Play(EmfRecords().Record(68));  // ABORTPATH
  EXPECT_FALSE(s.Dc().PathBracket.IsOpen());
  EXPECT_EQ(s.Dc().PathBracket.finishedPath, nullptr);
  EXPECT_EQ(s.Target().Text(), "FillPath\nStrokePath\nStrokeAndFillPath\nSelectClipPath 5\n");
}

TEST(EmfPlayerTest, UnsupportedRecordsFlagAndPlaybackGoesOn) {
  for (std::uint32_t type : {41u, 53u, 79u, 116u}) {
    SCOPED_TRACE(type);
    EmfRecords r;
    r.Record(43, Bytes().I32s({0, 0, 1, 1}));
    r.Record(type, Bytes().Zeros(40));
    r.Record(43, Bytes().I32s({0, 0, 2, 2}));
    const auto goesOn = PlayEmf(r);
    EXPECT_TRUE(goesOn.hadError);
    EXPECT_EQ(goesOn.calls, "DrawRectangle [0,0 1x1]\nDrawRectangle [0,0 2x2]\n");
    // With stop-on-error the loop ends after the record that set the flag.
    const auto stops = PlayEmf(r, true);
    EXPECT_TRUE(stops.hadError);
    EXPECT_TRUE(stops.gotGroup);
    EXPECT_EQ(stops.calls, "DrawRectangle [0,0 1x1]\n");
  }
}

TEST(EmfPlayerTest, HatchStylesWithoutAPatternFlagWhenTheirObjectIsMade) {
  struct Case {
    std::uint32_t type;
    Bytes params;
    bool flags;
  } cases[] = {
      {39, Bytes().I32s({1, 2, 0xFF, 5}), false},                       // CREATEBRUSHINDIRECT, HS_DIAGCROSS
      {39, Bytes().I32s({1, 2, 0xFF, 100}), true},                      // a hatch style without a pattern
      {95, Bytes().I32s({1, 0, 0, 0, 0, 0, 1, 2, 0xFF, 3, 0}), false},  // EXTCREATEPEN, BS_HATCHED
      {95, Bytes().I32s({1, 0, 0, 0, 0, 0, 1, 2, 0xFF, 1000, 0}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EmfRecords r;
    r.Record(c.type, c.params);
    r.Record(43, Bytes().I32s({0, 0, 1, 1}));
    const auto played = PlayEmf(r);
    EXPECT_EQ(played.hadError, c.flags);
    EXPECT_EQ(played.calls, "DrawRectangle [0,0 1x1]\n");
  }
}

TEST(EmfPlayerTest, RecordFraming) {
  // No EOF at the end: the loop ends at the end of the data.
  {
    EmfRecords r;
    r.Record(43, Bytes().I32s({0, 0, 1, 1}));
    const std::vector<std::uint8_t> whole = testing::BuildEmfWith(r);
    ASSERT_GT(whole.size(), 20u);
    // Copied rather than resized: gcc 12 warns falsely about the resize under the sanitizers.
    std::vector<std::uint8_t> bytes(whole.begin(), whole.end() - 20);
    const auto played = testing::PlayEmfBytes(bytes);
    EXPECT_FALSE(played.hadError);
    EXPECT_EQ(played.calls, "DrawRectangle [0,0 1x1]\n");
  }
  // A record of Size 4 ends the playback there, without error.
  {
    EmfRecords r;
    r.Record(43, Bytes().I32s({0, 0, 1, 1}));
    r.RawRecord(43, 4);
    r.Record(43, Bytes().I32s({0, 0, 2, 2}));
    const auto played = PlayEmf(r);
    EXPECT_FALSE(played.hadError);
    EXPECT_EQ(played.calls, "DrawRectangle [0,0 1x1]\n");
  }
  // Extra bytes in a record are skipped by its size.
  {
    EmfRecords r;
    r.Record(43, Bytes().I32s({0, 0, 1, 1}).Zeros(12));
    r.Record(43, Bytes().I32s({0, 0, 2, 2}));
    EXPECT_EQ(PlayEmf(r).calls, "DrawRectangle [0,0 1x1]\nDrawRectangle [0,0 2x2]\n");
  }
}

// A record whose own fields are bad costs that record alone: the flag is set, the
// failure names the record, and the records before and after it draw.
TEST(EmfPlayerTest, BadRecordsAreSkippedWithTheErrorFlag) {
  struct Case {
    const char* name;
    std::uint32_t type;
    Bytes body;
  };
  Bytes farString = ExtTextOut(u"ab", 0, {});
  Bytes manyChars = ExtTextOut(u"ab", 0, {1, 2}, false, 0x40000000);
  Bytes badDx = WithBounds();
  badDx.I32(1).F32(1).F32(1).I32s({0, 0}).I32(2).U32(76).I32(0).I32s({0, 0, 0, 0}).U32(0xFFFFFFF0u);
  Text(badDx, u"ab");
  Bytes hugeDib = WithBounds();
  hugeDib.I32s({0, 0, 1, 1}).U32(0x00CC0020).I32s({0, 0});
  Identity(hugeDib);
  hugeDib.U32(0).U32(0).U32(100).I32(kDibInfoBytes).U32(140).I32(4).Raw(Dib2x2(100000, 100000).Data());
  Bytes polygonCount = WithBounds();
  polygonCount.I32(0x7FFFFFFF).I32(0);
  Bytes pointCount = WithBounds();
  pointCount.I32(0x20000000).I32s({1, 2});
  Bytes regionSize = WithBounds();
  regionSize.I32(1000).U32(0);

  std::vector<Case> cases;
  cases.push_back({"a string offset outside the record", 84, farString});
  cases.push_back({"a character count the record cannot hold", 84, manyChars});
  cases.push_back({"an advance offset outside the record", 84, badDx});
  cases.push_back({"a polygon count the record cannot hold", 8, polygonCount});
  cases.push_back({"a point count the record cannot hold", 4, pointCount});
  cases.push_back({"a region larger than the record", 71, regionSize});
  cases.push_back({"a DIB wider than the largest image", 76, hugeDib});
  cases.push_back({"a short record", 43, Bytes().I32(1)});
  cases.push_back({"a poly-text count the record cannot hold", 97, WithBounds().I32(1).F32(1).F32(1).I32(1000)});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmfRecords r;
    r.Record(43, Bytes().I32s({0, 0, 1, 1}));
    if (c.type == 84 && std::string(c.name) == "a string offset outside the record") {
      // offString points far past the record.
      std::vector<std::uint8_t> data = c.body.Data();
      data[16 + 12 + 12] = 0xFF;
      data[16 + 12 + 13] = 0xFF;
      r.Record(c.type, Bytes().Raw(data));
    } else {
      r.Record(c.type, c.body);
    }
    r.Record(43, Bytes().I32s({0, 0, 2, 2}));
    const auto played = PlayEmf(r);
    EXPECT_TRUE(played.hadError);
    EXPECT_TRUE(played.gotGroup);
    EXPECT_EQ(played.calls, "DrawRectangle [0,0 1x1]\nDrawRectangle [0,0 2x2]\n");
    // The bad record follows the 108-byte header and the 24-byte rectangle.
    const std::string where = std::string(EmfRecordName(static_cast<std::int32_t>(c.type))) + " (type " +
                              std::to_string(c.type) + ") at offset 132: ";
    EXPECT_EQ(played.failure.rfind(where, 0), 0u) << played.failure;
  }
  // Negative and past-the-record bitmap lengths.
  for (std::int32_t cbBits : {-1, 1000}) {
    SCOPED_TRACE(cbBits);
    Bytes b = Blit(0x00CC0020, true);
    std::vector<std::uint8_t> data = b.Data();
    for (int i = 0; i < 4; ++i) data[88 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(cbBits) >> (8 * i));
    EmfRecords r;
    r.Record(76, Bytes().Raw(data));
    const auto played = PlayEmf(r);
    EXPECT_TRUE(played.hadError);
    EXPECT_EQ(played.calls, "");
  }
}

// The characters of the text runs of a listing, in order.
std::string DrawnCharacters(const std::string& listing) {
  std::string drawn;
  for (std::size_t at = listing.find("text \""); at != std::string::npos; at = listing.find("text \"", at + 1)) {
    drawn += listing.substr(at + 6, listing.find('"', at + 6) - (at + 6));
  }
  return drawn;
}

TEST(EmfPlayerTest, ABadTextRecordBetweenTwoLinesCostsThatRecordAlone) {
  // The middle record claims more characters than it holds.
  EmfRecords r;
  r.Record(84, ExtTextOut(u"ab", 0, {10, 10}));
  r.Record(84, ExtTextOut(u"xy", 0, {10, 10}, false, 0x40000000));
  r.Record(84, ExtTextOut(u"cd", 0, {10, 10}));
  bool hadError = false;
  const std::string listing = testing::PlayEmfToListing(r, false, &hadError);
  EXPECT_EQ(DrawnCharacters(listing), "abcd") << listing;
  EXPECT_TRUE(hadError);
}

// Out of memory and the like are no fault of one record's fields: they end the
// playback, and the failure names the record where it happened.
TEST(EmfPlayerTest, AFailureBeyondTheRecordsFieldsEndsThePlaybackNamingTheRecord) {
  class Exhausted final : public testing::RecordingTarget {
   public:
    using RecordingTarget::RecordingTarget;
    void DrawEllipse(RectangleF) override { throw std::bad_alloc(); }
  };
  EmfRecords r;
  r.Record(43, Bytes().I32s({0, 0, 1, 1}));
  r.Record(42, Bytes().I32s({0, 0, 1, 1}));
  MemoryStream stream(testing::BuildEmfWith(r));
  MetafileImage image(stream);
  RenderOptions options(std::make_shared<LastResortFontResolver>());
  EmfRecordReader reader(options, image, [](std::unique_ptr<PlaybackContext> context) {
    return std::unique_ptr<DrawingTarget>(std::make_unique<Exhausted>(std::move(context)));
  });
  EXPECT_EQ(reader.Run(false, false), nullptr);
  EXPECT_TRUE(options.HadError);
  EXPECT_EQ(options.Failure, "EMR_ELLIPSE (type 42) at offset 132: std::bad_alloc");
}

}  // namespace
}  // namespace torvi::metafile
