// The recognizer's small services: scrambled names, Base64 texts, paths, work files,
// the log file and embedded resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/util/platform_info.h"
#include "ocr/support/ocr_exception.h"
#include "ocr/support/ocr_support.h"
#include "platform/engine/contract/engine_contract.h"
#include "test_support.h"

namespace torvi::ocr {
namespace {

using testing::KindChainOf;
using testing::ModelFolder;
using testing::N;
using testing::ReadFile;
using testing::U;

// Runs the test body in a fresh current directory and goes back afterwards.
class InTempDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Root());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  ModelFolder folder_;

 private:
  std::filesystem::path previous_;
};

TEST(OcrSupport, ScrambleKeepsTheLengthAndUndoesItself) {
  for (const std::u16string name : {u"", u"a", u"3f2504e0-4f89-41d3-9a0c-0305e82c3301.png", u"\u65E5\u672C"}) {
    const std::u16string scrambled = OcrSupport::ScrambleFileName(name);
    EXPECT_EQ(scrambled.size(), name.size());
    EXPECT_EQ(OcrSupport::ScrambleFileName(scrambled), name);
    if (name.size() > 4) {
      EXPECT_NE(scrambled, name);
    }
  }
  EXPECT_EQ(OcrSupport::ScrambleFileName(u"00000"),
            std::u16string({static_cast<char16_t>(u'0' ^ 0x13), static_cast<char16_t>(u'0' ^ 0x05),
                            static_cast<char16_t>(u'0' ^ 0x0A), static_cast<char16_t>(u'0' ^ 0x17),
                            static_cast<char16_t>(u'0' ^ 0x02)}));
}

TEST(OcrSupport, DecodeBase64TextReadsUtf8AndRefusesBadBase64) {
  struct Row {
    const char* base64;
    const char* expected;  // UTF-8, or "!" + kind
  };
  const std::vector<Row> rows{
      {"", ""},
      {"aGVsbG8=", "hello"},
      {"aGVsbG8h", "hello!"},
      {"aGVs bG8\r\n=", "hello"},
      {"0J/RgNC40LLQtdGC", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},  // Привет
      {"5pel5pys6Kqe", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},                  // 日本語
      {"/w==", "\xEF\xBF\xBD"},                                                  // a lone 0xFF byte is not UTF-8
      {"aGVsbG8", "!torvi.FormatException"},
      {"aGVsbG===", "!torvi.FormatException"},
      {"aG=sbG8=", "!torvi.FormatException"},
      {"a===", "!torvi.FormatException"},
      {"====", "!torvi.FormatException"},
      {"aGVs@G8=", "!torvi.FormatException"},
      {"aGVsbG8=aGVs", "!torvi.FormatException"},
  };
  for (const Row& row : rows) {
    std::string decoded;
    const std::string error = KindChainOf([&] { decoded = N(OcrSupport::DecodeBase64Text(U(row.base64))); });
    EXPECT_EQ(error.empty() ? decoded : "!" + error, row.expected) << row.base64;
  }
}

TEST_F(InTempDirectory, GetFullPathJoinsTheCurrentDirectoryAndResolvesDots) {
  const std::string here = std::filesystem::current_path().string();
  EXPECT_EQ(N(OcrSupport::GetFullPath(u"x")), here + "/x");
  EXPECT_EQ(N(OcrSupport::GetFullPath(u"")), here);
  EXPECT_EQ(N(OcrSupport::GetFullPath(u"a/./b/../c")), here + "/a/c");
  EXPECT_EQ(N(OcrSupport::GetFullPath(u"/r/./s/../t")), "/r/t");
}

TEST_F(InTempDirectory, WorkFilesAreNewGuidNamesBareOrInTheWorkFolder) {
  const std::u16string first = OcrSupport::GetWorkFilePath(false);
  const std::u16string second = OcrSupport::GetWorkFilePath(false);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.size(), contract::kWorkFileNameLength);
  EXPECT_EQ(first.find(u'/'), std::u16string::npos);
  EXPECT_TRUE(N(first).ends_with(".png"));
  EXPECT_EQ(first[8], u'-');
  EXPECT_EQ(first[14], u'4');  // a random GUID

  const std::filesystem::path inFolder = std::filesystem::path(N(OcrSupport::GetWorkFilePath(true)));
  EXPECT_EQ(inFolder.parent_path(), std::filesystem::path(contract::kWorkFolder));
  EXPECT_TRUE(std::filesystem::is_directory(contract::kWorkFolder));
}

TEST_F(InTempDirectory, LogLinesAreAppendedAsUtf8Lines) {
  OcrSupport::WriteLogLine(u"first");
  OcrSupport::WriteLogLineIf(u"skipped", false);
  OcrSupport::WriteLogLineIf(u"\u65E5\u672C", true);
  const std::string end(PlatformInfo::kLineEnd);
  EXPECT_EQ(ReadFile(std::string(contract::kLogFileName)), "first" + end + "\xE6\x97\xA5\xE6\x9C\xAC" + end);
}

TEST_F(InTempDirectory, AnUnwritableLogIsAnIOException) {
  std::filesystem::create_directory(contract::kLogFileName);  // a folder where the file should be
  EXPECT_EQ(KindChainOf([] { OcrSupport::WriteLogLine(u"x"); }), "torvi.IOException");
}

TEST(OcrSupport, AMissingResourceIsFileNotFoundNamingIt) {
  try {
    OcrSupport::ReadResourceText(u"no.such.resource");
    FAIL() << "no error";
  } catch (const FileNotFoundException& e) {
    EXPECT_NE(e.Message().find("no.such.resource"), std::string::npos);
    EXPECT_EQ(e.FileName(), "no.such.resource");
  }
}

TEST(OcrException, CarriesTheGenericCodeAndItsInnerError) {
  const OcrException plain("outer");
  EXPECT_EQ(plain.ErrorCode(), 0x80131500u);
  EXPECT_EQ(plain.FullText(), "torvi.OcrException: outer");
  const OcrException wrapped("outer", std::make_exception_ptr(FormatException("inner")));
  EXPECT_EQ(wrapped.FullText(), "torvi.OcrException: outer ---> torvi.FormatException: inner");
}

}  // namespace
}  // namespace torvi::ocr
