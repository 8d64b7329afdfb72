// The GDI objects and their records, built byte by byte: the object table's two
// numbering rules, pens, fonts (on a real font), brushes, regions and palettes.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "fonts/lookup/font_name_aliases.h"
#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "metafile/gdi/brush_object.h"
#include "metafile/gdi/font_object.h"
#include "metafile/gdi/gdi_object_table.h"
#include "metafile/gdi/pen_object.h"
#include "metafile/gdi/region_object.h"
#include "metafile/image/metafile_image.h"
#include "metafile/playback/playback_context.h"
#include "metafile_builder.h"
#include "test_font_resolver.h"

namespace torvi::metafile {
namespace {

using testing::Bytes;
using testing::FileFontResolver;
using testing::WmfBuilder;

// Stock indexes carry the top bit, so as signed 32-bit values they are negative and cannot meet
// the small non-negative indexes that records use. The cast is needed because 0x80000000 does not
// fit a positive std::int32_t.
constexpr std::int32_t kStock = static_cast<std::int32_t>(0x80000000u);

// A missing colour reads as 0, which differs from opaque black, 0xFF000000. A comparison then
// fails with a message instead of dereferencing null.
std::uint32_t ArgbOf(const imaging::ColorRef& c) { return c ? c->Value() : 0; }

// An EMF record: type, size, then the parameters; the reader stands after the header.
struct EmfRecord {
  // The record owns its bytes, because both params and the local builder are gone once the
  // constructor has returned.
  std::vector<std::uint8_t> bytes;
  ByteReader reader;
  EmfRecord(std::uint32_t type, const Bytes& params) {
    Bytes b;
    // The size field counts the 8 header bytes as well: 104 bytes of parameters give a record size
    // of 112.
    b.U32(type).U32(static_cast<std::uint32_t>(8 + params.Size())).Raw(params.Data());
    bytes = b.Data();
    reader = ByteReader(bytes);
    // The reader covers the whole record and is then moved past the header, since DIB offsets
    // inside a record count from the record's first byte. A reader that began at the parameters
    // would shift each of them by 8.
    reader.Seek(8);
  }
};

// A 40-byte info header.
Bytes DibHeaderBytes(std::int32_t width, std::int32_t height, std::uint16_t bitCount) {
  Bytes b;
  // The fields run: header size, width, height, planes, bit count, compression, image size, two
  // resolutions, colours used, colours important. Colours used is 0, which means a full table, so
  // a 1-bit DIB is followed by two 4-byte entries.
  b.U32(40).I32(width).I32(height).U16(1).U16(bitCount).U32(0).U32(0).I32(0).I32(0).U32(0).U32(0);
  return b;
}

// ---- object table ----

TEST(GdiObjectTableTest, EmfStockObjectsTakeTheStockIndexes) {
  // The second argument picks the numbering rule: true for EMF, where objects bring their own
  // index, false for WMF, where the table hands out the lowest free slot.
  GdiObjectTable table(nullptr, true);
  table.AddStockObjects();
  ASSERT_EQ(table.KeyCount(), 20);
  // The position in this list is the stock number. Windows defines no stock object 9, yet the
  // table fills that place with the same kind as the pens at 6 to 8, so the keys run from 0 to 19
  // without a gap.
  const std::int32_t kinds[] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 6, 6, 6, 6, 6, 10, 6, 6, 11, 11};
  for (std::int32_t i = 0; i < 20; ++i) {
    auto object = table.Get(kStock | i);
    ASSERT_TRUE(object) << i;
    EXPECT_EQ(object->Kind(), kinds[i]) << i;
    // The object itself also stores its index with the stock bit set, not the bare number.
    EXPECT_EQ(object->GetIndex(), kStock | i) << i;
  }
  auto gray = std::dynamic_pointer_cast<SolidBrushObject>(table.Get(kStock | 2));
  ASSERT_TRUE(gray);
  EXPECT_EQ(gray->Brush()->GetColor()->Value(), 0xFF808080u);
  EXPECT_TRUE(std::dynamic_pointer_cast<NullBrushObject>(table.Get(kStock | 5)));
  auto whitePen = std::dynamic_pointer_cast<PenObject>(table.Get(kStock | 6));
  ASSERT_TRUE(whitePen);
  EXPECT_EQ(whitePen->color->Value(), 0xFFFFFFFFu);
  EXPECT_EQ(whitePen->brushKind, PenObject::kSolidPen);
  auto nullPen = std::dynamic_pointer_cast<PenObject>(table.Get(kStock | 8));
  ASSERT_TRUE(nullPen);
  // Style 5 is PS_NULL. The style and the brush kind must agree, because a null pen is recognised
  // by its kind when it comes to drawing.
  EXPECT_EQ(nullPen->style, 5);
  EXPECT_EQ(nullPen->brushKind, PenObject::kNullPen);
  auto fixedFont = std::dynamic_pointer_cast<FontObject>(table.Get(kStock | 11));
  auto varFont = std::dynamic_pointer_cast<FontObject>(table.Get(kStock | 12));
  ASSERT_TRUE(fixedFont && varFont);
  // Only a difference is required here, so the test does not depend on which faces the two stock
  // fonts name.
  EXPECT_NE(fixedFont->faceName, varFont->faceName);
}

TEST(GdiObjectTableTest, EmfObjectsKeepTheirIndexUntilAStockSlotIsFree) {
  GdiObjectTable table(nullptr, true);
  table.AddStockObjects();
  auto pen = std::make_shared<PenObject>();
  // An EMF object must have its index set before Add, since the table files it under that number.
  pen->SetIndex(1);
  EXPECT_EQ(table.Add(pen), 1);
  EXPECT_EQ(table.Get(1), pen);
  // A second object under the same index replaces the first.
  auto other = std::make_shared<PenObject>();
  other->SetIndex(1);
  table.Add(other);
  EXPECT_EQ(table.Get(1), other);
  // 20 stock objects plus index 1 make 21. The replacement reuses its key, so the count does not
  // reach 22.
  EXPECT_EQ(table.KeyCount(), 21);

  table.Remove(1);
  table.Remove(kStock | 4);
  auto brush = std::make_shared<NullBrushObject>();
  brush->SetIndex(7);
  // Once stock entry 4 is gone, Add no longer files the brush under its own 7. It assigns
  // 0x80000014, which is the stock bit with 20, one past the last stock number 19, and not the
  // vacated 4.
  EXPECT_EQ(table.Add(brush), static_cast<std::int32_t>(0x80000014u));
  // Add writes the new number back into the object, so its index and the returned one stay equal.
  EXPECT_EQ(brush->GetIndex(), static_cast<std::int32_t>(0x80000014u));
  EXPECT_FALSE(table.Contains(7));
}

// ClearSlot and Remove differ: a cleared slot keeps its key and can be filled again, while a
// removed key is gone and lowers the key count. The steps depend on each other, as each Add relies
// on the slots left by the lines before.
TEST(GdiObjectTableTest, WmfSlotsAreReservedAndReusedLowestFirst) {
  GdiObjectTable table(nullptr, false);
  table.Reserve(3);
  auto a = std::make_shared<PenObject>(), b = std::make_shared<PenObject>(), c = std::make_shared<PenObject>();
  EXPECT_EQ(table.Add(a), 0);
  EXPECT_EQ(table.Add(b), 1);
  table.ClearSlot(0);
  EXPECT_FALSE(table.Get(0));
  EXPECT_EQ(table.Add(c), 0);
  EXPECT_EQ(table.Add(std::make_shared<PenObject>()), 2);
  // Slots 0, 1 and 2 are now all taken, and a WMF table does not grow for a real object.
  EXPECT_THROW(table.Add(std::make_shared<PenObject>()), InvalidOperationException);
  // A missing object takes the next reserved index.
  EXPECT_EQ(table.Add(nullptr), 3);
  EXPECT_EQ(table.Add(std::make_shared<PenObject>()), 3);
  // A removed key below the key count is a hole the numbering refuses.
  table.Remove(1);
  // Keys 0, 2 and 3 remain, so the count is 3. The search for a free slot starts at 0 and meets
  // the missing key 1 before it finds any room.
  EXPECT_THROW(table.Add(std::make_shared<PenObject>()), InvalidOperationException);
}

TEST(GdiObjectTableTest, ReservedWmfSlotsAreCountedNotStored) {
  // A WMF header may reserve 65535 slots, and every playback context of the picture
  // reserves them again: they take no entry until an object fills them.
  GdiObjectTable table(nullptr, false);
  table.Reserve(65535);
  // The key count covers reserved slots, while the stored count covers entries that really exist.
  // The two are compared side by side to show that a reservation costs no memory per slot.
  EXPECT_EQ(table.KeyCount(), 65535);
  EXPECT_EQ(table.StoredEntryCount(), 0);
  EXPECT_TRUE(table.Contains(65534));
  EXPECT_FALSE(table.Contains(65535));
  EXPECT_FALSE(table.Contains(-1));
  // A reserved but unfilled slot is contained in the table yet yields a null object, so callers
  // must check the result of Get and not rely on Contains.
  EXPECT_FALSE(table.Get(40000));

  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(table.Add(std::make_shared<PenObject>()), i);
  table.ClearSlot(1);
  table.ClearSlot(50000);  // never filled: nothing to store
  // Slot 1 was filled before, so clearing it leaves its entry stored as empty. Slot 50000 adds
  // nothing, and the count stays at 3.
  EXPECT_EQ(table.StoredEntryCount(), 3);
  EXPECT_EQ(table.Add(std::make_shared<PenObject>()), 1);
  // Slot 1 has just been refilled and slot 2 is still in use, so the lowest free slot is 3, the
  // first one never filled.
  EXPECT_EQ(table.Add(std::make_shared<PenObject>()), 3);
  EXPECT_EQ(table.StoredEntryCount(), 4);

  // A key removed above the filled slots is a gap once the numbering reaches it.
  table.Remove(4);
  EXPECT_FALSE(table.Contains(4));
  // Removing a key that was only reserved still lowers the count, from 65535 to 65534.
  EXPECT_EQ(table.KeyCount(), 65534);
  EXPECT_THROW(table.Add(std::make_shared<PenObject>()), InvalidOperationException);
  table.ClearSlot(2);
  // Slot 2 lies below the gap at 4, so the search ends there and never reaches the gap. The
  // refusal two lines up therefore does not disable the table for good.
  EXPECT_EQ(table.Add(std::make_shared<PenObject>()), 2);

  // So does a WMF playback context over a header that reserves them.
  WmfBuilder w(65535);
  MemoryStream stream(w.Standard());
  const MetafileImage image(stream);
  PlaybackContext context(image, false, nullptr);
  // The context makes the reservation itself from the header's object count, with no record played
  // yet.
  EXPECT_EQ(context.ObjectTable().KeyCount(), 65535);
  EXPECT_EQ(context.ObjectTable().StoredEntryCount(), 0);
}

TEST(GdiObjectTableTest, WmfWithoutObjectsFailsTheFirstCreate) {
  GdiObjectTable table(nullptr, false);
  table.Reserve(0);
  EXPECT_THROW(table.Add(std::make_shared<PenObject>()), InvalidOperationException);
}

TEST(GdiObjectTableTest, TableSizeIsCapped) {
  GdiObjectTable table(nullptr, true);
  table.AddStockObjects();
  std::int32_t index = 0;
  // The cap includes the 20 stock objects, so kMaxObjects - 20 further pens fill the table
  // exactly. After the loop index is the first key that is not present.
  for (; index < GdiObjectTable::kMaxObjects - 20; ++index) {
    auto pen = std::make_shared<PenObject>();
    pen->SetIndex(index);
    table.Add(pen);
  }
  auto pen = std::make_shared<PenObject>();
  pen->SetIndex(index);
  EXPECT_THROW(table.Add(pen), InvalidOperationException);
  // Replacing an existing index is still possible.
  pen->SetIndex(0);
  // The pen refused above is reused under index 0. This passes because the cap is tested only when
  // a new key would be added.
  EXPECT_NO_THROW(table.Add(pen));

  GdiObjectTable wmf(nullptr, false);
  // One slot over the cap is refused at the reservation, before any object arrives.
  EXPECT_THROW(wmf.Reserve(GdiObjectTable::kMaxObjects + 1), InvalidOperationException);
}

// ---- pens ----

struct PenCase {
  const char* name;
  // Holds one of the three record readers, so that a single loop can run the same checks over WMF,
  // EMF and extended pens.
  std::function<std::shared_ptr<PenObject>(ByteReader&)> read;
  Bytes params;
  std::int32_t index, style;
  float width;
  std::uint32_t color;
  // In the rows kind 0 is a pen that draws nothing, 1 is solid and 2 is hatched.
  std::int32_t brushKind, hatch;
  bool cosmetic;
};

// Each row is read once in full and then once for each shorter length. The first pass checks the
// fields and that the reader stops exactly at the end, the second that no field is made up from
// missing bytes.
TEST(PenObjectTest, RecordsFillThePen) {
  const auto wmf = [](ByteReader& r) { return PenObject::ReadWmf(r); };
  const auto emf = [](ByteReader& r) { return PenObject::ReadEmf(r); };
  const auto ext = [](ByteReader& r) { return PenObject::ReadEmfExtended(r); };
  const auto extPen = [](std::int32_t style, std::int32_t width, std::int32_t brushStyle, std::uint32_t color,
                         std::int32_t hatch) {
    Bytes b;
    // Eleven 4-byte fields: the index, four DIB offsets and lengths left at 0, then style, width,
    // brush style, colour, hatch and the number of style entries, also 0.
    b.I32(9).U32(0).I32(0).U32(0).I32(0).I32(style).I32(width).I32(brushStyle).U32(color).I32(hatch).I32(0);
    return b;
  };
  // Record colours are COLORREFs with red in the lowest byte, so 0x00332211 becomes 0xFF112233. A
  // width of 0 or less is stored as 1 and marks the pen cosmetic, as the rows with 0, -3 and -8
  // show. The low digit of the style decides on a null pen, so 0x0105 is one despite its cap bits.
  const PenCase cases[] = {
      {"WMF pen", wmf, Bytes().I16(0x0102).I16(3).I16(0).U32(0x00332211), 0, 0x0102, 3, 0xFF112233, 1, 0, false},
      {"WMF width 0", wmf, Bytes().I16(0).I16(0).I16(7).U32(0), 0, 0, 1, 0xFF000000, 1, 0, true},
      {"WMF width -3", wmf, Bytes().I16(0).I16(-3).I16(0).U32(0), 0, 0, 1, 0xFF000000, 1, 0, true},
      {"WMF null", wmf, Bytes().I16(0x0105).I16(2).I16(0).U32(0xFF), 0, 0x0105, 2, 0xFFFF0000, 0, 0, false},
      {"EMF pen", emf, Bytes().I32(4).I32(0x2200).I32(5).I32(5).U32(0x0000FF00), 4, 0x2200, 5, 0xFF00FF00, 1, 0, false},
      {"EMF negative width", emf, Bytes().I32(4).I32(0).I32(-8).I32(0).U32(0), 4, 0, 1, 0xFF000000, 1, 0, true},
      {"ext solid", ext, extPen(0x00010000, 6, 0, 0x000000FF, 0), 9, 0x00010000, 6, 0xFFFF0000, 1, 0, false},
      // A null brush keeps the default solid black.
      {"ext null brush", ext, extPen(0, 2, 1, 0x000000FF, 0), 9, 0, 2, 0xFF000000, 1, 0, false},
      {"ext hatched", ext, extPen(0, 2, 2, 0x000000FF, 4), 9, 0, 2, 0xFFFF0000, 2, 4, false},
      // BS_PATTERN: hatched kind with the record's hatch; its colour is not read.
      {"ext pattern", ext, extPen(0, 2, 3, 0x000000FF, 5), 9, 0, 2, 0xFF000000, 2, 5, false},
      {"ext PS_NULL", ext, extPen(5, 2, 0, 0x000000FF, 0), 9, 5, 2, 0xFFFF0000, 0, 0, false},
      // A cosmetic pen one unit wide: one device pixel, whatever the mapping.
      {"ext cosmetic", ext, extPen(0, 1, 0, 0x000000FF, 0), 9, 0, 1, 0xFFFF0000, 1, 0, true},
  };
  for (const PenCase& c : cases) {
    ByteReader reader(c.params.Data());
    auto pen = c.read(reader);
    EXPECT_EQ(pen->GetIndex(), c.index) << c.name;
    EXPECT_EQ(pen->style, c.style) << c.name;
    EXPECT_EQ(pen->width, c.width) << c.name;
    EXPECT_EQ(ArgbOf(pen->color), c.color) << c.name;
    EXPECT_EQ(pen->brushKind, c.brushKind) << c.name;
    EXPECT_EQ(pen->hatch, c.hatch) << c.name;
    EXPECT_EQ(pen->cosmetic, c.cosmetic) << c.name;
    // A cosmetic pen draws as a hairline.
    if (const auto drawn = pen->CreatePen(imaging::ArgbColor::White())) {
      // The stored width stays 1 for a cosmetic pen, and only the drawn pen gets 0. Null pens
      // return nothing from CreatePen and skip this check.
      EXPECT_EQ(drawn->width, c.cosmetic ? 0 : c.width) << c.name;
    }
    EXPECT_TRUE(reader.AtEnd()) << c.name;
    // Every shorter record ends early.
    for (std::size_t n = 0; n < c.params.Size(); ++n) {
      std::vector<std::uint8_t> cut(c.params.Data().begin(), c.params.Data().begin() + static_cast<std::ptrdiff_t>(n));
      ByteReader shortReader(cut);
      EXPECT_THROW(c.read(shortReader), EndOfStreamException) << c.name << " cut at " << n;
    }
  }
}

// An EMR_EXTCREATEPEN record (header included) with two style entries and a DIB pattern
// brush: the DIB's header and colour table (48 bytes) at offBmi, its bits (32 bytes) at
// offBits, both from the record's start, with gap bytes before each.
Bytes ExtendedPatternPen(std::uint32_t offBmi, std::int32_t cbBmi, std::uint32_t offBits, std::int32_t cbBits,
                         std::uint32_t headerGap, std::uint32_t bitsGap) {
  // The table adds two entries, black and white, to the 40-byte header, which makes 48 bytes. Rows
  // of a 1-bit DIB are padded to 4 bytes, so 8 rows take 32 bytes.
  const Bytes dib = DibHeaderBytes(8, 8, 1).U32(0).U32(0x00FFFFFF);
  Bytes b;
  // The record size follows from the gaps and not from the offsets passed in, so a test can state
  // false offsets in an otherwise well-formed record.
  b.U32(95).U32(60 + headerGap + 48 + bitsGap + 32);
  b.I32(3).U32(offBmi).I32(cbBmi).U32(offBits).I32(cbBits);
  // The fixed part ends at byte 60: 8 for the header, 20 for the index and DIB fields, 24 for
  // style to entry count, and 8 for the two style entries.
  b.I32(0x0007).I32(4).I32(6).U32(0x000000FF).I32(0).I32(2).I32s({8, 4});
  // The bits are all 0x55, which lets a test tell them from the zero bytes of a gap.
  b.Zeros(headerGap).Raw(dib.Data()).Zeros(bitsGap).Raw(std::vector<std::uint8_t>(32, 0x55));
  return b;
}

std::shared_ptr<PenObject> ReadExtendedPen(const Bytes& record) {
  ByteReader reader(record.Data());
  reader.Seek(8);
  return PenObject::ReadEmfExtended(reader);
}

TEST(PenObjectTest, ExtendedPenWithUserStyleAndDibPattern) {
  // The DIB is found where offBmi and offBits say: right after the style entries, as
  // producers write it, or anywhere further on in the record.
  for (const auto& [headerGap, bitsGap] : {std::pair{0u, 0u}, {4u, 0u}, {0u, 12u}}) {
    SCOPED_TRACE(std::to_string(headerGap) + " " + std::to_string(bitsGap));
    const auto pen =
        ReadExtendedPen(ExtendedPatternPen(60 + headerGap, 48, 60 + headerGap + 48 + bitsGap, 32, headerGap, bitsGap));
    EXPECT_EQ(pen->brushKind, PenObject::kPatternPen);
    ASSERT_TRUE(pen->pattern);
    // A BMP of the 8 x 8 1-bit DIB: its file header, the DIB header, two colours and
    // the bits as the record holds them.
    ASSERT_EQ(pen->pattern->size(), 14u + 48u + 32u);
    EXPECT_EQ((*pen->pattern)[0], 'B');
    // Offset 58 is the blue byte of the second colour: 14 bytes of file header, 40 of DIB header
    // and 4 for the first entry. Had the DIB been read from the wrong place, this byte would not
    // be 0xFF.
    EXPECT_EQ((*pen->pattern)[14 + 40 + 4], 0xFF);  // the second colour, white
    // A last byte of 0x55 shows that the bits were taken from offBits. With a 12-byte gap ignored,
    // the copy would end too early and begin with zeros.
    EXPECT_EQ(pen->pattern->back(), 0x55);
    // The record says red, but a pattern pen does not take its colour, so the default black
    // remains.
    EXPECT_EQ(ArgbOf(pen->color), 0xFF000000u);
    // Style entries come in the record's units, while a dash pattern counts in pen widths. With
    // width 4 the entries 8 and 4 become 2 and 1.
    EXPECT_EQ(pen->ScaleDashEntries(), (std::vector<float>{2.0f, 1.0f}));
    auto drawn = pen->CreatePen(imaging::ArgbColor::White());
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->GetBrush()->Kind(), imaging::kTextureBrush);
    EXPECT_EQ(drawn->GetDashStyle(), imaging::kDashCustom);
    EXPECT_EQ(*drawn->GetDashPattern(), (imaging::FloatList{2.0f, 1.0f}));
  }

  // Lengths that are negative, and ranges that reach past the record or put the bits
  // before the header, are refused before reading.
  struct Bad {
    std::uint32_t offBmi;
    std::int32_t cbBmi;
    std::uint32_t offBits;
    std::int32_t cbBits;
    // Tells which exception a row must raise, since the kind of refusal depends on which check
    // fails first.
    int error;  // 0 overflow, 1 end of stream, 2 argument
  };
  for (const Bad& bad :
       {Bad{60, -1, 108, 32, 0}, Bad{60, 48, 108, -5, 0}, Bad{60, 48, 108, 0x7FFFFFF0, 1},
        Bad{60, 48, 0xFFFFFFF0u, 32, 1}, Bad{0xFFFFFFF0u, 48, 0xFFFFFFF8u, 32, 1}, Bad{108, 48, 60, 32, 2}}) {
    SCOPED_TRACE(std::to_string(bad.offBmi) + " " + std::to_string(bad.cbBmi) + " " + std::to_string(bad.offBits) +
                 " " + std::to_string(bad.cbBits));
    // The sound values would be 60, 48, 108 and 32, and each row spoils some of them. Offsets near
    // the top of the range matter because 0xFFFFFFF0 + 32 wraps to 0x10 in 32 bits and would then
    // look as if it lay inside the record.
    const Bytes record = ExtendedPatternPen(bad.offBmi, bad.cbBmi, bad.offBits, bad.cbBits, 0, 0);
    if (bad.error == 0) {
      EXPECT_THROW(ReadExtendedPen(record), OverflowException);
    } else if (bad.error == 1) {
      EXPECT_THROW(ReadExtendedPen(record), EndOfStreamException);
    } else {
      EXPECT_THROW(ReadExtendedPen(record), ArgumentException);
    }
  }
}

TEST(PenObjectTest, CreatePenAppliesDashCapsAndJoin) {
  struct Case {
    std::int32_t style;
    std::int32_t dash, cap, join;
  };
  // A style is split by digit: the lowest picks the dash, the next cap bits and the highest the
  // join. For example 0x2201 gives dash 1, cap 0 from 0x0200 and join 0 from 0x2000. Styles 6 and
  // 8 draw as solid lines.
  const Case cases[] = {
      {0x0000, 0, 2, 2}, {0x0001, 1, 2, 2}, {0x0002, 2, 2, 2}, {0x0003, 3, 2, 2}, {0x0004, 4, 2, 2}, {0x0006, 0, 2, 2},
      {0x0008, 0, 2, 2}, {0x0100, 0, 1, 2}, {0x0200, 0, 0, 2}, {0x1000, 0, 2, 1}, {0x2201, 1, 0, 0},
  };
  for (const Case& c : cases) {
    PenObject object;
    object.style = c.style;
    object.width = 3;
    // Must be cleared for the width check below, because a cosmetic pen would be drawn with width
    // 0 instead of 3.
    object.cosmetic = false;
    auto pen = object.CreatePen(imaging::ArgbColor::White());
    ASSERT_TRUE(pen) << c.style;
    EXPECT_EQ(pen->width, 3) << c.style;
    EXPECT_EQ(pen->GetDashStyle(), c.dash) << c.style;
    EXPECT_EQ(pen->startCap, c.cap) << c.style;
    EXPECT_EQ(pen->endCap, c.cap) << c.style;
    EXPECT_EQ(pen->lineJoin, c.join) << c.style;
  }
  PenObject badCap;
  // 0x0300 sets both cap bits, which stands for no cap. The error comes from CreatePen and not
  // from reading, so a record with such a style can still be loaded. The join value 0x3000 below
  // is handled the same way.
  badCap.style = 0x0300;
  EXPECT_THROW(badCap.CreatePen(imaging::ArgbColor::White()), InvalidOperationException);
  PenObject badJoin;
  badJoin.style = 0x3000;
  EXPECT_THROW(badJoin.CreatePen(imaging::ArgbColor::White()), InvalidOperationException);
  // PS_NULL with square caps makes no pen, so its caps are never looked at.
  const Bytes nullSquare = Bytes().I16(0x0305).I16(1).I16(0).U32(0);
  ByteReader reader(nullSquare.Data());
  EXPECT_EQ(PenObject::ReadWmf(reader)->CreatePen(imaging::ArgbColor::White()), nullptr);

  PenObject hatched;
  hatched.brushKind = PenObject::kHatchedPen;
  hatched.hatch = 2;
  hatched.color = imaging::ArgbColor::Make(0xFFFF0000);
  // The argument is the background colour, which fills the space between the hatch lines. The
  // lines themselves take the pen's own colour.
  auto pen = hatched.CreatePen(imaging::ArgbColor::Make(0xFF0000FF));
  auto brush = std::dynamic_pointer_cast<imaging::HatchBrush>(pen->GetBrush());
  ASSERT_TRUE(brush);
  EXPECT_EQ(brush->HatchStyle(), 2);
  EXPECT_EQ(brush->GetForegroundColor()->Value(), 0xFFFF0000u);
  EXPECT_EQ(brush->GetBackgroundColor()->Value(), 0xFF0000FFu);
  EXPECT_FALSE(hatched.StandsIn());
  // A hatch style without a pattern draws solid in the pen's colour.
  hatched.hatch = 100;
  // StandsIn depends on the hatch style alone and is asked before any pen is made, so a caller can
  // learn that the drawing will be approximate.
  EXPECT_TRUE(hatched.StandsIn());
  auto solid =
      std::dynamic_pointer_cast<imaging::SolidBrush>(hatched.CreatePen(imaging::ArgbColor::White())->GetBrush());
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->GetColor()->Value(), 0xFFFF0000u);

  PenObject userNoEntries;
  userNoEntries.style = PenObject::kStyleUserStyle;
  // A user style without entries still yields a pattern object, only an empty one. A null here
  // would crash the dereference.
  EXPECT_TRUE(userNoEntries.CreatePen(imaging::ArgbColor::White())->GetDashPattern()->empty());
}

// ---- fonts ----

std::shared_ptr<FileFontResolver> DejaVu() {
  // Both the real family and the fallback family lead to the same file, so a face that is not
  // found still resolves to known metrics.
  return std::make_shared<FileFontResolver>(std::map<std::u16string, std::string>{
      {u"DejaVu Sans", testing::kDejaVuSans}, {FontObject::FallbackFamily(), testing::kDejaVuSans}});
}

TEST(FontObjectTest, EmSizeAndWidthScaleOnARealFont) {
  // DejaVu Sans: unitsPerEm 2048, hhea ascender 1901, descender -483, xAvgCharWidth 1038.
  auto resolver = DejaVu();
  const ResolvedFont dejaVu = *resolver->FindFont(u"DejaVu Sans", 0);
  // These two checks guard the expected numbers below, which hold only for this font file: 1901 +
  // 483 = 2384 units of cell height.
  ASSERT_EQ(dejaVu.unitsPerEm, 2048);
  ASSERT_EQ(dejaVu.ascent + dejaVu.descent, 2384);
  ResolvedFont partFont;
  partFont.unitsPerEm = 2048;
  partFont.ascent = 1854;
  partFont.descent = 434;
  ResolvedFont flat = partFont;
  // With ascent and descent both 0 the cell height would be a zero divisor, so the height has to
  // be used as the em size directly.
  flat.ascent = flat.descent = 0;
  struct Case {
    std::int32_t height;
    const ResolvedFont* font;
    double emSize;
  };
  // A negative height is the em size itself, so -16 gives 16. A positive one is the cell height
  // and is scaled by the font: 20 x 2048 / 2384 is about 17.18. Height 0 falls back to 12. INT_MIN
  // has no positive counterpart in 32 bits, so it must be widened before its sign is changed.
  const Case cases[] = {
      {-16, &dejaVu, 16},
      {0, &dejaVu, 12},
      {20, &partFont, 20.0 * 2048 / 2288},
      {20, &dejaVu, 20.0 * 2048 / 2384},
      {INT_MIN, &dejaVu, 2147483648.0},
      {INT_MAX, &dejaVu, 2147483647.0 * 2048 / 2384},  // the product passes 32 bits
      {20, &flat, 20},                                 // no cell height to scale by
  };
  for (const Case& c : cases) {
    FontObject font(resolver);
    font.height = c.height;
    // The tolerance grows with the expected value, as a fixed one would be too tight for the
    // results near two thousand million.
    EXPECT_NEAR(font.EmSize(*c.font), c.emSize, c.emSize * 1e-6) << c.height;
  }

  FontObject font(resolver);
  font.faceName = u"DejaVu Sans";
  font.height = -16;
  font.width = 10;
  const MetafileSizedFont sized = font.CreateSizedFont();
  EXPECT_EQ(sized.emSize, 16);
  // 10 / (16 x 1038 / 2048) = 1.23314...
  EXPECT_NEAR(font.WidthScale(sized), 10.0 / (16.0 * 1038 / 2048), 1e-5);
  font.width = -10;
  // The sign of the width is ignored, so -10 scales just as 10 does.
  EXPECT_NEAR(font.WidthScale(sized), 10.0 / (16.0 * 1038 / 2048), 1e-5);
  font.width = INT_MIN;
  // The result is about 265 million, where a float can no longer hold every whole number, hence
  // the wide tolerance.
  EXPECT_NEAR(font.WidthScale(sized), 2147483648.0 / (16.0 * 1038 / 2048), 1e3);
  font.width = 0;
  // Width 0 asks for the font's natural width, so nothing is stretched.
  EXPECT_EQ(font.WidthScale(sized), 1.0f);
  MetafileSizedFont noAverage = sized;
  // The font is copied before its average width is cleared, which leaves the one in sized
  // unchanged. An average of 0 gives scale 1 instead of a division by zero.
  auto zeroWidth = std::make_shared<ResolvedFont>(dejaVu);
  zeroWidth->averageCharWidth = 0;
  noAverage.program = zeroWidth;
  font.width = 10;
  EXPECT_EQ(font.WidthScale(noAverage), 1.0f);
}

TEST(FontObjectTest, StyleFlagsAndResolution) {
  auto resolver = DejaVu();
  FontObject font(resolver);
  font.weight = 700;
  font.italic = true;
  font.strikeout = true;
  // The flags add up: 1 for bold, 2 for italic and 8 for strikeout. Underline would add 4.
  EXPECT_EQ(font.StyleFlags(), 11);
  font.faceName = u"No Such Face";
  const MetafileSizedFont sized = font.CreateSizedFont();
  EXPECT_EQ(sized.styleFlags, 11);
  EXPECT_EQ(sized.program->family, FontObject::FallbackFamily());
  // The resolver notes each request, which proves the order: first the face asked for, then the
  // fallback family, both with the same style flags.
  ASSERT_EQ(resolver->requests.size(), 2u);
  EXPECT_EQ(resolver->requests[0], std::make_pair(std::u16string(u"No Such Face"), 11));
  EXPECT_EQ(resolver->requests[1], std::make_pair(FontObject::FallbackFamily(), 11));

  FontObject nowhere(std::make_shared<FileFontResolver>(std::map<std::u16string, std::string>{}));
  // Here even the fallback family is unknown, so there is no font left to size.
  EXPECT_THROW(nowhere.CreateSizedFont(), ArgumentNullException);
  // With the last-resort resolver every face resolves.
  FontObject anywhere(std::make_shared<LastResortFontResolver>());
  anywhere.height = 20;
  EXPECT_NEAR(anywhere.CreateSizedFont().emSize, 20.0 * 2048 / 2288, 1e-4);
}

TEST(FontObjectTest, WmfAndEmfLogFonts) {
  Bytes wmf;
  // The fixed part is 18 bytes: five 16-bit numbers, four single bytes and one 32-bit field. The
  // strikeout byte is 2, which shows that any non-zero value counts as set and not just 1.
  wmf.I16(-16).I16(7).I16(900).I16(0).I16(700).U8(1).U8(0).U8(2).U8(0).U32(0);
  for (char ch : std::string("Mono Face")) wmf.U8(static_cast<std::uint8_t>(ch));
  wmf.Zeros(21);
  ByteReader reader(wmf.Data());
  auto font = FontObject::ReadWmf(reader, nullptr);
  EXPECT_EQ(font->height, -16);
  EXPECT_EQ(font->width, 7);
  EXPECT_EQ(font->escapement, 900);
  EXPECT_EQ(font->weight, 700);
  EXPECT_TRUE(font->italic);
  EXPECT_FALSE(font->underline);
  EXPECT_TRUE(font->strikeout);
  // Face names pass through the alias map while being read, so the expected name has to take the
  // same route.
  EXPECT_EQ(font->faceName, fonts::FontNameAliases::Map(u"Mono Face"));
  EXPECT_TRUE(reader.AtEnd());

  // 32 bytes without a NUL stay whole; a record cut inside the name keeps what is there.
  Bytes full;
  full.Zeros(18);
  for (int i = 0; i < 32; ++i) full.U8(static_cast<std::uint8_t>('A' + i % 26));
  ByteReader fullReader(full.Data());
  EXPECT_EQ(FontObject::ReadWmf(fullReader, nullptr)->faceName.size(), 32u);
  // 22 bytes are the 18 fixed ones and four letters of the name. At 17 bytes, below, the fixed
  // part itself is incomplete and the read fails.
  std::vector<std::uint8_t> cut(full.Data().begin(), full.Data().begin() + 22);
  ByteReader cutReader(cut);
  EXPECT_EQ(FontObject::ReadWmf(cutReader, nullptr)->faceName, u"ABCD");
  std::vector<std::uint8_t> noName(full.Data().begin(), full.Data().begin() + 17);
  ByteReader noNameReader(noName);
  EXPECT_THROW(FontObject::ReadWmf(noNameReader, nullptr), EndOfStreamException);

  Bytes emf;
  // The EMF form begins with the object index and has 32-bit numbers. Its name is UTF-16, so the
  // accented letter needs no code page.
  emf.I32(5).I32(24).I32(0).I32(-450).I32(0).I32(400).U8(0).U8(1).U8(0).U8(2).U32(0);
  for (char16_t ch : std::u16string(u"Face \u00e9")) emf.U16(ch);
  emf.Zeros(64 - 14);
  ByteReader emfReader(emf.Data());
  auto emfFont = FontObject::ReadEmf(emfReader, nullptr);
  EXPECT_EQ(emfFont->GetIndex(), 5);
  EXPECT_EQ(emfFont->height, 24);
  EXPECT_EQ(emfFont->escapement, -450);
  EXPECT_TRUE(emfFont->underline);
  EXPECT_EQ(emfFont->charset, 2);
  EXPECT_EQ(emfFont->faceName, fonts::FontNameAliases::Map(u"Face \u00e9"));
  EXPECT_EQ(emfFont->StyleFlags(), 4);
}

// ---- brushes ----

TEST(BrushRecordsTest, LogBrushesOfBothFormats) {
  struct Case {
    std::int32_t style, hatch;
    const char* kind;  // "solid", "null", "hatch", or "stand-in": solid, marked as such
    std::uint32_t color;
  };
  const Case cases[] = {
      {0, 0, "solid", 0xFFFF0000},     {1, 0, "null", 0},
      {2, 3, "hatch", 0xFFFF0000},     {3, 0, "solid", 0xFF000000},
      {5, 0, "solid", 0xFF000000},     {-1, 0, "solid", 0xFF000000},
      {2, 52, "hatch", 0xFFFF0000},  // the last style with a pattern
      {2, 53, "stand-in", 0xFFFF0000}, {2, 100, "stand-in", 0xFFFF0000},
      {2, -1, "stand-in", 0xFFFF0000},
  };
  for (const Case& c : cases) {
    for (bool emf : {false, true}) {
      Bytes b;
      if (emf) {
        b.I32(12).I32(c.style).U32(0x000000FF).I32(c.hatch);
      } else {
        // A WMF record has 16-bit style and hatch fields and no index, so the brush keeps index 0
        // until a table assigns one. A hatch of -1 must come back negative and not as 65535.
        b.I16(static_cast<std::int16_t>(c.style)).U32(0x000000FF).I16(static_cast<std::int16_t>(c.hatch));
      }
      ByteReader reader(b.Data());
      auto brush = emf ? BrushRecords::ReadEmfBrushIndirect(reader) : BrushRecords::ReadWmfBrushIndirect(reader);
      const std::string what = std::to_string(c.style) + (emf ? " EMF" : " WMF");
      EXPECT_EQ(brush->GetIndex(), emf ? 12 : 0) << what;
      EXPECT_EQ(brush->StandsIn(), std::string(c.kind) == "stand-in") << what;
      if (std::string(c.kind) == "solid" || std::string(c.kind) == "stand-in") {
        auto solid = std::dynamic_pointer_cast<SolidBrushObject>(brush);
        ASSERT_TRUE(solid) << what;
        EXPECT_EQ(solid->Brush()->GetColor()->Value(), c.color) << what;
      } else if (std::string(c.kind) == "null") {
        EXPECT_TRUE(std::dynamic_pointer_cast<NullBrushObject>(brush)) << what;
      } else {
        auto hatch = std::dynamic_pointer_cast<HatchBrushObject>(brush);
        ASSERT_TRUE(hatch) << what;
        EXPECT_EQ(hatch->HatchStyle(), c.hatch) << what;
        EXPECT_EQ(hatch->Color()->Value(), c.color) << what;
      }
    }
  }
}

// The colour table of a BMP file made from a 40-byte header: two entries.
std::pair<std::uint32_t, std::uint32_t> PaletteOf(const std::vector<std::uint8_t>& bmp) {
  auto at = [&](std::size_t o) {
    // Table entries are stored as blue, green, red and an unused byte. The alpha is set here so
    // that the result compares directly with ARGB values.
    return 0xFF000000u | (std::uint32_t{bmp[o + 2]} << 16) | (std::uint32_t{bmp[o + 1]} << 8) | bmp[o];
  };
  // The table starts after 14 bytes of file header and 40 of DIB header, and its second entry is 4
  // bytes on.
  return {at(54), at(58)};
}

TEST(BrushRecordsTest, WmfDibPatternBrushes) {
  struct Case {
    std::int16_t style;
    std::uint32_t first, second;  // COLORREFs of the DIB's table
    bool monochrome;
    std::pair<std::uint32_t, std::uint32_t> palette;
  };
  // For style 3 the table's colours only decide the order of black and white, so the result holds
  // nothing but those two. For style 5 the number 0x000000FF is read as a table entry, whose
  // lowest byte is blue, and not as a COLORREF, where it would be red.
  const Case cases[] = {
      {3, 0x00FFFFFF, 0x00000000, true, {0xFFFFFFFF, 0xFF000000}},
      {3, 0x00000000, 0x00FFFFFF, true, {0xFF000000, 0xFFFFFFFF}},
      {3, 0x00808080, 0x00808080, true, {0xFFFFFFFF, 0xFF000000}},  // equal: white first
      // A packed DIB keeps its own table (blue, green, red, 0 entries).
      {5, 0x000000FF, 0x0000FF00, false, {0xFF0000FF, 0xFF00FF00}},
  };
  for (const Case& c : cases) {
    Bytes b;
    b.I16(c.style).U16(0).Raw(DibHeaderBytes(8, 8, 1).Data()).U32(c.first).U32(c.second).Zeros(32);
    ByteReader reader(b.Data());
    // The size passed in includes the 4 bytes of style and usage. Here it is 84, which leaves 80
    // bytes of DIB, and the file header brings the pattern to 94.
    auto brush = BrushRecords::ReadWmfDibPatternBrush(reader, static_cast<std::int64_t>(b.Size()));
    auto pattern = std::dynamic_pointer_cast<PatternBrushObject>(brush);
    ASSERT_TRUE(pattern) << c.style;
    EXPECT_EQ(std::dynamic_pointer_cast<MonochromePatternBrushObject>(brush) != nullptr, c.monochrome) << c.style;
    EXPECT_EQ(PaletteOf(*pattern->Pattern()), c.palette) << c.style;
    EXPECT_EQ(pattern->Pattern()->size(), 14u + 40 + 8 + 32) << c.style;
  }
  // s - 4 past the data, and s below 4.
  Bytes b;
  b.I16(5).U16(0).Raw(DibHeaderBytes(8, 8, 1).Data()).Zeros(40);
  ByteReader past(b.Data());
  EXPECT_THROW(BrushRecords::ReadWmfDibPatternBrush(past, 0x7FFFFFFF), EndOfStreamException);
  ByteReader negative(b.Data());
  // 2 - 4 gives a length of -2, which must be refused before it is turned into an unsigned size.
  EXPECT_THROW(BrushRecords::ReadWmfDibPatternBrush(negative, 2), OverflowException);

  // Pattern headers a brush can't need: an undefined bit count, or bits that would be
  // padded out to far more than the record holds.
  for (auto [width, bitCount] : {std::pair{8, 0xFFFF}, std::pair{1 << 25, 32}, std::pair{8, 7}}) {
    Bytes big;
    // A row 1 << 25 pixels wide at 32 bits takes 134217728 bytes, while the record supplies only
    // 16 after the header. The header has to be judged before any buffer is made from it.
    big.I16(5).U16(0).Raw(DibHeaderBytes(width, 1, static_cast<std::uint16_t>(bitCount)).Data()).Zeros(16);
    ByteReader bigReader(big.Data());
    EXPECT_THROW(BrushRecords::ReadWmfDibPatternBrush(bigReader, static_cast<std::int64_t>(big.Size())),
                 ArgumentException)
        << width << " x " << bitCount;
  }

  Bytes raw;
  raw.U16(1).U16(2).U16(3);
  ByteReader rawReader(raw.Data());
  auto plain = std::dynamic_pointer_cast<PatternBrushObject>(BrushRecords::ReadWmfPatternBrush(rawReader, 6));
  ASSERT_TRUE(plain && plain->Pattern());
  // A plain WMF pattern is kept byte for byte, with no BMP header put in front. The second
  // argument counts bytes, so 7 is one more than there are.
  EXPECT_EQ(*plain->Pattern(), raw.Data());
  ByteReader tooLong(raw.Data());
  EXPECT_THROW(BrushRecords::ReadWmfPatternBrush(tooLong, 7), EndOfStreamException);
}

TEST(BrushRecordsTest, EmfDibPatternAndMonoBrushes) {
  // Header 8, six fields 24, then the DIB at offset 32.
  const auto record = [](std::uint32_t type, std::uint16_t bitCount, std::uint32_t offBmi, std::int32_t cbBmi,
                         std::uint32_t offBits, std::int32_t cbBits) {
    Bytes params;
    params.I32(6).U32(0).U32(offBmi).I32(cbBmi).U32(offBits).I32(cbBits);
    // The DIB is 48 bytes of header and table, so its bits start at 80, and 32 bytes of them end
    // the record at 112.
    params.Raw(DibHeaderBytes(8, 8, bitCount).Data()).U32(0x00FF0000).U32(0x0000FF00).Zeros(32);
    return EmfRecord(type, params);
  };
  {
    EmfRecord r = record(94, 1, 32, 48, 80, 32);
    auto brush = BrushRecords::ReadEmfDibPatternBrush(r.reader);
    auto pattern = std::dynamic_pointer_cast<PatternBrushObject>(brush);
    ASSERT_TRUE(pattern);
    EXPECT_FALSE(std::dynamic_pointer_cast<MonochromePatternBrushObject>(brush));
    EXPECT_EQ(brush->GetIndex(), 6);
    // As a table entry 0x00FF0000 has its red byte set, which makes the first colour opaque red.
    // The type 94 brush keeps the record's own two colours.
    EXPECT_EQ(PaletteOf(*pattern->Pattern()), std::make_pair(0xFFFF0000u, 0xFF00FF00u));
  }
  {
    // The mono brush uses (black, white) whatever the DIB's own table holds.
    EmfRecord r = record(93, 1, 32, 48, 80, 32);
    auto brush = std::dynamic_pointer_cast<MonochromePatternBrushObject>(BrushRecords::ReadEmfMonoBrush(r.reader));
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->GetIndex(), 6);
    EXPECT_EQ(PaletteOf(*brush->Pattern()), std::make_pair(0xFF000000u, 0xFFFFFFFFu));
  }
  {
    EmfRecord r = record(93, 8, 32, 48, 80, 32);
    // A mono brush needs a 1-bit DIB. With 8 bits it becomes a solid white brush that still
    // carries the record's index, so later records can select it.
    auto brush = std::dynamic_pointer_cast<SolidBrushObject>(BrushRecords::ReadEmfMonoBrush(r.reader));
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->Brush()->GetColor()->Value(), 0xFFFFFFFFu);
    EXPECT_EQ(brush->GetIndex(), 6);
  }
  struct Bad {
    const char* name;
    std::uint32_t offBmi;
    std::int32_t cbBmi;
    std::uint32_t offBits;
    std::int32_t cbBits;
    bool overflow;
  };
  // The sound bits end exactly at byte 112, so a length of 33 passes the end by one byte and tests
  // the boundary itself. Negative lengths raise a different exception from lengths that are merely
  // too large.
  const Bad bad[] = {
      {"header past the record", 0xFFFFFF00, 48, 80, 32, false},
      {"bits past the record", 32, 48, 80, 33, false},
      {"huge bits", 32, 48, 80, 0x7FFFFFFF, false},
      {"negative bits", 32, 48, 80, -1, true},
      {"negative header", 32, -48, 80, 32, true},
  };
  for (const Bad& c : bad) {
    // Each reader gets a record of its own, because reading moves the position and a failed read
    // leaves it somewhere inside.
    EmfRecord pattern = record(94, 1, c.offBmi, c.cbBmi, c.offBits, c.cbBits);
    EmfRecord mono = record(93, 1, c.offBmi, c.cbBmi, c.offBits, c.cbBits);
    if (c.overflow) {
      EXPECT_THROW(BrushRecords::ReadEmfDibPatternBrush(pattern.reader), OverflowException) << c.name;
    } else {
      EXPECT_THROW(BrushRecords::ReadEmfDibPatternBrush(pattern.reader), EndOfStreamException) << c.name;
    }
    if (c.cbBmi < 0) continue;  // the mono brush does not use cbBmi
    if (c.overflow) {
      EXPECT_THROW(BrushRecords::ReadEmfMonoBrush(mono.reader), OverflowException) << c.name;
    } else {
      EXPECT_THROW(BrushRecords::ReadEmfMonoBrush(mono.reader), EndOfStreamException) << c.name;
    }
  }
}

// ---- regions and palettes ----

Bytes WmfRegionHeader(std::int16_t scans) {
  Bytes b;
  // The sixth field is the number of scans, and the last four are the bounds as left, top, right
  // and bottom.
  b.U16(0).U16(6).U32(0).U16(0).I16(scans).U16(0).I16s({0, 0, 100, 50});
  return b;
}

TEST(RegionObjectTest, WmfRegionScans) {
  // A scan is a count, its top and bottom, then left and right pairs, and the count once more. The
  // count is of single values, so 4 means two pairs, and 3 is rounded down to one. The pair 1 and
  // 5 between 0 and 10 becomes the rectangle at 1, 0 with size 4 x 10.
  Bytes b = WmfRegionHeader(3);
  b.U16(4).U16(0).U16(10).U16(1).U16(5).U16(7).U16(9).U16(4);   // two rectangles
  b.U16(3).U16(10).U16(20).U16(2).U16(6).U16(3);                // Count 3: one pair
  b.U16(2).U16(40000).U16(40010).U16(33000).U16(34000).U16(2);  // above 32767
  ByteReader reader(b.Data());
  auto region = RegionObject::ReadWmf(reader);
  EXPECT_EQ(region->bounds, (RectangleF{0, 0, 100, 50}));
  // The last rectangle has coordinates above 32767, which would turn negative if they were read as
  // signed 16-bit values.
  const std::vector<RectangleF> all = {{1, 0, 4, 10}, {7, 0, 2, 10}, {2, 10, 4, 10}, {33000, 40000, 1000, 10}};
  EXPECT_EQ(region->rectangles, all);
  // Cut inside the third scan: the first two scans' rectangles, no error.
  std::vector<std::uint8_t> cut(b.Data().begin(), b.Data().end() - 6);
  // The missing 6 bytes are the last pair and the closing count, so the third scan has its top and
  // bottom but no complete pair.
  ByteReader cutReader(cut);
  EXPECT_EQ(RegionObject::ReadWmf(cutReader)->rectangles, std::vector<RectangleF>(all.begin(), all.begin() + 3));
  ByteReader empty(std::span<const std::uint8_t>{});
  // Not even a header is needed: an empty WMF region record gives a region without rectangles. The
  // EMF reader is strict instead and throws on a bad count.
  EXPECT_TRUE(RegionObject::ReadWmf(empty)->rectangles.empty());
}

TEST(RegionObjectTest, EmfRegionDataAndPalettes) {
  Bytes b;
  // The bounds and the second rectangle have their corners swapped on purpose. Reading puts them
  // in order, so 9, 9, 3, 3 becomes the rectangle at 3, 3 with size 6 x 6.
  b.U32(32).U32(1).I32(2).U32(32).I32s({10, 20, 0, 0}).I32s({0, 0, 5, 5}).I32s({9, 9, 3, 3});
  ByteReader reader(b.Data());
  auto region = RegionObject::ReadEmf(reader);
  EXPECT_EQ(region->bounds, (RectangleF{0, 0, 10, 20}));
  EXPECT_EQ(region->rectangles, (std::vector<RectangleF>{{0, 0, 5, 5}, {3, 3, 6, 6}}));
  Bytes negative;
  negative.U32(32).U32(1).I32(-1).U32(0).I32s({0, 0, 0, 0});
  ByteReader negativeReader(negative.Data());
  EXPECT_THROW(RegionObject::ReadEmf(negativeReader), OverflowException);
  Bytes many;
  // 0x10000000 rectangles of 16 bytes make 2 to the power 32, which is 0 in 32-bit arithmetic. The
  // length check must not wrap, or this count would seem to fit.
  many.U32(32).U32(1).I32(0x10000000).U32(0).I32s({0, 0, 0, 0});
  ByteReader manyReader(many.Data());
  EXPECT_THROW(RegionObject::ReadEmf(manyReader), EndOfStreamException);

  Bytes palette;
  // After the index come the version and a signed 16-bit count, so a count of -1 is refused as
  // negative and not taken for 65535 entries.
  palette.I32(3).U16(0x300).I16(2).U32(0x00112233).U32(0x01445566);
  ByteReader paletteReader(palette.Data());
  auto p = PaletteObject::ReadEmf(paletteReader);
  EXPECT_EQ(p->GetIndex(), 3);
  EXPECT_EQ(p->Kind(), kGdiPalette);
  // Entries are kept as the raw 32-bit values, including the top byte, which is 0x01 in the second
  // one.
  EXPECT_EQ(*p->entries, (std::vector<std::uint32_t>{0x00112233, 0x01445566}));
  Bytes negativePalette;
  negativePalette.I32(3).U16(0x300).I16(-1);
  ByteReader negativePaletteReader(negativePalette.Data());
  EXPECT_THROW(PaletteObject::ReadEmf(negativePaletteReader), OverflowException);
  // One byte short in the last entry is enough to fail. Unlike a WMF region, a palette does not
  // keep the entries read so far.
  std::vector<std::uint8_t> cutPalette(palette.Data().begin(), palette.Data().end() - 1);
  ByteReader cutPaletteReader(cutPalette);
  EXPECT_THROW(PaletteObject::ReadEmf(cutPaletteReader), EndOfStreamException);
}

}  // namespace
}  // namespace torvi::metafile
