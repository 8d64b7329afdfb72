/*
 * Checks what a MetafileImage reports once it is constructed from a stream: its kind, headers,
 * bounds, resolution, and the offset where the records begin. The bytes come either from corpus
 * files, compared with the values listed in headers.txt, or from the builders, where a test
 * chooses each odd field itself. They go into a MemoryStream declared ahead of the image, which
 * reads the headers in its constructor, so bad input shows up as an exception there. Later tests
 * follow the parsed headers onward into the page transform, the record reader and ImageInfoReader.
 */
#include "metafile/image/metafile_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "imaging/image/image_info.h"
#include "metafile/playback/emf_page_transform.h"
#include "metafile/playback/wmf_page_transform.h"
#include "metafile/render/metafile_header_services.h"
#include "metafile_builder.h"

namespace torvi::metafile {
namespace {

using testing::BuildEmf;
using testing::BuildPlaceableWmf;
using testing::CorpusDir;
using testing::EmfHeaderFields;
using testing::PlaceableFields;
using testing::PrefixLengths;

// One line of corpus/headers.txt, written by list_headers.py from the published layouts.
struct ListedFile {
  std::string name;
  // The values stay as text until a test asks for a key, because the WMF and EMF lines carry
  // different keys.
  std::map<std::string, std::string> fields;

  // A key missing from the line throws std::out_of_range, so a gap in the list fails the test
  // instead of comparing with a default.
  std::int64_t Int(const std::string& key) const { return std::stoll(fields.at(key)); }
  // Splits a comma-separated value, so "0,0,1279,1023" gives four numbers in the order listed.
  std::vector<std::int64_t> Ints(const std::string& key) const {
    std::vector<std::int64_t> values;
    std::stringstream text(fields.at(key));
    std::string item;
    while (std::getline(text, item, ',')) values.push_back(std::stoll(item));
    return values;
  }
};

// Reads one file per line: the name first, then key=value words parted by blanks, so neither a
// name nor a value may contain a blank. If headers.txt can't be opened the result is empty, which
// the count check in the first corpus test turns into a failure.
std::vector<ListedFile> ListedCorpus() {
  std::ifstream in(CorpusDir() / "headers.txt");
  std::vector<ListedFile> files;
  std::string line;
  while (std::getline(in, line)) {
    std::stringstream words(line);
    ListedFile file;
    words >> file.name;
    std::string word;
    while (words >> word) {
      const auto eq = word.find('=');
      // The split is at the first '='; a later one stays in the value.
      file.fields[word.substr(0, eq)] = word.substr(eq + 1);
    }
    files.push_back(file);
  }
  return files;
}

// Turns position and size into edges, the form the list uses for boxes: (10, 20, 1000, 500) gives
// 10, 20, 1010, 520. The sums are made in 64 bits, so a rectangle near the 32-bit limit can't
// overflow here.
std::vector<std::int64_t> Ltrb(const Rectangle& r) {
  return {r.x, r.y, std::int64_t{r.x} + r.width, std::int64_t{r.y} + r.height};
}
std::vector<std::int64_t> Xywh(const Rectangle& r) { return {r.x, r.y, r.width, r.height}; }
std::vector<std::int64_t> Pair(const Size& s) { return {s.width, s.height}; }

// Every field has to agree with the list, so an error in the reader can't hide behind a builder
// that makes the same one. The kinds met are collected on the way, because the loop alone would
// also pass on a corpus that lacked one of the forms.
TEST(MetafileImageTest, CorpusHeadersMatchTheIndependentLister) {
  const auto corpus = ListedCorpus();
  ASSERT_GE(corpus.size(), 10u);
  std::set<std::int64_t> kinds;
  for (const ListedFile& file : corpus) {
    SCOPED_TRACE(file.name);
    MemoryStream stream(ReadAllBytes(CorpusDir() / file.name));
    const MetafileImage image(stream);
    kinds.insert(file.Int("kind"));
    EXPECT_EQ(static_cast<std::int64_t>(image.Kind()), file.Int("kind"));
    EXPECT_EQ(image.RecordsOffset(), file.Int("records_offset"));
    // The EMF header decides the branch; without one the image must have a WMF header, which is
    // why the code after the continue dereferences it without a check.
    if (const auto& emf = image.GetEmfHeader()) {
      EXPECT_EQ(emf->Size, file.Int("size"));
      EXPECT_EQ(Ltrb(emf->Bounds), file.Ints("bounds"));
      EXPECT_EQ(Ltrb(emf->Frame), file.Ints("frame"));
      // The signature is the four bytes " EMF" read as a little-endian number.
      EXPECT_EQ(emf->RecordSignature, 0x464D4520u);
      EXPECT_EQ(emf->Version, file.Int("version"));
      EXPECT_EQ(emf->Bytes, file.Int("bytes"));
      EXPECT_EQ(emf->Records, file.Int("records"));
      EXPECT_EQ(emf->Handles, file.Int("handles"));
      EXPECT_EQ(emf->nDescription, file.Int("description_chars"));
      EXPECT_EQ(emf->offDescription, file.Int("description_offset"));
      EXPECT_EQ(emf->nPalEntries, file.Int("palette_entries"));
      EXPECT_EQ(Pair(emf->Device), file.Ints("device"));
      EXPECT_EQ(Pair(emf->Millimeters), file.Ints("millimeters"));
      EXPECT_EQ(Pair(emf->Micrometers), file.Ints("micrometers"));
      EXPECT_EQ(Xywh(emf->DeviceBounds), file.Ints("device_bounds"));
      // For an EMF the image's bounds are the device bounds worked out from the frame, not the
      // Bounds field of the header.
      EXPECT_EQ(Xywh(image.Bounds()), file.Ints("device_bounds"));
      const auto device = file.Ints("device");
      const auto mm = file.Ints("millimeters");
      // Pixels per millimetre times 25.4 gives dots per inch: 1280 pixels over 320 mm are 101.6.
      // The expected value is worked out in double and rounded to float once at the end.
      EXPECT_FLOAT_EQ(image.DpiX(), static_cast<float>(static_cast<double>(device[0]) / mm[0] * 25.4));
      EXPECT_FLOAT_EQ(image.DpiY(), static_cast<float>(static_cast<double>(device[1]) / mm[1] * 25.4));
      continue;
    }
    const WmfHeader& wmf = *image.GetWmfHeader();
    EXPECT_EQ(wmf.Type, file.Int("type"));
    EXPECT_EQ(wmf.HeaderSize, file.Int("header_size"));
    EXPECT_EQ(wmf.Version, file.Int("version"));
    EXPECT_EQ(wmf.Size, file.Int("size"));
    EXPECT_EQ(wmf.NumberOfObjects, file.Int("objects"));
    EXPECT_EQ(wmf.MaxRecord, file.Int("max_record"));
    EXPECT_EQ(wmf.NumberOfMembers, file.Int("members"));
    // This header is optional. With it the box gives the bounds and the inch gives the resolution;
    // without it the resolution is 96.
    if (const auto& placeable = image.GetPlaceableHeader()) {
      EXPECT_EQ(placeable->Key, file.Int("key"));
      EXPECT_EQ(placeable->HWmf, file.Int("hwmf"));
      EXPECT_EQ((std::vector<std::int64_t>{placeable->Left, placeable->Top, placeable->Right, placeable->Bottom}),
                file.Ints("box"));
      EXPECT_EQ(placeable->Inch, file.Int("inch"));
      EXPECT_EQ(placeable->Reserved, file.Int("reserved"));
      EXPECT_EQ(placeable->Checksum, file.Int("checksum"));
      // Equality with the raw box holds only while right is past left and bottom is past top. A
      // corpus file with a reversed or empty box would get the 1280 x 1024 fallback and fail here.
      EXPECT_EQ(Ltrb(image.Bounds()), file.Ints("box"));
      EXPECT_EQ(image.DpiX(), file.Int("inch"));
    } else {
      EXPECT_EQ(image.DpiX(), 96);
    }
  }
  // The corpus has standard, placeable, plain EMF and dual EMF+ files.
  EXPECT_EQ(kinds, (std::set<std::int64_t>{1, 2, 3, 5}));
}

// A cut-off file gives a clear error or, once the headers are whole, the same headers
// as the whole file.
TEST(MetafileImageTest, EveryPrefixOfEveryCorpusFileGivesTheHeaderOrAClearError) {
  // Only the two exception types caught below count as a clear error; any other one escapes the
  // loop and fails the test.
  for (const ListedFile& file : ListedCorpus()) {
    const std::vector<std::uint8_t> bytes = ReadAllBytes(CorpusDir() / file.name);
    // Starts above every prefix length, so only a prefix that reads can lower it. The final check
    // allows 24 bytes past the record offset: a file whose records begin at 108 must be readable
    // from a prefix of 132 bytes or fewer.
    std::size_t shortestRead = bytes.size() + 1;
    // Every cut inside the headers and just past them, then the records' cuts.
    const auto headerEnd = static_cast<std::size_t>(file.Int("records_offset")) + 64;
    for (const std::size_t n : PrefixLengths(bytes.size(), headerEnd)) {
      // The prefix is copied into its own buffer, so the stream really ends at the cut.
      MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
      try {
        const MetafileImage image(stream);
        ASSERT_EQ(static_cast<std::int64_t>(image.Kind()), file.Int("kind")) << file.name << " prefix " << n;
        ASSERT_EQ(image.RecordsOffset(), file.Int("records_offset")) << file.name << " prefix " << n;
        // An accepted prefix must reach at least to the records; otherwise the image would point
        // past the end of its own data.
        ASSERT_LE(image.RecordsOffset(), static_cast<std::int64_t>(n)) << file.name << " prefix " << n;
        shortestRead = std::min(shortestRead, n);
      } catch (const EndOfStreamException&) {
      } catch (const InvalidOperationException&) {}
    }
    // From the shortest prefix that reads, the headers are whole.
    EXPECT_LE(shortestRead, static_cast<std::size_t>(file.Int("records_offset")) + 24) << file.name;
  }
}

// The inch becomes the resolution directly. A box whose right isn't past its left, or whose bottom
// isn't past its top, is replaced as a whole by (0, 0, 1280, 1024), while its inch still counts.
// An inch of zero or less gives 96 and leaves the box alone.
TEST(MetafileImageTest, PlaceableBoundsAndResolution) {
  struct Case {
    const char* name;
    PlaceableFields fields;
    Rectangle bounds;
    float dpi;
  };
  const Case cases[] = {
      {"box and inch as given", {{10, 20, 1010, 520}, 1440, false}, {10, 20, 1000, 500}, 1440},
      {"right not past left", {{100, 0, 100, 500}, 600, false}, {0, 0, 1280, 1024}, 600},
      {"bottom above top", {{0, 500, 1000, 0}, 600, false}, {0, 0, 1280, 1024}, 600},
      // An inch of 0 would shrink the picture to nothing.
      {"zero inch", {{0, 0, 1000, 500}, 0, false}, {0, 0, 1000, 500}, 96},
      {"negative inch", {{0, 0, 1000, 500}, -1440, false}, {0, 0, 1000, 500}, 96},
  };
  for (const Case& c : cases) {
    MemoryStream stream(BuildPlaceableWmf(c.fields));
    const MetafileImage image(stream);
    EXPECT_EQ(image.Kind(), MetafileKind::WmfPlaceable) << c.name;
    EXPECT_EQ(image.Bounds(), c.bounds) << c.name;
    EXPECT_EQ(image.DpiX(), c.dpi) << c.name;
    EXPECT_EQ(image.DpiY(), c.dpi) << c.name;
    // The placeable header takes 22 bytes and the standard header behind it 18, so the records
    // begin at 40.
    EXPECT_EQ(image.RecordsOffset(), 40) << c.name;
    // Three is the builder's default object count; reading it back shows that the standard header
    // was taken from behind the placeable one.
    EXPECT_EQ(image.GetWmfHeader()->NumberOfObjects, 3) << c.name;
  }
}

TEST(MetafileImageTest, PlaceableChecksumMismatchFails) {
  PlaceableFields fields;
  // The builder flips the lowest bit of the right checksum, so the sum is the only thing wrong
  // with the file.
  fields.breakChecksum = true;
  MemoryStream stream(BuildPlaceableWmf(fields));
  EXPECT_THROW(MetafileImage{stream}, InvalidOperationException);
}

TEST(MetafileImageTest, PlaceablePageTransformScalesByTheResolution) {
  MemoryStream stream(BuildPlaceableWmf({{0, 0, 1000, 500}, 1440, false}));
  const MetafileImage image(stream);
  auto transform = image.CreatePageTransform();
  auto* wmf = dynamic_cast<WmfPageTransform*>(transform.get());
  ASSERT_NE(wmf, nullptr);
  // 1440 units per inch over 96 dots per inch gives 15 units per device pixel.
  EXPECT_EQ(wmf->DeviceScale().x, 15.0f);
  EXPECT_EQ(wmf->DeviceScale().y, 15.0f);
  EXPECT_EQ(wmf->GetMapMode(), kMapAnisotropic);
  // The window starts out as the size of the box, before any record sets an extent.
  EXPECT_EQ(wmf->WindowExt(), (SizeF{1000, 500}));
}

TEST(MetafileImageTest, StandardWmf) {
  MemoryStream stream(testing::StandardWmfHeader(7).Data());
  const MetafileImage image(stream);
  EXPECT_EQ(image.Kind(), MetafileKind::WmfStandard);
  EXPECT_EQ(image.RecordsOffset(), 18);
  EXPECT_EQ(image.DpiX(), 96);
  EXPECT_EQ(image.GetWmfHeader()->NumberOfObjects, 7);
  EXPECT_FALSE(image.GetPlaceableHeader());
  // With no box to take a size from, the image falls back to this default.
  EXPECT_EQ(image.DefaultSize(), (Size{1280, 1024}));
  // Construction leaves the stream at the first record, not at its end.
  EXPECT_EQ(image.GetStream().Position(), 18);
}

// The device bounds come from the frame, which is in 0.01 mm. A frame of 0 to 100 is 1 mm; at 1000
// pixels over 100 mm that is 10 pixels, and since both edges count the width is 11.
TEST(MetafileImageTest, EmfHeaderCases) {
  struct Case {
    const char* name;
    EmfHeaderFields fields;
    Rectangle deviceBounds;
    Size micrometers;
    float dpiX, dpiY;
  };
  // The first two cases share this device: 4 pixels per mm across give 101.6 dpi, and 1024 / 240
  // down give about 108.37.
  const float dpiX = static_cast<float>(1280.0 / 320 * 25.4);
  const float dpiY = static_cast<float>(1024.0 / 240 * 25.4);
  // The micrometre field lies in bytes 100 to 107, so a header of 100 bytes gets millimetres times
  // 1000 instead: 100 mm give 100000. A description starting at 88 overlaps those bytes and has
  // the same effect, while one starting at 108 leaves the stored 7 x 7 in force. With no
  // millimetres the frame is scaled at 96 dpi, so 2540 units, one inch, give 96 + 1 pixels.
  const Case cases[] = {
      {"frame of the whole device, both edges counted",
       {108, {0, 0, 1279, 1023}, {0, 0, 32000, 24000}, 0, 0, {1280, 1024}, {320, 240}, {320000, 240000}},
       {0, 0, 1281, 1025},
       {320000, 240000},
       dpiX,
       dpiY},
      {"zero frame gives one pixel",
       {108, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, {1280, 1024}, {320, 240}, {1, 2}},
       {0, 0, 1, 1},
       {1, 2},
       dpiX,
       dpiY},
      {"size 100 has no micrometres",
       {100, {0, 0, 9, 9}, {0, 0, 100, 100}, 0, 0, {1000, 1000}, {100, 100}, {7, 7}},
       {0, 0, 11, 11},
       {100000, 100000},
       254,
       254},
      {"a description inside the extension hides it",
       {140, {0, 0, 9, 9}, {0, 0, 100, 100}, 8, 88, {1000, 1000}, {100, 100}, {7, 7}},
       {0, 0, 11, 11},
       {100000, 100000},
       254,
       254},
      {"a description after the extension keeps it",
       {140, {0, 0, 9, 9}, {0, 0, 100, 100}, 8, 108, {1000, 1000}, {100, 100}, {7, 7}},
       {0, 0, 11, 11},
       {7, 7},
       254,
       254},
      {"frame from right to left is normalised",
       {108, {0, 0, 9, 9}, {1000, 1000, 0, 0}, 0, 0, {1000, 1000}, {100, 100}, {1, 1}},
       {0, 0, 101, 101},
       {1, 1},
       254,
       254},
      // Wrapping 32-bit arithmetic would give negative micrometres here.
      {"millimetres that overflow 32 bits in micrometres",
       {100, {0, 0, 9, 9}, {0, 0, 100, 100}, 0, 0, {1000, 1000}, {3000000, -3000000}, {0, 0}},
       {0, 0, 1, 1},
       {INT32_MAX, INT32_MIN},
       static_cast<float>(1000.0 / 3000000 * 25.4),
       static_cast<float>(1000.0 / -3000000 * 25.4)},
      // A zero millimetre size is taken as 96 dpi instead of dividing by zero.
      {"zero millimetres",
       {108, {0, 0, 9, 9}, {0, 0, 2540, 2540}, 0, 0, {1000, 1000}, {0, 0}, {0, 0}},
       {0, 0, 97, 97},
       {0, 0},
       96,
       96},
      // Huge frames saturate instead of converting out-of-range doubles.
      {"extreme frame",
       {108, {0, 0, 9, 9}, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 0, 0, {INT32_MAX, INT32_MAX}, {1, 1}, {1, 1}},
       {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
       {1, 1},
       static_cast<float>(INT32_MAX * 25.4),
       static_cast<float>(INT32_MAX * 25.4)},
  };
  for (const Case& c : cases) {
    MemoryStream stream(BuildEmf(c.fields));
    const MetafileImage image(stream);
    EXPECT_EQ(image.Kind(), MetafileKind::Emf) << c.name;
    EXPECT_EQ(image.GetEmfHeader()->DeviceBounds, c.deviceBounds) << c.name;
    EXPECT_EQ(image.Bounds(), c.deviceBounds) << c.name;
    EXPECT_EQ(image.GetEmfHeader()->Micrometers, c.micrometers) << c.name;
    // The records follow the size the header declares, even where that is less or more than the
    // 108 bytes of known fields.
    EXPECT_EQ(image.RecordsOffset(), static_cast<std::int32_t>(c.fields.size)) << c.name;
    EXPECT_FLOAT_EQ(image.DpiX(), c.dpiX) << c.name;
    EXPECT_FLOAT_EQ(image.DpiY(), c.dpiY) << c.name;
  }
}

TEST(MetafileImageTest, EmfHeaderDpiOfTheEdgeCase) {
  EmfHeaderFields fields;
  MemoryStream stream(BuildEmf(fields));
  const MetafileImage image(stream);
  EXPECT_FLOAT_EQ(image.DpiX(), 101.6f);
  EXPECT_NEAR(image.DpiY(), 108.37f, 0.005);
}

TEST(MetafileImageTest, EmfHeaderSizeBelowTheBaseFields) {
  // Size 60: the 88 base bytes are still read (their tail from what follows), and the
  // records begin at 60.
  EmfHeaderFields fields;
  fields.size = 60;
  MemoryStream stream(BuildEmf(fields));
  const MetafileImage image(stream);
  EXPECT_EQ(image.RecordsOffset(), 60);
  // The device size is stored at byte 72, past the declared end of 60, so this proves that the
  // base fields are read whatever Size says.
  EXPECT_EQ(image.GetEmfHeader()->Device, (Size{1280, 1024}));
}

TEST(MetafileImageTest, EmfHeaderSizePastTheEndFails) {
  EmfHeaderFields fields;
  std::vector<std::uint8_t> bytes = BuildEmf(fields);
  bytes[7] = 0x7F;  // Size 0x7F00006C
  // The header reader is tried alone first, so that its own bounds check is covered as well as the
  // image's.
  ByteReader reader(bytes);
  EXPECT_THROW(EmfHeader::Read(reader), EndOfStreamException);
  // Whole images fail the same way, in the kind detector that looks past the header.
  MemoryStream stream(bytes);
  EXPECT_THROW(MetafileImage{stream}, EndOfStreamException);
}

// An empty stream is reported as not being a metafile, with the same exception as a foreign
// format, rather than as a stream that ended early.
TEST(MetafileImageTest, NotAMetafile) {
  MemoryStream empty(std::vector<std::uint8_t>{});
  EXPECT_THROW(MetafileImage{empty}, InvalidOperationException);
  MemoryStream png(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0});
  EXPECT_THROW(MetafileImage{png}, InvalidOperationException);
}

TEST(MetafileImageTest, EmfPlusKinds) {
  // The lowest flag bit of the EMF+ header record tells the kinds apart: 1 is a dual file, which
  // also holds plain EMF records, and 0 is EMF+ only.
  for (const std::uint16_t flags : {0, 1}) {
    EmfHeaderFields fields;
    auto header = BuildEmf(fields);
    // Drops the EMR_EOF that BuildEmf appends, so the comment record stands directly behind the
    // header at 108.
    header.resize(fields.size);
    testing::Bytes b;
    b.Raw(header);
    // EMR_COMMENT carrying an EMF+ header record.
    b.U32(70).U32(44).U32(32).U32(0x2B464D45).U16(0x4001).U16(flags).U32(28).U32(16);
    b.U32(0xDBC01002).U32(0).U32(96).U32(96);
    b.U32(14).U32(20).U32(0).U32(16).U32(20);
    MemoryStream stream(b.Data());
    const MetafileImage image(stream);
    EXPECT_EQ(image.Kind(), flags ? MetafileKind::EmfPlusDual : MetafileKind::EmfPlusOnly);
    EXPECT_EQ(image.RecordsOffset(), 108);
    // Both EMF+ kinds still use the page transform of plain EMF.
    EXPECT_NE(dynamic_cast<EmfPageTransform*>(image.CreatePageTransform().get()), nullptr);
  }
}

TEST(MetafileImageTest, ReaderStartsAtTheRecords) {
  MemoryStream stream(BuildPlaceableWmf({}));
  const MetafileImage image(stream);
  ByteReader reader = image.OpenReader();
  // A reader opened from the image begins at the records with no seek by the caller.
  EXPECT_EQ(reader.Position(), 40u);
  EXPECT_EQ(reader.U32LE(), 3u);  // META_EOF's size
}

TEST(MetafileImageTest, ImageInfoReportsTheHeaderBoundsAndResolution) {
  RegisterMetafileServices();
  MemoryStream placeable(BuildPlaceableWmf({{10, 20, 1010, 520}, 1440, false}));
  const imaging::ImageInfo info = imaging::ImageInfoReader::ReadImageInfo(placeable, 3);
  // Position and size are reported apart: the right edge of 1010 becomes a width of 1000.
  EXPECT_EQ(info.x, 10);
  EXPECT_EQ(info.y, 20);
  EXPECT_EQ(info.width, 1000);
  EXPECT_EQ(info.height, 500);
  EXPECT_EQ(info.dpiX, 1440);

  MemoryStream emf(ReadAllBytes(CorpusDir() / "gnuplot-plot.emf"));
  const imaging::ImageInfo emfInfo = imaging::ImageInfoReader::ReadImageInfo(emf, 2);
  EXPECT_EQ(emfInfo.width, 403);
  EXPECT_EQ(emfInfo.height, 305);
  // 400 pixels over 105 mm, about 96.76 dpi.
  EXPECT_NEAR(emfInfo.dpiX, 400.0 / 105 * 25.4, 1e-3);
}

}  // namespace
}  // namespace torvi::metafile
