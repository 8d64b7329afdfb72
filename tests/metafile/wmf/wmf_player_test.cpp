#include "metafile/wmf/wmf_player.h"
#include "metafile/image/metafile_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "foundation/io/stream.h"
#include "golden.h"
#include "imaging/image/bitmap.h"
#include "metafile/gdi/gdi_object_table.h"
#include "metafile/playback/device_context.h"
#include "metafile/playback/playback_context.h"
#include "metafile_builder.h"
#include "null_target.h"
#include "recording_target.h"
#include "test_font_resolver.h"

namespace torvi::metafile {
namespace {

using testing::Bytes;
using testing::Cat;
using testing::DejaVuSansOnly;
using testing::LogFont;
using testing::RecordingTarget;
using testing::WmfBuilder;
using testing::WmfPoint;
using testing::WmfRect;

// One pass of the bytes into a recording target.
struct Recorded {
  std::string calls;
  bool hadError = false;
};

// The bytes played once onto a recording target, everything kept for the test to look
// into.
struct Played {
  explicit Played(const std::vector<std::uint8_t>& bytes, bool emulateRasterOps = false)
      : stream(bytes), image(stream) {
    player.EmulateRasterOps = emulateRasterOps;
    player.PlayOnto(target);
  }
  MemoryStream stream;
  const MetafileImage image;
  RenderOptions options{DejaVuSansOnly()};
  WmfPlayer player{options, image};
  RecordingTarget target{std::make_unique<PlaybackContext>(image, false, options.FontSource)};
};

Recorded Record(const std::vector<std::uint8_t>& bytes, bool emulateRasterOps = false) {
  const Played played(bytes, emulateRasterOps);
  return {played.target.Text(), played.options.HadError};
}

// A bottom-up DIB with a 40-byte header, width x height, the bit count, the colour
// table and the bits.
Bytes Dib(std::int32_t width, std::int32_t height, std::uint16_t bitCount, std::vector<std::uint32_t> table,
          std::vector<std::uint8_t> bits) {
  Bytes b;
  b.U32(40).I32(width).I32(height).U16(1).U16(bitCount).U32(0).U32(static_cast<std::uint32_t>(bits.size()));
  b.I32(2835).I32(2835).U32(static_cast<std::uint32_t>(table.size())).U32(0);
  for (std::uint32_t entry : table) b.U32(entry);
  return b.Raw(bits);
}

// A WMF region of rectangles, one scan each.
Bytes Region(std::initializer_list<std::array<std::uint16_t, 4>> rects, std::array<std::int16_t, 4> bounds) {
  Bytes b;
  b.U16(0).U16(6).U32(0).U16(0).I16(static_cast<std::int16_t>(rects.size())).U16(0);
  b.I16s({bounds[0], bounds[1], bounds[2], bounds[3]});
  for (const auto& r : rects) b.U16(2).U16(r[1]).U16(r[3]).U16(r[0]).U16(r[2]).U16(2);
  return b;
}

struct Family {
  const char* name;
  WmfBuilder wmf;
};

std::vector<Family> RecordFamilies() {
  std::vector<Family> families;
  {
    WmfBuilder w;
    w.Record(0x0214, WmfPoint(10, 20));                                            // MOVETO
    w.Record(0x0213, WmfPoint(30, 40));                                            // LINETO
    w.Record(0x0324, Cat({Bytes().U16(3), Bytes().I16s({0, 0, 10, 0, 10, 10})}));  // POLYGON (x, y)
    w.Record(0x0325, Cat({Bytes().U16(2), Bytes().I16s({1, 2, 3, 4})}));           // POLYLINE
    // POLYPOLYGON with counts 3, 0, 2
    w.Record(0x0538, Bytes().U16(3).I16s({3, 0, 2}).I16s({0, 0, 5, 0, 5, 5, 7, 7, 8, 8}));
    w.Record(0x041B, WmfRect(20, 10, 40, 50));                       // RECTANGLE
    w.Record(0x061C, Cat({WmfPoint(6, 4), WmfRect(0, 0, 30, 20)}));  // ROUNDRECT, corner 6 x 4
    w.Record(0x0418, WmfRect(5, 5, 15, 25));                         // ELLIPSE
    // ARC: end (0, 100) first, then start (100, 0), then the rectangle.
    w.Record(0x0817, Cat({WmfPoint(0, 100), WmfPoint(100, 0), WmfRect(0, 0, 200, 200)}));
    w.Record(0x081A, Cat({WmfPoint(0, 50), WmfPoint(50, 0), WmfRect(0, 0, 100, 100)}));    // PIE
    w.Record(0x0830, Cat({WmfPoint(10, 50), WmfPoint(50, 10), WmfRect(0, 0, 100, 100)}));  // CHORD
    w.Record(0x041F, Cat({Bytes().U8(0x10).U8(0x20).U8(0x30).U8(0xFF), WmfPoint(3, 4)}));  // SETPIXEL
    families.push_back({"shapes", w});
  }
  {
    WmfBuilder w;
    w.Record(0x02FB, LogFont(-12, "DejaVu Sans"));  // CREATEFONTINDIRECT -> 0
    w.Record(0x012D, Bytes().U16(0));               // SELECTOBJECT
    // TEXTOUT with an odd length: the point follows one pad byte.
    w.Record(0x0521, Cat({Bytes().U16(5).Raw({'H', 'e', 'l', 'l', 'o', 0}), WmfPoint(20, 30)}));
    // EXTTEXTOUT without options: no rectangle, no Dx.
    w.Record(0x0A32, Cat({WmfPoint(1, 2), Bytes().U16(2).I16(0).Raw({'A', 'B'})}));
    // Opaque and clipped, with a Dx array.
    w.Record(0x0A32,
             Cat({WmfPoint(5, 6), Bytes().U16(2).I16(0x0006).I16s({0, 0, 40, 20}).Raw({'H', 'i'}).I16s({10, 12})}));
    // Clipped only: clips, does not fill.
    w.Record(0x0A32, Cat({WmfPoint(5, 6), Bytes().U16(1).I16(0x0004).I16s({0, 0, 40, 20}).Raw({'x', 0}).I16(9)}));
    // ETO_PDY | ETO_RTLREADING: (dx 10, dy 5) becomes (-10, -5).
    w.Record(0x0A32, Cat({WmfPoint(0, 0), Bytes().U16(1).I16(0x2080).Raw({'A', 0}).I16s({10, 5})}));
    // A Dx array shorter than the text: natural advances.
    w.Record(0x0A32, Cat({WmfPoint(0, 0), Bytes().U16(3).I16(0).Raw({'a', 'b', 'c', 0}).I16(7)}));
    families.push_back({"text", w});
  }
  {
    const Bytes rgb = Dib(2, 2, 24, {}, std::vector<std::uint8_t>(16, 0x80));
    const Bytes mono = Dib(8, 1, 1, {0x000000, 0xFFFFFF}, {0x0F, 0, 0, 0});
    WmfBuilder w;
    w.Record(0x061D, Bytes().U32(0x00FF0062).I16s({10, 20, 30, 40}));  // PATBLT WHITENESS fills
    // DIBBITBLT without a bitmap (12 words): PATCOPY fills, SRCCOPY is an error.
    w.Record(0x0940, Bytes().U32(0x00F00021).U16(1).U16(2).U16(0).I16s({5, 6, 7, 8}));
    w.Record(0x0940, Bytes().U32(0x00CC0020).U16(1).U16(2).U16(0).I16s({5, 6, 7, 8}));
    // DIBBITBLT with a bitmap.
    w.Record(0x0940, Cat({Bytes().U32(0x00CC0020).U16(0).U16(0).I16s({2, 2, 50, 60}), rgb}));
    // DIBSTRETCHBLT without a bitmap (14 words): the reserved word is skipped.
    w.Record(0x0B41, Bytes().U32(0x00F00021).I16s({1, 2, 3, 4}).U16(0).I16s({10, 20, 30, 40}));
    // DIBSTRETCHBLT SRCAND with a bitmap and no emulation: drawn plainly, flagged.
    w.Record(0x0B41, Cat({Bytes().U32(0x008800C6).I16s({2, 2, 0, 0}).I16s({20, 20, 0, 0}), rgb}));
    // STRETCHDIB of a 1-bit DIB.
    w.Record(0x0F43, Cat({Bytes().U32(0x00CC0020).U16(0).I16s({1, 8, 0, 0}).I16s({10, 80, 0, 0}), mono}));
    // The destination left as it is: nothing.
    w.Record(0x0F43, Cat({Bytes().U32(0x00AA0029).U16(0).I16s({1, 8, 0, 0}).I16s({10, 80, 0, 0}), mono}));
    families.push_back({"bitmaps", w});
  }
  {
    WmfBuilder w;
    w.Record(0x06FF, Region({{0, 0, 10, 10}, {20, 0, 30, 5}}, {0, 0, 30, 10}));  // CREATEREGION -> 0
    w.Record(0x02FC, Bytes().U16(0).Raw({0xFF, 0, 0, 0}).U16(0));                // CREATEBRUSHINDIRECT -> 1
    w.Record(0x0228, Bytes().U16(0).U16(1));                                     // FILLREGION
    w.Record(0x0429, Bytes().U16(0).U16(1).I16(5).I16(2));                       // FRAMEREGION, width 2
    w.Record(0x012A, Bytes().U16(0));                                            // INVERTREGION
    w.Record(0x012B, Bytes().U16(0));                                            // PAINTREGION
    w.Record(0x012C, Bytes().U16(0));                                            // SELECTCLIPREGION
    families.push_back({"regions", w});
  }
  return families;
}

// Each record family of a byte-built file, as the calls it makes on the target.
TEST(WmfPlayerTest, RecordFamiliesMakeTheirTargetCalls) {
  for (const Family& family : RecordFamilies()) {
    SCOPED_TRACE(family.name);
    for (bool placeable : {false, true}) {
      const Recorded result = Record(placeable ? family.wmf.Placeable() : family.wmf.Standard());
      testing::ExpectGolden(std::string("wmf_calls_") + family.name,
                            result.calls + "error=" + (result.hadError ? "1" : "0") + "\n");
    }
  }
}

// The same files played as a render plays them: the element trees they build.
TEST(WmfPlayerTest, RecordFamiliesBuildTheirElementTrees) {
  for (const Family& family : RecordFamilies()) {
    SCOPED_TRACE(family.name);
    MemoryStream stream(family.wmf.Placeable());
    const MetafileImage image(stream);
    RenderOptions options(nullptr);  // the installed fonts draw the text
    WmfPlayer player(options, image);
    const std::unique_ptr<imaging::GroupElement> root = player.Run(false, false);
    ASSERT_NE(root, nullptr);
    testing::ExpectGoldenTree(std::string("wmf_elements_") + family.name, *root);
  }
}

TEST(WmfPlayerTest, BitmapRasterOperationsWithEmulation) {
  const Bytes rgb = Dib(2, 2, 24, {}, std::vector<std::uint8_t>(16, 0x80));
  WmfBuilder w;
  w.Record(0x0B41, Cat({Bytes().U32(0x008800C6).I16s({2, 2, 0, 0}).I16s({20, 20, 0, 0}), rgb}));
  const Recorded result = Record(w.Standard(), true);
  EXPECT_NE(result.calls.find("DrawImageRop [0,0 2x2] -> [0,0 20x20] bytes="), std::string::npos) << result.calls;
  EXPECT_NE(result.calls.find("rop=008800C6"), std::string::npos);
  EXPECT_FALSE(result.hadError);
}

// Bitmap records whose DIB is negative in length, larger than its record, or larger
// than any image may be are bad records: never a huge buffer, and the record is skipped
// with the error flag, naming it, while the rest of the picture plays.
TEST(WmfPlayerTest, BadDibsAreSkippedAsBadRecords) {
  const Bytes huge = Dib(100000, 100000, 24, {}, {0, 0, 0, 0});
  struct Case {
    const char* name;
    WmfBuilder wmf;
    // Whether the record's own size frames it, so that the next record is found.
    bool framed = true;
  };
  std::vector<Case> cases;
  {
    WmfBuilder w;  // fixed fields run past the record: the DIB length is negative
    w.RawRecord(8, 0x0F43, Bytes().U32(0x00CC0020).U16(0).I16s({1, 1, 0, 0}).I16s({1, 1, 0, 0}));
    cases.push_back({"negative", w, false});
  }
  {
    WmfBuilder w;  // the DIB header does not fit in the record's bytes
    w.Record(0x0F43, Bytes().U32(0x00CC0020).U16(0).I16s({1, 1, 0, 0}).I16s({1, 1, 0, 0}).U32(40).I32(1));
    cases.push_back({"short", w});
  }
  {
    WmfBuilder w;
    w.Record(0x0F43, Cat({Bytes().U32(0x00CC0020).U16(0).I16s({1, 1, 0, 0}).I16s({1, 1, 0, 0}), huge}));
    cases.push_back({"huge", w});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.wmf.Record(0x041B, WmfRect(0, 0, 10, 10));
    Played played(c.wmf.Standard());
    auto& [stream, image, options, player, target] = played;
    EXPECT_EQ(target.Text(), c.framed ? "BeginPlayback\nDrawRectangle [0,0 10x10]\n" : "BeginPlayback\n");
    EXPECT_TRUE(options.HadError);
    // The first record follows the 18-byte header.
    EXPECT_EQ(options.Failure.rfind("WMF record 0x0F43 at offset 18: ", 0), 0u) << options.Failure;
    RenderOptions runOptions(DejaVuSansOnly());
    WmfPlayer runner(runOptions, image);
    EXPECT_NE(runner.Run(false, false), nullptr);
    EXPECT_TRUE(runOptions.HadError);
  }
}

// A record whose fields run past its RecordSize is a bad record: its handler reads only
// its own bytes, so it is skipped with the flag instead of taking its fields from the
// next record, and the next record still plays.
TEST(WmfPlayerTest, FieldsPastTheRecordSizeMakeABadRecord) {
  struct Case {
    const char* name;
    std::uint16_t function;
    Bytes params;  // fewer than the function's fields
  };
  const std::vector<Case> cases = {
      {"SETTEXTCOLOR without its colour", 0x0209, Bytes()},
      {"RECTANGLE with two of four coordinates", 0x041B, Bytes().I16s({10, 10})},
      {"POLYLINE announcing more points than it holds", 0x0325, Bytes().U16(3).I16s({0, 0, 5, 5})},
      {"LINETO with half a point", 0x0213, Bytes().I16(4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WmfBuilder w;
    w.Record(c.function, c.params);
    w.Record(0x041B, WmfRect(0, 0, 10, 10));
    const Recorded recorded = Record(w.Standard());
    EXPECT_EQ(recorded.calls, "BeginPlayback\nDrawRectangle [0,0 10x10]\n");
    EXPECT_TRUE(recorded.hadError);
  }
}

TEST(WmfPlayerTest, ObjectsTakeTheLowestFreeSlot) {
  WmfBuilder w(3);
  w.Record(0x00F7);                                          // CREATEPALETTE -> 0
  w.Record(0x02FA, Bytes().U16(0).I16(3).I16(0).U32(0xFF));  // CREATEPENINDIRECT -> 1
  w.Record(0x02FC, Bytes().U16(0).U32(0x00FF00).U16(0));     // brush -> 2
  w.Record(0x01F0, Bytes().U16(1));                          // DELETEOBJECT 1
  w.Record(0x02FC, Bytes().U16(0).U32(0x0000FF).U16(0));     // brush -> 1
  Played played(w.Standard());
  auto& [stream, image, options, player, target] = played;
  GdiObjectTable& table = target.Context().ObjectTable();
  EXPECT_EQ(table.Get(0)->Kind(), kGdiPen);  // the palette's placeholder
  EXPECT_EQ(table.Get(1)->Kind(), kGdiBrush);
  EXPECT_EQ(table.Get(2)->Kind(), kGdiBrush);

  // A fourth object without a delete fails: that record is skipped with the flag.
  WmfBuilder full(1);
  full.Record(0x00F7).Record(0x00F7);
  MemoryStream fullStream(full.Standard());
  const MetafileImage fullImage(fullStream);
  WmfPlayer fullPlayer(options, fullImage);
  RecordingTarget fullTarget(std::make_unique<PlaybackContext>(fullImage, false, options.FontSource));
  EXPECT_FALSE(options.HadError);
  fullPlayer.PlayOnto(fullTarget);
  EXPECT_TRUE(options.HadError);
}

// The mapping records, each checked against the page transform it leaves: window
// origin and extent, viewport origin and extent, of a placeable picture (0, 0)-(1000,
// 500) at 96 dpi. The viewport records change nothing in a WMF, whose device is the
// picture's frame.
TEST(WmfPlayerTest, MappingRecordsSetThePageTransform) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint16_t, Bytes>> records;
    PointF windowOrg;
    SizeF windowExt;
    PointF viewportOrg;
    SizeF viewportExt;
  };
  const PointF origin{0, 0};
  const SizeF picture{1000, 500};
  const Case cases[] = {
      {"nothing", {}, origin, picture, origin, picture},
      {"SETWINDOWORG", {{0x020B, WmfPoint(7, -3)}}, {7, -3}, picture, origin, picture},
      {"SETWINDOWEXT", {{0x020C, WmfPoint(400, 300)}}, origin, {400, 300}, origin, picture},
      {"OFFSETWINDOWORG", {{0x020B, WmfPoint(7, -3)}, {0x020F, WmfPoint(5, 10)}}, {12, 7}, picture, origin, picture},
      // yDenom, yNum, xDenom, xNum
      {"SCALEWINDOWEXT", {{0x0410, Bytes().I16s({1, 3, 2, 1})}}, origin, {500, 1500}, origin, picture},
      {"SETVIEWPORTORG", {{0x020D, WmfPoint(9, 9)}}, origin, picture, origin, picture},
      {"SETVIEWPORTEXT", {{0x020E, WmfPoint(9, 9)}}, origin, picture, origin, picture},
      {"OFFSETVIEWPORTORG", {{0x0211, WmfPoint(9, 9)}}, origin, picture, origin, picture},
      {"SCALEVIEWPORTEXT", {{0x0412, Bytes().I16s({2, 1, 1, 3})}}, origin, picture, origin, {3000, 250}},
      {"SETMAPMODE MM_TEXT", {{0x0103, Bytes().I16(1)}}, origin, {1, 1}, origin, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WmfBuilder w;
    for (const auto& [function, params] : c.records) w.Record(function, params);
    Played played(w.Placeable({0, 0, 1000, 500}, 96));
    auto& [stream, image, options, player, target] = played;
    const PageTransform& page = target.Context().GetDeviceContext().GetPageTransform();
    EXPECT_EQ(page.WindowOrg(), c.windowOrg);
    EXPECT_EQ(page.WindowExt(), c.windowExt);
    EXPECT_EQ(page.ViewportOrg(), c.viewportOrg);
    EXPECT_EQ(page.ViewportExt(), c.viewportExt);
    EXPECT_FALSE(options.HadError);
  }
}

// A 1-bit DIB takes the text and background colours: the darker of its two table
// entries the text colour, the other the background, whichever order the table has.
TEST(WmfPlayerTest, MonochromeBlitsTakeTheTextAndBackgroundColours) {
  constexpr std::uint32_t kText = 0xFFFF0000, kBackground = 0xFF00FF00;
  for (const bool darkFirst : {true, false}) {
    SCOPED_TRACE(darkFirst);
    // Eight pixels: the first four of entry 0, the last four of entry 1.
    const Bytes mono =
        Dib(8, 1, 1,
            darkFirst ? std::vector<std::uint32_t>{0x000000, 0xFFFFFF} : std::vector<std::uint32_t>{0xFFFFFF, 0x000000},
            {0x0F, 0, 0, 0});
    WmfBuilder w;
    w.Record(0x0209, Bytes().Raw({0xFF, 0, 0, 0}));  // SETTEXTCOLOR red
    w.Record(0x0201, Bytes().Raw({0, 0xFF, 0, 0}));  // SETBKCOLOR green
    w.Record(0x0F43, Cat({Bytes().U32(0x00CC0020).U16(0).I16s({1, 8, 0, 0}).I16s({10, 80, 0, 0}), mono}));
    MemoryStream stream(w.Placeable());
    const MetafileImage image(stream);
    RenderOptions options(DejaVuSansOnly());
    WmfPlayer player(options, image);
    const std::unique_ptr<imaging::GroupElement> root = player.Run(false, false);
    ASSERT_NE(root, nullptr);
    const imaging::ImageElement* element = nullptr;
    std::vector<const imaging::DrawingElement*> open{root.get()};
    while (!open.empty() && element == nullptr) {
      const imaging::DrawingElement* next = open.back();
      open.pop_back();
      element = dynamic_cast<const imaging::ImageElement*>(next);
      if (const auto* group = dynamic_cast<const imaging::GroupElement*>(next)) {
        for (const auto& child : group->GetChildren()) open.push_back(child.get());
      }
    }
    ASSERT_NE(element, nullptr);
    MemoryStream bmp(std::vector<std::uint8_t>(*element->imageData), false);
    imaging::Bitmap decoded(bmp, false);
    ASSERT_NE(decoded.Pixels(), nullptr);
    const std::uint32_t entry0 = darkFirst ? kText : kBackground, entry1 = darkFirst ? kBackground : kText;
    EXPECT_EQ(decoded.GetPixel(0, 0), entry0);
    EXPECT_EQ(decoded.GetPixel(3, 0), entry0);
    EXPECT_EQ(decoded.GetPixel(4, 0), entry1);
    EXPECT_EQ(decoded.GetPixel(7, 0), entry1);
  }
}

TEST(WmfPlayerTest, StateRecords) {
  WmfBuilder w;
  w.Record(0x0104, Bytes().U16(13));  // SETROP2 to the current value keeps the pen cache
  w.Record(0x001E).Record(0x001E);    // SAVEDC twice
  w.Record(0x0102, Bytes().I16(1));   // SETBKMODE transparent
  w.Record(0x0127, Bytes().I16(-3));  // RESTOREDC -3: one level only
  w.Record(0x012E, Bytes().U16(0x18));
  w.Record(0x0209, Bytes().Raw({1, 2, 3, 0}));
  Played played(w.Standard());
  auto& [stream, image, options, player, target] = played;
  DeviceContext& dc = target.Context().GetDeviceContext();
  EXPECT_TRUE(dc.PenCacheValid);
  EXPECT_EQ(target.Context().SavedStateCount(), 1);
  EXPECT_EQ(dc.BackgroundMode, 2);
  EXPECT_EQ(dc.TextAlign, 0x18);
  EXPECT_EQ(dc.TextColor->Value(), 0xFF010203u);
}

// Records below their header, reaching past the data, or cut by the end of the file end
// the pass quietly; unknown functions and escapes are passed over without the flag.
TEST(WmfPlayerTest, LoopEndsAndIgnoredRecords) {
  struct Case {
    const char* name;
    WmfBuilder wmf;
    bool eof;
    std::string calls;
  };
  std::vector<Case> cases;
  {
    WmfBuilder w;
    w.RawRecord(2, 0x041B, WmfRect(0, 0, 1, 1)).Record(0x041B, WmfRect(0, 0, 2, 2));
    cases.push_back({"size below the header", w, true, "BeginPlayback\n"});
  }
  {
    WmfBuilder w;
    w.Record(0x041B, WmfRect(0, 0, 1, 1)).RawRecord(100, 0x041B, WmfRect(0, 0, 2, 2));
    cases.push_back({"size past the end", w, false, "BeginPlayback\nDrawRectangle [0,0 1x1]\n"});
  }
  {
    WmfBuilder w;
    w.Record(0x0922, Bytes().Zeros(20)).Record(0x1234, Bytes().Zeros(4)).Record(0x0626, Bytes().U16(1).U16(0));
    w.Record(0x0035).Record(0x0548, Bytes().Zeros(10)).Record(0x041B, WmfRect(0, 0, 3, 3));
    cases.push_back({"ignored records", w, true, "BeginPlayback\nDrawRectangle [0,0 3x3]\n"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Recorded result = Record(c.wmf.Standard(c.eof));
    EXPECT_EQ(result.calls, c.calls);
    EXPECT_FALSE(result.hadError);
  }
}

// Every corpus WMF plays onto the recording target with no error flag.
TEST(WmfPlayerTest, CorpusPlaysWithoutError) {
  for (const char* name : {"inkscape-drawing.wmf", "libreoffice-drawing.wmf", "libreoffice-drawing-standard.wmf",
                           "libreoffice-text.wmf"}) {
    SCOPED_TRACE(name);
    const Recorded result = Record(ReadAllBytes(testing::CorpusDir() / name));
    EXPECT_FALSE(result.hadError);
    EXPECT_GT(result.calls.size(), 100u);
  }
}

// Every prefix (see PrefixLengths) of every corpus WMF plays, or fails with an error
// of this library: never a crash or a foreign exception. The quiet target keeps the
// sweep of the longer letters short.
TEST(WmfPlayerTest, EveryPrefixOfTheCorpusPlaysOrFailsClearly) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(testing::CorpusDir())) {
    if (entry.path().extension() == ".wmf") files.push_back(entry.path());
  }
  ASSERT_GE(files.size(), 5u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::vector<std::uint8_t> bytes = ReadAllBytes(file);
    std::int32_t played = 0;
    for (const std::size_t n : testing::PrefixLengths(bytes.size(), 40)) {
      MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
      try {
        const MetafileImage image(stream);
        RenderOptions options(DejaVuSansOnly());
        WmfPlayer player(options, image);
        testing::NullTarget target(std::make_unique<PlaybackContext>(image, false, options.FontSource));
        player.PlayOnto(target);
        ++played;
      } catch (const Exception& error) {
        EXPECT_NE(std::string(error.what()), "") << " prefix " << n;
      }
    }
    EXPECT_GT(played, 0);
  }
}

}  // namespace
}  // namespace torvi::metafile
