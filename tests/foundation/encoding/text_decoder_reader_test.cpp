#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_stream.h"
#include "foundation/encoding/text_decoder_reader.h"
#include "foundation/io/stream.h"

namespace torvi {
namespace {

// A stream that hands out at most a few bytes per read, as pipes and sockets do.
class TricklingStream final : public testing::ByteStream {
 public:
  TricklingStream(std::vector<std::uint8_t> bytes, std::size_t perRead)
      : ByteStream(std::move(bytes)), perRead_(perRead) {}
  std::size_t Read(std::span<std::uint8_t> buffer) override {
    return ByteStream::Read(buffer.first(std::min(buffer.size(), perRead_)));
  }

 private:
  std::size_t perRead_;
};

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

TEST(TextDecoderReaderTest, PreambleCases) {
  struct Row {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::int32_t codePage;
    std::int32_t index;
    std::u16string head;
  };
  const std::vector<Row> rows = {
      {"UTF-8 mark skipped", Bytes({0xEF, 0xBB, 0xBF, 0x41, 0x42}), 65001, 6, u"AB"},
      // Shorter than five bytes: nothing is detected, the mark is decoded too.
      {"short stream keeps its mark", Bytes({0xEF, 0xBB, 0xBF, 0x41}), 65001, 0, u"\uFEFFA"},
      {"UTF-32 LE before UTF-16 LE", Bytes({0xFF, 0xFE, 0, 0, 0x41, 0, 0, 0}), 12000, 4, u"A"},
      {"UTF-16 LE", Bytes({0xFF, 0xFE, 0x41, 0, 0x42, 0}), 1200, 2, u"AB"},
      {"UTF-16 BE", Bytes({0xFE, 0xFF, 0, 0x41, 0, 0x42}), 1201, 1, u"AB"},
      {"UTF-32 BE", Bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 0x41}), 12001, 3, u"A"},
      {"no mark", Bytes({0x61, 0x62, 0x63, 0x64, 0x65}), 65001, 0, u"abcde"},
      {"empty stream", {}, 65001, 0, u""},
      {"one byte", Bytes({0x7A}), 65001, 0, u"z"},
  };
  for (const Row& row : rows) {
    for (std::size_t perRead : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
      TricklingStream stream(row.bytes, perRead);
      TextDecoderReader reader(stream, Encodings::GetEncoding(row.codePage));
      EXPECT_EQ(reader.MatchedPreambleIndex(), row.index) << row.name << " per read " << perRead;
      EXPECT_EQ(reader.HeadText(), row.head) << row.name << " per read " << perRead;
      EXPECT_EQ(reader.BytesRead(), static_cast<std::int32_t>(row.bytes.size())) << row.name;
    }
  }
}

TEST(TextDecoderReaderTest, DetectsTheEncodingWhenNoneIsGiven) {
  // UTF-16 LE text with its mark: the detector reports it and the mark is skipped.
  std::vector<std::uint8_t> utf16 = {0xFF, 0xFE};
  for (char16_t c : std::u16string(u"<svg width=\"10\"> text </svg>")) {
    utf16.push_back(static_cast<std::uint8_t>(c));
    utf16.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  MemoryStream stream(utf16);
  stream.SetPosition(2);  // detection reads from 0 and puts the position back
  TextDecoderReader fromStart(stream, nullptr);
  EXPECT_EQ(fromStart.GetEncoding()->CodePage(), 1200);
  EXPECT_EQ(stream.Position(), 2 + static_cast<std::int64_t>(utf16.size()) - 2);
  EXPECT_TRUE(fromStart.ContainsInHead(u"</svg>"));
  // UTF-8 text without a mark.
  const std::string utf8 = reinterpret_cast<const char*>(
      u8"plain caf\u00E9 text, plain caf\u00E9 text, encore caf\u00E9 cr\u00E8me br\u00FBl\u00E9e");
  MemoryStream plain(std::vector<std::uint8_t>(utf8.begin(), utf8.end()));
  TextDecoderReader detected(plain, nullptr);
  EXPECT_TRUE(detected.ContainsInHead(u"caf\u00E9"));
}

TEST(TextDecoderReaderTest, HeadWindowResetAndExtend) {
  // 600 ASCII bytes with a marker at 550: beyond the first 512-byte buffer.
  std::string text(600, 'x');
  text.replace(550, 6, "MARKER");
  MemoryStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
  TextDecoderReader reader(stream, Encodings::Utf8());
  EXPECT_EQ(reader.HeadText().size(), 512u);
  EXPECT_FALSE(reader.ContainsInHead(u"MARKER"));
  reader.Reset();  // the same bytes again
  EXPECT_EQ(reader.HeadText().size(), 512u);
  EXPECT_EQ(stream.Position(), 0);
  reader.ResetAndExtend();
  EXPECT_EQ(reader.HeadText().size(), 600u);
  EXPECT_TRUE(reader.ContainsInHead(u"MARKER"));
  reader.ResetAndExtend();  // the stream ended inside the buffer: nothing more to read
  EXPECT_EQ(reader.BytesRead(), 600);

  // A marker that starts after character 1024 is never found, however much is read.
  std::string longText(4000, 'y');
  longText.replace(1020, 6, "MARKER");  // straddles the window end
  longText.replace(1500, 6, "MARKER");
  MemoryStream longStream(std::vector<std::uint8_t>(longText.begin(), longText.end()));
  TextDecoderReader longReader(longStream, Encodings::Utf8());
  longReader.ResetAndExtend();
  longReader.ResetAndExtend();
  EXPECT_GE(longReader.HeadText().size(), 1506u);
  EXPECT_FALSE(longReader.ContainsInHead(u"MARKER"));
  EXPECT_TRUE(longReader.ContainsInHead(u"yyy"));
}

}  // namespace
}  // namespace torvi
