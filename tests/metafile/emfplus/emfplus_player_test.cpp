// The EMF+ record player and element builder: the files of make_emfplus.py (every record
// family) against their element-tree goldens, dual files through EMF+ and through their
// EMF records, the tool-made dual file, and the record loop's edge cases on comments
// built byte by byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "emfplus_builder.h"
#include "fonts/metrics/sized_font.h"
#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "golden.h"
#include "metafile/emf/emf_record_reader.h"
#include "metafile/emfplus/emfplus_player.h"
#include "metafile/image/metafile_image.h"
#include "metafile/player/metafile_renderer.h"
#include "metafile/player/render_settings.h"
#include "rendering/elements/text_run_element.h"

namespace torvi::metafile {
namespace {

using testing::Bytes;

std::filesystem::path DataDir() { return std::filesystem::path(TORVI_SOURCE_DIR) / "tests/metafile/data"; }

// The installed fonts (the files name DejaVu Sans, which the test machines have).
std::shared_ptr<FontResolver> Fonts() { return nullptr; }

// Counts what a tree draws and collects its text runs.
class Census final : public imaging::ElementVisitor {
 public:
  void VisitText(imaging::TextRunElement& run) override {
    ++texts;
    text += std::u16string(run.GetMappedText()) + u" ";
  }
  void VisitPath(imaging::PathElement&) override { ++paths; }
  void VisitImage(imaging::ImageElement&) override { ++images; }
  int texts = 0, paths = 0, images = 0;
  std::u16string text;
};

Census Count(imaging::DrawingElement& root) {
  Census census;
  root.Accept(census);
  return census;
}

std::vector<std::u16string> Words(const std::u16string& text) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (char16_t c : text + u" ") {
    if (c == u' ' || c == u'\n') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

struct Rendered {
  std::unique_ptr<imaging::GroupElement> tree;
  bool hadError = false;
};

// The renderer of the file's kind with the EMF+ mode given (0: EMF+ then EMF, 2: EMF
// records only).
Rendered Render(const std::vector<std::uint8_t>& bytes, std::int32_t emfPlusMode) {
  MemoryStream stream(bytes, false);
  const MetafileImage image(stream);
  RenderOptions options(Fonts());
  RenderSettings settings;
  settings.FontSource = options.FontSource;
  settings.EmfPlusMode = emfPlusMode;
  settings.RenderMode = 1;
  std::unique_ptr<MetafileRenderer> renderer = MetafileRenderer::Create(image, options);
  Rendered out;
  out.tree = renderer->Render(settings);
  out.hadError = options.HadError;
  return out;
}

// The EMF+ reader of the file's kind on its own, no fallback.
Rendered PlayEmfPlus(const std::vector<std::uint8_t>& bytes) {
  MemoryStream stream(bytes, false);
  const MetafileImage image(stream);
  RenderOptions options(Fonts());
  std::unique_ptr<MetafilePlayer> reader;
  if (image.Kind() == MetafileKind::EmfPlusDual) {
    reader = std::make_unique<EmfPlusDualRecordReader>(options, image, MakeEmfPlusPlayback);
  } else {
    reader = std::make_unique<EmfPlusOnlyRecordReader>(options, image, MakeEmfPlusPlayback);
  }
  Rendered out;
  out.tree = reader->Run(false, false);
  out.hadError = options.HadError;
  return out;
}

TEST(EmfPlusPlayerFiles, EveryRecordFamilyPlaysAndMatchesItsGolden) {
  const std::vector<std::string> files = {"emfplus-shapes",   "emfplus-gradients", "emfplus-images",
                                          "emfplus-clipping", "emfplus-text",      "emfplus-dual-text"};
  for (const std::string& name : files) {
    SCOPED_TRACE(name);
    const Rendered played = PlayEmfPlus(ReadAllBytes(DataDir() / "emfplus" / (name + ".emf")));
    ASSERT_TRUE(played.tree);
    EXPECT_FALSE(played.hadError);
    testing::ExpectGoldenTree(name, *played.tree);
  }
}

TEST(EmfPlusPlayerFiles, ToolMadeDualFilesPlayThroughEmfPlus) {
  for (const char* name : {"libreoffice-drawing.emf", "libreoffice-letter.emf"}) {
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> bytes = ReadAllBytes(DataDir() / "corpus" / name);
    MemoryStream stream(bytes, false);
    ASSERT_EQ(MetafileImage(stream).Kind(), MetafileKind::EmfPlusDual);
    const Rendered played = PlayEmfPlus(bytes);
    ASSERT_TRUE(played.tree);
    EXPECT_FALSE(played.hadError);
    const Census census = Count(*played.tree);
    EXPECT_GT(census.paths + census.texts + census.images, 0);
    testing::ExpectGoldenTree(std::string("emfplus-") + name, *played.tree);
  }
}

TEST(EmfPlusPlayerFiles, DualFileDrawsTheSameTextThroughEitherRecords) {
  const std::vector<std::uint8_t> bytes = ReadAllBytes(DataDir() / "emfplus/emfplus-dual-text.emf");
  const Rendered plus = Render(bytes, 0);
  const Rendered plain = Render(bytes, 2);
  ASSERT_TRUE(plus.tree && plain.tree);
  EXPECT_FALSE(plus.hadError);
  EXPECT_FALSE(plain.hadError);
  const Census a = Count(*plus.tree);
  const Census b = Count(*plain.tree);
  EXPECT_GT(a.texts, 0);
  EXPECT_GT(b.texts, 0);
  // The EMF records draw one run per character, EMF+ one per word: the letters in
  // order must agree.
  auto letters = [](const std::u16string& text) {
    std::u16string out;
    for (char16_t c : text) {
      if (c != u' ' && c != u'\n') out += c;
    }
    return out;
  };
  EXPECT_EQ(letters(a.text), letters(b.text));
  EXPECT_GE(Words(a.text).size(), 40u);
}

// --- the record loop on comments built byte by byte -----------------------------------

Bytes Record(std::uint16_t type, std::uint16_t flags, const Bytes& data = Bytes()) {
  Bytes b;
  b.U16(type).U16(flags).U32(static_cast<std::uint32_t>(12 + data.Size())).U32(static_cast<std::uint32_t>(data.Size()));
  return b.Raw(data.Data());
}

// A whole EMR_COMMENT record; DataSize is the data's own unless given.
std::vector<std::uint8_t> Comment(const Bytes& records, std::int64_t dataSize = -1) {
  Bytes b;
  b.U32(70).U32(static_cast<std::uint32_t>(16 + records.Size()));
  b.I32(static_cast<std::int32_t>(dataSize >= 0 ? dataSize : 4 + static_cast<std::int64_t>(records.Size())));
  b.U32(0x2B464D45);
  return b.Raw(records.Data()).Data();
}

Bytes FillRect(float x, float y, float w, float h) {
  Bytes d;
  d.U32(0xFF102030).I32(1);
  return Record(0x400A, 0x8000, testing::RectF(d, x, y, w, h));
}

struct Plus {
  RenderOptions options{Fonts()};
  EmfPlusPlayback playback{options, RectangleF{0, 0, 400, 400}};

  void Play(const std::vector<std::uint8_t>& comment, bool stopOnError = false) {
    ByteReader reader(comment);
    reader.Seek(8);
    playback.PlayComment(reader, stopOnError, false);
  }
  Census Drawn() { return Count(*playback.GetResult()); }
  std::string Dump() { return imaging::DumpElementTree(*playback.GetResult()); }
};

TEST(EmfPlusPlayerLoop, CommentBoundsAndRecordSizes) {
  {
    // DataSize 4: the identifier only, so the rectangle after it is not played.
    Plus plus;
    plus.Play(Comment(FillRect(0, 0, 10, 10), 4));
    EXPECT_EQ(plus.Drawn().paths, 0);
  }
  {
    // A DataSize beyond the record plays up to the record's end.
    Plus plus;
    plus.Play(Comment(FillRect(0, 0, 10, 10), 0x7FFFFFF0));
    EXPECT_EQ(plus.Drawn().paths, 1);
  }
  {
    // A GetDC record of Size 8 is dispatched, and the next header is read 8 bytes on,
    // inside the DataSize field it announced.
    Bytes records;
    records.U16(0x4004).U16(0).U32(8);
    records.Raw(FillRect(0, 0, 10, 10).Data());
    Plus plus;
    plus.Play(Comment(records));
    EXPECT_TRUE(plus.playback.GetDcFlag());
    EXPECT_EQ(plus.Drawn().paths, 1);
    // A GetDC record of Size 8 that ends the comment has no DataSize field to read.
    Bytes last = FillRect(0, 0, 10, 10);
    last.U16(0x4004).U16(0).U32(8);
    plus.Play(Comment(last));
    EXPECT_TRUE(plus.playback.GetDcFlag());
    EXPECT_FALSE(plus.options.HadError);
    // The flag holds until the next comment.
    plus.Play(Comment(Record(0x4003, 0)));
    EXPECT_FALSE(plus.playback.GetDcFlag());
  }
  {
    // Size below 8 ends the comment quietly.
    Bytes records;
    records.U16(0x400A).U16(0).U32(4).U32(0);
    records.Raw(FillRect(0, 0, 10, 10).Data());
    Plus plus;
    plus.Play(Comment(records));
    EXPECT_EQ(plus.Drawn().paths, 0);
    EXPECT_FALSE(plus.options.HadError);
  }
  {
    // End of file stops the comment; the next comment plays from its first record.
    Bytes records = Record(0x4002, 0);
    records.Raw(FillRect(0, 0, 10, 10).Data());
    Plus plus;
    plus.Play(Comment(records));
    EXPECT_EQ(plus.Drawn().paths, 0);
    plus.Play(Comment(FillRect(0, 0, 10, 10)));
    EXPECT_EQ(plus.Drawn().paths, 1);
  }
  {
    // Types outside the table are noted and skipped, without the error flag.
    Bytes records = Record(0x8001, 0, Bytes().U32(1));
    records.Raw(Record(0x403B, 0).Data());
    records.Raw(Record(0x4037, 0).Data());
    records.Raw(FillRect(0, 0, 10, 10).Data());
    Plus plus;
    plus.Play(Comment(records));
    EXPECT_EQ(plus.Drawn().paths, 1);
    EXPECT_FALSE(plus.options.HadError);
  }
  {
    // Not EMF+ data: nothing changes.
    std::vector<std::uint8_t> comment = Comment(FillRect(0, 0, 10, 10));
    comment[12] = 'X';
    Plus plus;
    plus.Play(comment);
    EXPECT_EQ(plus.Drawn().paths, 0);
  }
}

// A record whose fields run past its Size is a bad record: its handler reads only its
// own bytes, so it is skipped with the flag instead of taking its fields from the next
// record, which still plays.
TEST(EmfPlusPlayerLoop, FieldsPastTheRecordSizeMakeABadRecord) {
  struct Case {
    const char* name;
    Bytes record;
  };
  const std::vector<Case> cases = {
      {"Clear without its colour", Record(0x4009, 0)},
      {"DrawEllipse with half a rectangle", Record(0x400F, 0, Bytes().F32(0).F32(0))},
      {"SetWorldTransform with four of six values", Record(0x402A, 0, Bytes().F32(1).F32(0).F32(0).F32(1))},
      {"DrawLines announcing more points than it holds", Record(0x400D, 0, Bytes().I32(4).F32(0).F32(0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes records = c.record;
    records.Raw(FillRect(0, 0, 10, 10).Data());
    Plus plus;
    plus.Play(Comment(records));
    EXPECT_EQ(plus.Drawn().paths, 1);
    EXPECT_TRUE(plus.options.HadError);
    EXPECT_EQ(plus.options.Failure.rfind("EMF+ record ", 0), 0u) << plus.options.Failure;
  }
}

TEST(EmfPlusPlayerLoop, RecordFields) {
  {
    // The header's dpi is read unsigned.
    Plus plus;
    plus.Play(Comment(Record(0x4001, 0, Bytes().U32(testing::kEmfPlusVersion).U32(0).U32(0x80000000).U32(96))));
    EXPECT_EQ(plus.playback.Context().UnitConverter().dpiX, 2147483648.0);
    EXPECT_EQ(plus.playback.Context().UnitConverter().dpiY, 96.0);
  }
  // Translate after a scale by 2: appended it moves by 10, prepended by 20.
  for (const auto& [flags, dx] : {std::pair<std::uint16_t, float>{0x2000, 10.0f}, {0x0000, 20.0f}}) {
    Bytes records = Record(0x402E, 0, Bytes().F32(2).F32(2));
    records.Raw(Record(0x402D, flags, Bytes().F32(10).F32(0)).Data());
    Plus plus;
    plus.Play(Comment(records));
    EXPECT_EQ(plus.playback.Context().GraphicsState().Transforms().World().Dx(), dx) << flags;
  }
  // DrawCurve with Count = Offset + NumSegments draws nothing; one more point draws.
  for (const auto& [count, drawn] : {std::pair<std::uint32_t, int>{3, 0}, {4, 1}}) {
    Bytes pen = testing::PenObject(0, 2, 1, Bytes(), testing::SolidBrushObject(0xFF000000));
    Bytes records = testing::ObjectRecord(1, 2, pen.Data());
    Bytes curve;
    curve.F32(0.5f).U32(1).U32(2).U32(count);
    for (std::uint32_t i = 0; i < count; ++i) curve.F32(10.0f * i).F32(i % 2 ? 20.0f : 0.0f);
    records.Raw(Record(0x4018, 0x0001, curve).Data());
    Plus plus;
    plus.Play(Comment(records));
    EXPECT_EQ(plus.Drawn().paths, drawn) << count;
  }
  {
    // DrawImage naming an empty id draws nothing; naming a pen is a wrong-kind error.
    Bytes image;
    image.U32(0).I32(2);
    testing::RectF(image, 0, 0, 10, 10);
    testing::RectF(image, 0, 0, 10, 10);
    Plus plus;
    plus.Play(Comment(Record(0x401A, 0x0007, image)));
    EXPECT_EQ(plus.Drawn().paths + plus.Drawn().images, 0);
    EXPECT_FALSE(plus.options.HadError);
    Bytes pen = testing::PenObject(0, 2, 1, Bytes(), testing::SolidBrushObject(0xFF000000));
    Bytes records = testing::ObjectRecord(7, 2, pen.Data());
    records.Raw(Record(0x401A, 0x0007, image).Data());
    EXPECT_THROW(plus.Play(Comment(records)), InvalidCastException);
  }
  {
    // A path whose point types are run-length compressed marks unsupported content;
    // with stop on error the records after it are not played.
    Bytes path;
    path.U32(testing::kEmfPlusVersion).I32(2).U16(0x1000).U16(0).F32(0).F32(0).F32(5).F32(5);
    path.U8(0x42).U8(0x01).U16(0);
    Bytes records = testing::ObjectRecord(3, 3, path.Data());
    records.Raw(FillRect(0, 0, 10, 10).Data());
    Plus plus;
    plus.Play(Comment(records), true);
    EXPECT_TRUE(plus.options.HadError);
    EXPECT_EQ(plus.Drawn().paths, 0);
  }
}

Bytes FontRecord() { return testing::ObjectRecord(5, 6, testing::FontObject(20, 2, 0, u"DejaVu Sans").Data()); }

// The font object of FontRecord, then a DrawDriverString of the glyph fields in it.
void PlayDriverString(Plus& plus, const Bytes& glyphs) {
  Bytes records = FontRecord();
  records.Raw(Record(0x4036, 0x8005, glyphs).Data());
  plus.Play(Comment(records));
}

// The installed fonts, with one family answered as another.
class OneFamilyAsAnother final : public FontResolver {
 public:
  OneFamilyAsAnother(std::u16string asked, std::u16string given) : asked_(std::move(asked)), given_(std::move(given)) {}
  ResolvedFontRef FindFont(const std::u16string& family, std::int32_t style) override {
    return installed_.FindFont(family == asked_ ? given_ : family, style);
  }

 private:
  std::u16string asked_, given_;
  InstalledFontResolver installed_;
};

// The family of each text run of a tree, in order.
std::vector<std::u16string> RunFamilies(const imaging::GroupElement& group) {
  std::vector<std::u16string> families;
  for (const auto& child : group.GetChildren()) {
    if (const auto* run = dynamic_cast<const imaging::TextRunElement*>(child.get())) {
      const auto* font = dynamic_cast<const fonts::SizedFont*>(run->GetFont());
      families.push_back(font ? font->Font().familyName : u"");
    } else if (const auto* inner = dynamic_cast<const imaging::GroupElement*>(child.get())) {
      const std::vector<std::u16string> more = RunFamilies(*inner);
      families.insert(families.end(), more.begin(), more.end());
    }
  }
  return families;
}

// A string's characters that its font lacks come from the render's font source: a
// source that answers the first Devanagari fallback family with FreeSerif gives the
// Devanagari letter a FreeSerif run.
TEST(EmfPlusPlayerText, FallbackFontsComeFromTheRendersFontSource) {
  Bytes text;
  text.U32(0xFF000000).U32(9).I32(2);
  testing::RectF(text, 0, 0, 0, 0);
  text.U16(u'A').U16(u'\u0915');
  Bytes records = FontRecord();
  records.Raw(Record(0x401C, 0x8005, text).Data());
  for (const bool ownSource : {false, true}) {
    SCOPED_TRACE(ownSource);
    RenderOptions options(ownSource ? std::make_shared<OneFamilyAsAnother>(u"Noto Sans Devanagari UI", u"FreeSerif")
                                    : nullptr);
    EmfPlusPlayback playback(options, RectangleF{0, 0, 400, 400});
    const std::vector<std::uint8_t> comment = Comment(records);
    ByteReader reader(comment);
    reader.Seek(8);
    playback.PlayComment(reader, false, false);
    const std::vector<std::u16string> families = RunFamilies(*playback.GetResult());
    ASSERT_FALSE(families.empty());
    EXPECT_EQ(families.front(), u"DejaVu Sans");
    EXPECT_EQ(families.back() == u"FreeSerif", ownSource);
  }
}

TEST(EmfPlusPlayerText, StringAndDriverStringCountsStayInsideTheRecord) {
  // DrawString whose Length reaches past its record: refused, nothing drawn.
  for (const auto& [length, drawn] :
       {std::pair<std::int32_t, bool>{2, true}, {3, false}, {0x7FFFFFFF, false}, {-1, false}}) {
    Bytes text;
    text.U32(0xFF000000).U32(9).I32(length);
    testing::RectF(text, 0, 0, 0, 0);
    text.U16(u'O').U16(u'K');
    Bytes records = FontRecord();
    records.Raw(Record(0x401C, 0x8005, text).Data());
    Plus plus;
    plus.Play(Comment(records));
    EXPECT_EQ(plus.Drawn().texts > 0, drawn) << length;
    EXPECT_EQ(plus.options.HadError, !drawn) << length;
  }
  // A driver string's glyph count beyond the record is refused the same way.
  for (const auto& [count, drawn] : {std::pair<std::int32_t, bool>{2, true}, {3, false}, {0x40000000, false}}) {
    Bytes glyphs;
    glyphs.U32(0xFF000000).I32(1).I32(0).I32(count).U16(u'A').U16(u'B');
    glyphs.F32(10).F32(50).F32(30).F32(50);
    Plus plus;
    PlayDriverString(plus, glyphs);
    EXPECT_EQ(plus.Drawn().texts, drawn ? 2 : 0) << count;
  }
}

// The origins of the runs of a driver string.
std::vector<PointF> RunOrigins(imaging::DrawingElement& root) {
  class Origins final : public imaging::ElementVisitor {
   public:
    void VisitText(imaging::TextRunElement& run) override { points.push_back(run.origin); }
    std::vector<PointF> points;
  } origins;
  root.Accept(origins);
  return origins.points;
}

TEST(EmfPlusPlayerText, DriverStringPositionsFollowCodePoints) {
  {
    // One supplementary character (a surrogate pair) at two positions: one run, at the
    // first position.
    Bytes glyphs;
    glyphs.U32(0xFF000000).I32(1).I32(0).I32(2).U16(0xD835).U16(0xDC00);
    glyphs.F32(10).F32(50).F32(99).F32(99);
    Plus plus;
    PlayDriverString(plus, glyphs);
    const std::vector<PointF> origins = RunOrigins(*plus.playback.GetResult());
    ASSERT_EQ(origins.size(), 1u);
    EXPECT_EQ(origins[0].x, 10);
    EXPECT_EQ(origins[0].y, 50);
  }
  {
    // A high surrogate as the last unit stays one run and reads no position past the
    // glyph count.
    Bytes glyphs;
    glyphs.U32(0xFF000000).I32(1).I32(0).I32(2).U16(u'A').U16(0xD835);
    glyphs.F32(10).F32(50).F32(30).F32(50);
    Plus plus;
    PlayDriverString(plus, glyphs);
    const std::vector<PointF> origins = RunOrigins(*plus.playback.GetResult());
    ASSERT_EQ(origins.size(), 2u);
    EXPECT_EQ(origins[1].x, 30);
  }
  {
    // Realized advance: each run starts where the one before ends.
    Bytes glyphs;
    glyphs.U32(0xFF000000).I32(1 | 4).I32(0).I32(3).U16(u'W').U16(u'i').U16(u'W');
    glyphs.F32(10).F32(50).F32(0).F32(0).F32(0).F32(0);
    Plus plus;
    PlayDriverString(plus, glyphs);
    const std::vector<PointF> origins = RunOrigins(*plus.playback.GetResult());
    ASSERT_EQ(origins.size(), 3u);
    EXPECT_EQ(origins[0].x, 10);
    EXPECT_GT(origins[1].x - origins[0].x, origins[2].x - origins[1].x);  // W is wider than i
    EXPECT_EQ(origins[2].y, 50);
  }
  {
    // A zero matrix draws nothing.
    Bytes glyphs;
    glyphs.U32(0xFF000000).I32(1).I32(1).I32(1).U16(u'A').U16(0).F32(10).F32(50);
    testing::Matrix(glyphs, {0, 0, 0, 0, 0, 0});
    Plus plus;
    PlayDriverString(plus, glyphs);
    EXPECT_EQ(plus.Drawn().texts, 0);
  }
}

TEST(EmfPlusPlayerImages, SharedImageIsCopiedPerUseAndCountedAgainstATotal) {
  // The PNG inside the generated image file, from its signature on.
  const std::vector<std::uint8_t> file = ReadAllBytes(DataDir() / "emfplus/emfplus-images.emf");
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G'};
  const auto at = std::search(file.begin(), file.end(), signature.begin(), signature.end());
  ASSERT_NE(at, file.end());
  const std::vector<std::uint8_t> encoded(at, file.end());
  Bytes records = testing::ObjectRecord(4, 5, testing::CompressedImage(encoded).Data());
  Bytes draw;
  draw.U32(0).I32(2);
  testing::RectF(draw, 0, 0, 16, 8);
  testing::RectF(draw, 10, 10, 32, 16);
  for (int i = 0; i < 3; ++i) records.Raw(Record(0x401A, 0x0004, draw).Data());
  {
    Plus plus;
    plus.Play(Comment(records));
    EXPECT_EQ(plus.Drawn().images, 3);
    EXPECT_EQ(plus.playback.Builder().ImageElementsUsed(), 3);
    EXPECT_FALSE(plus.options.HadError);
  }
  {
    // Room for two copies: the third drawing is left out and flagged.
    Plus plus;
    plus.playback.Builder().maxImageElements = 2;
    plus.Play(Comment(records));
    EXPECT_EQ(plus.Drawn().images, 2);
    EXPECT_TRUE(plus.options.HadError);
  }
  {
    // An image on four points is an argument error, which ends the playback.
    Bytes points;
    points.U32(0).I32(2);
    testing::RectF(points, 0, 0, 16, 8);
    points.I32(4);
    for (int i = 0; i < 8; ++i) points.F32(10.0f * i);
    Bytes onPoints = testing::ObjectRecord(4, 5, testing::CompressedImage(encoded).Data());
    onPoints.Raw(Record(0x401B, 0x0004, points).Data());
    Plus plus;
    EXPECT_THROW(plus.Play(Comment(onPoints)), ArgumentException);
  }
}

}  // namespace
}  // namespace torvi::metafile
