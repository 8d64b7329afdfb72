// EMF+ object records assembled into the object table, continued records included, and
// the brush field of fill records.

#include <gtest/gtest.h>

#include "emfplus_builder.h"
#include "foundation/byte_reader.h"
#include "metafile/emfplus/emfplus_context.h"
#include "metafile/emfplus/emfplus_object_assembler.h"
#include "metafile/emfplus/emfplus_object_reader.h"

namespace torvi::metafile {
namespace {

using testing::Bytes;

class EmfPlusObjectTableTest : public ::testing::Test {
 protected:
  // Plays one object record through the assembler, as the player does.
  void Play(const Bytes& record) {
    ByteReader reader(record.Data());
    context.currentHeader = EmfPlusRecordHeader::Read(reader);
    assembler.OnObjectRecord(context.currentHeader, reader);
  }

  // A path object of n float points on a line, padded to a multiple of 4 bytes.
  static Bytes LongPath(std::int32_t n) {
    std::vector<PointF> points;
    std::vector<std::uint8_t> types{0};
    for (std::int32_t i = 0; i < n; ++i) points.push_back({static_cast<float>(i), 0});
    types.resize(static_cast<std::size_t>(n), 1);
    return testing::PathObject(points, types);
  }

  RenderOptions options{nullptr};
  EmfPlusContext context{options, RectangleF{0, 0, 100, 100}};
  EmfPlusObjectAssembler assembler{context};
};

std::vector<std::uint8_t> Part(const Bytes& b, std::size_t from, std::size_t to) {
  return {b.Data().begin() + static_cast<std::ptrdiff_t>(from), b.Data().begin() + static_cast<std::ptrdiff_t>(to)};
}

TEST_F(EmfPlusObjectTableTest, SingleRecordObjectsAndRedefinition) {
  Play(testing::ObjectRecord(3, kObjectBrush, testing::SolidBrushObject(0xFF123456).Data()));
  auto brush = context.Objects().FindAs<imaging::SolidBrush>(3);
  ASSERT_TRUE(brush);
  EXPECT_EQ(brush->GetColor()->Value(), 0xFF123456u);
  EXPECT_FALSE(context.Objects().Find(4));

  // Redefining id 3 as a pen: looking it up as a brush is an invalid cast.
  Play(testing::ObjectRecord(3, kObjectPen, testing::PenObject(0, 2, 1, {}, testing::SolidBrushObject(0)).Data()));
  EXPECT_TRUE(context.Objects().FindAs<EmfPlusPenEntry>(3));
  EXPECT_THROW(context.Objects().FindAs<imaging::Brush>(3), InvalidCastException);

  // Unreadable data and kinds without a reader leave the earlier object in place.
  Bytes brushType5;
  brushType5.U32(testing::kEmfPlusVersion).U32(5).U32(0);
  Play(testing::ObjectRecord(3, kObjectBrush, brushType5.Data()));
  Play(testing::ObjectRecord(3, kObjectImageAttributes, testing::SolidBrushObject(0).Data()));
  EXPECT_TRUE(context.Objects().FindAs<EmfPlusPenEntry>(3));
  EXPECT_EQ(context.Objects().Count(), 1u);
}

TEST_F(EmfPlusObjectTableTest, ObjectContinuedOverThreeRecords) {
  const Bytes path = LongPath(1000);  // 16 + 8000 + 1000 bytes
  const auto total = static_cast<std::int64_t>(path.Size());
  Play(testing::ObjectRecord(7, kObjectPath, Part(path, 0, 4000), true, total));
  EXPECT_TRUE(assembler.Continuing());
  // The id and type bits of the later records do not matter.
  Play(testing::ObjectRecord(1, kObjectBrush, Part(path, 4000, 8000), true, total));
  EXPECT_FALSE(context.Objects().Find(7));
  Play(testing::ObjectRecord(1, kObjectBrush, Part(path, 8000, path.Size()), false, total));
  EXPECT_FALSE(assembler.Continuing());
  auto stored = context.Objects().FindAs<imaging::VectorPath>(7);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->FigureCount(), 1);
  EXPECT_EQ(stored->GetFigures()[0]->GetEndPoint(), (PointF{999, 0}));

  // The next record starts a new object.
  Play(testing::ObjectRecord(8, kObjectBrush, testing::SolidBrushObject(0xFF000000).Data()));
  EXPECT_TRUE(context.Objects().FindAs<imaging::SolidBrush>(8));
}

TEST_F(EmfPlusObjectTableTest, ContinuedObjectEndsAtItsTotalSize) {
  const Bytes path = LongPath(10);
  const auto total = static_cast<std::int64_t>(path.Size());
  // Everything in the first record: it still waits for a second one.
  Play(testing::ObjectRecord(2, kObjectPath, path.Data(), true, total));
  EXPECT_FALSE(context.Objects().Find(2));
  Play(testing::ObjectRecord(2, kObjectPath, {}, true, total));
  EXPECT_TRUE(context.Objects().FindAs<imaging::VectorPath>(2));
  EXPECT_FALSE(assembler.Continuing());

  // A continued kind without a reader: nothing stored, the next record is new.
  Play(testing::ObjectRecord(4, kObjectImageAttributes, Part(path, 0, 8), true, total));
  Play(testing::ObjectRecord(4, kObjectImageAttributes, Part(path, 8, path.Size()), false, total));
  EXPECT_FALSE(context.Objects().Find(4));
  Play(testing::ObjectRecord(5, kObjectBrush, testing::SolidBrushObject(0xFF000000).Data()));
  EXPECT_TRUE(context.Objects().Find(5));
}

TEST_F(EmfPlusObjectTableTest, BadDataSizesDropTheRecord) {
  const Bytes path = LongPath(10);
  struct Row {
    const char* name;
    std::uint32_t dataSize;
    std::uint32_t size;
  };
  const Row rows[] = {
      {"continued data size below 4", 2, 14},
      {"continued data size beyond the record", 100, 60},
  };
  for (const Row& row : rows) {
    options.HadError = false;
    Play(testing::ObjectRecord(6, kObjectPath, Part(path, 0, 40), true, static_cast<std::int64_t>(path.Size())));
    ASSERT_TRUE(assembler.Continuing());
    Bytes record;
    record.U16(0x4008).U16(0x8000 | 0x0306).U32(row.size).U32(row.dataSize).Zeros(row.size - 12);
    Play(record);
    EXPECT_FALSE(assembler.Continuing()) << row.name;
    EXPECT_TRUE(options.HadError) << row.name;
    EXPECT_FALSE(context.Objects().Find(6)) << row.name;
  }
  // Data beyond the stream is an end-of-data error for the player.
  Bytes cut;
  cut.U16(0x4008).U16(0x0100).U32(112).U32(100).Zeros(20);
  EXPECT_THROW(Play(cut), EndOfStreamException);
}

TEST_F(EmfPlusObjectTableTest, BrushFieldIsAColourOrAnId) {
  Play(testing::ObjectRecord(9, kObjectBrush, testing::SolidBrushObject(0xFF00FF00).Data()));
  Play(testing::ObjectRecord(10, kObjectFont, testing::FontObject(10, 2, 0, u"Sans").Data()));
  struct Row {
    std::uint16_t flags;
    std::vector<std::uint8_t> field;
    std::uint32_t argb;  // 0: no brush
    bool invalidCast;
  };
  const Row rows[] = {
      {0x8000, {0x00, 0x00, 0xFF, 0x80}, 0x80FF0000, false},  // direct colour: red at alpha 128
      {0x0000, {9, 0, 0, 0}, 0xFF00FF00, false},
      {0x0000, {11, 0, 0, 0}, 0, false},  // absent
      {0x0000, {10, 0, 0, 0}, 0, true},   // a font
  };
  EmfPlusBrushRef ref(context.Objects());
  for (const Row& row : rows) {
    ByteReader reader(row.field);
    EmfPlusRecordHeader header;
    header.flags = row.flags;
    ref.ReadBrushId(reader, header);
    if (row.invalidCast) {
      EXPECT_THROW(ref.GetBrush(), InvalidCastException);
      continue;
    }
    auto brush = std::dynamic_pointer_cast<imaging::SolidBrush>(ref.GetBrush());
    if (row.argb == 0) {
      EXPECT_FALSE(ref.GetBrush());
    } else {
      ASSERT_TRUE(brush);
      EXPECT_EQ(brush->GetColor()->Value(), row.argb);
    }
  }
}

}  // namespace
}  // namespace torvi::metafile
