/*
 * Builds WMF files whose escape records carry an EMF in pieces and checks that the extractor
 * returns either the joined bytes or nothing. Chunk holds the header values and AddChunk writes
 * them unchecked, so a test can make them disagree with the data. Extract then runs the extractor
 * over the finished bytes. Corpus files and their prefixes put the same path through real and
 * cut-off input.
 */
#include "metafile/wmf/embedded_emf_extractor.h"
#include "metafile/image/metafile_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/io/stream.h"
#include "metafile_builder.h"

namespace torvi::metafile {
namespace {

using testing::Bytes;
using testing::WmfBuilder;

struct Chunk {
  // Number of chunks the whole EMF is split into, repeated in each chunk; not an index.
  std::int32_t recordCount;
  std::int32_t size;  // CurrentRecordSize as written
  // Bytes still to come after this chunk: for 128 bytes split 100 + 28 it is 28, then 0.
  std::int32_t remaining;
  std::int32_t total;
  std::vector<std::uint8_t> data;
  std::int32_t identifier = EmbeddedEmfExtractor::kCommentIdentifier;
  // The last two fields have defaults so that only the cases with a foreign comment or escape need
  // to set them.
  std::uint16_t escape = 0x000F;
};

// One MFCOMMENT escape record carrying a chunk.
void AddChunk(WmfBuilder& w, const Chunk& c) {
  Bytes p;
  // The byte count covers the 34 bytes of fields from the identifier to the total (18 + 16) plus
  // the data. It follows the real data length, while c.size is written as given, so a chunk can
  // claim 120 bytes and hold 100.
  p.U16(c.escape).U16(static_cast<std::uint16_t>(34 + c.data.size()));
  p.I32(c.identifier).I32(1).I32(0x00010000).U16(0).I32(0);
  p.I32(c.recordCount).I32(c.size).I32(c.remaining).I32(c.total);
  p.Raw(c.data);
  w.Record(0x0626, p);
}

// Opening the image can throw when the headers are cut; hadError is then left as the caller set
// it.
std::optional<std::vector<std::uint8_t>> Extract(const std::vector<std::uint8_t>& wmf, bool* hadError = nullptr) {
  MemoryStream stream(wmf);
  const MetafileImage image(stream);
  RenderOptions options(nullptr);
  auto result = EmbeddedEmfExtractor::Extract(image, options);
  if (hadError != nullptr) *hadError = options.HadError;
  return result;
}

// An EMF built byte by byte, split into chunks of the given sizes.
TEST(EmbeddedEmfExtractorTest, ChunksJoinIntoTheEmf) {
  const std::vector<std::uint8_t> emf = testing::BuildEmf({});
  // The chunk headers below hard-code 100, 28 and 128, so they fit only an EMF of this size.
  ASSERT_EQ(emf.size(), 128u);
  const std::vector<std::uint8_t> first(emf.begin(), emf.begin() + 100);
  const std::vector<std::uint8_t> second(emf.begin() + 100, emf.end());
  for (bool placeable : {false, true}) {
    WmfBuilder w;
    AddChunk(w, {2, 100, 28, 128, first});
    AddChunk(w, {2, 28, 0, 128, second});
    // The scan stops after the last chunk, whatever follows.
    AddChunk(w, {2, 4, 0, 128, {1, 2, 3, 4}});
    w.Record(0x041B, Bytes().I16s({10, 10, 0, 0}));
    const auto bytes = Extract(placeable ? w.Placeable() : w.Standard());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, emf);
    MemoryStream inner(*bytes);
    EXPECT_EQ(MetafileImage(inner).Kind(), MetafileKind::Emf);
  }
}

TEST(EmbeddedEmfExtractorTest, IncompleteOrForeignChunksGiveNone) {
  const std::vector<std::uint8_t> hundred(100, 0xAB);
  const std::vector<std::uint8_t> fifty(50, 0xCD);
  struct Case {
    const char* name;
    std::vector<Chunk> chunks;
    // Puts another record ahead of the chunks, whose own numbers are consistent in that case.
    bool leadingWindowOrg = false;
  };
  const std::vector<Case> cases = {
      {"more records announced than come", {{3, 100, 50, 150, hundred}, {3, 50, 0, 150, fifty}}},
      {"another comment first", {{2, 100, 50, 150, hundred, 0x12345678}, {2, 50, 0, 150, fifty}}},
      {"a printer escape first", {{2, 100, 50, 150, hundred, EmbeddedEmfExtractor::kCommentIdentifier, 0x0001}}},
      {"a chunk longer than the total", {{1, 100, 0, 50, hundred}}},
      {"a negative chunk size", {{1, -4, 0, 100, hundred}}},
      {"a total beyond the stream", {{1, 100, 0, 0x7FFFFFF0, hundred}}},
      {"a chunk declared beyond its record", {{1, 120, 0, 120, hundred}}},
      {"a later total below what is joined", {{2, 100, 50, 150, hundred}, {2, 50, 0, 60, fifty}}},
      {"not the first record", {{1, 100, 0, 100, hundred}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WmfBuilder w;
    if (c.leadingWindowOrg) w.Record(0x020B, Bytes().I16(0).I16(0));
    for (const Chunk& chunk : c.chunks) AddChunk(w, chunk);
    EXPECT_FALSE(Extract(w.Standard()).has_value());
  }
  // Two whole chunks with the right count do give the 150 bytes.
  WmfBuilder w;
  // The control for the cases above: 100 + 50 = 150. The filler bytes are no EMF, so the join must
  // succeed on the chunk headers alone.
  AddChunk(w, {2, 100, 50, 150, hundred});
  AddChunk(w, {2, 50, 0, 150, fifty});
  const auto bytes = Extract(w.Standard());
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 150u);
}

// The LibreOffice files carry their EMF: the same bytes as the corpus EMF export.
TEST(EmbeddedEmfExtractorTest, CorpusWmfsCarryTheirEmf) {
  const auto emf = ReadAllBytes(testing::CorpusDir() / "libreoffice-drawing.emf");
  for (const char* name : {"libreoffice-drawing.wmf", "libreoffice-drawing-standard.wmf"}) {
    SCOPED_TRACE(name);
    // Starts as true so that the check below passes only if Extract has cleared it.
    bool hadError = true;
    const auto bytes = Extract(ReadAllBytes(testing::CorpusDir() / name), &hadError);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, emf);
    EXPECT_FALSE(hadError);
  }
  const auto text = Extract(ReadAllBytes(testing::CorpusDir() / "libreoffice-text.wmf"));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->size(), 2068u);
  EXPECT_FALSE(Extract(ReadAllBytes(testing::CorpusDir() / "inkscape-drawing.wmf")).has_value());
}

// Every prefix of a file with an embedded EMF extracts the whole EMF or nothing.
TEST(EmbeddedEmfExtractorTest, PrefixesGiveTheWholeEmfOrNone) {
  const auto wmf = ReadAllBytes(testing::CorpusDir() / "libreoffice-text.wmf");
  for (const std::size_t n : testing::PrefixLengths(wmf.size(), 40)) {
    try {
      const auto bytes = Extract(std::vector<std::uint8_t>(wmf.begin(), wmf.begin() + static_cast<std::ptrdiff_t>(n)));
      // No result is a valid outcome for a cut file; a result of any size but the full 2068 bytes
      // is not.
      if (bytes) {
        EXPECT_EQ(bytes->size(), 2068u) << n;
      }
    } catch (const Exception&) {
      // The headers themselves are cut.
    }
  }
}

}  // namespace
}  // namespace torvi::metafile
