// The OCR result classes read by member name, as a wrapper without typed getters would.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>

#include "export/helper.h"
#include "export/latebound/member_directory.h"
#include "export/streams/nl_stream.h"
#include "ocr/api/ocr_scanner.h"
#include "ocr/layout/visual_text_aligner.h"
#include "ocr/recognizer/recognizer.h"
#include "ocr/results/ocr_text.h"
#include "torvi/torvi.h"

namespace torvi::exports {
namespace {

class OcrMembersTest : public ::testing::Test {
 protected:
  void TearDown() override { Torvi_FreeAllAllocated(); }
};

TEST_F(OcrMembersTest, BlocksAndTextReadByName) {
  // One region "Hello" (Base64 SGVsbG8=) with a sub-region "Hi" (SGk=).
  const std::u16string answer =
      u"{\"regions\":[{\"text\":\"SGVsbG8=\",\"points\":\"[[10,20],[110,20],[110,50],[10,50]]\",\"score\":0.5,"
      u"\"lines\":[{\"text\":\"SGk=\",\"points\":\"10,20,30,30\",\"score\":0.25}]}]}";
  ocr::RawOcrResult raw = ocr::Recognizer::ReadAnswer(answer);
  auto text = std::make_shared<ocr::OcrText>(&raw);
  const Handle textHandle = Helper<ocr::OcrText>::ObjectToPtr(text);
  ASSERT_TRUE(text->GetBlocks().has_value());
  const Handle block = Helper<ocr::IOCRTextBlock>::ObjectToPtr(text->GetBlocks()->at(0));

  EXPECT_STREQ(Torvi_GetStringValue(block, L"Text", nullptr), "Hello");
  EXPECT_EQ(Torvi_GetIntValue(block, L"Level", nullptr), 0);
  EXPECT_EQ(Torvi_GetBoolValue(block, L"IsTruncated", nullptr), 0);
  const TorviHandle box = Torvi_GetIntPtr(block, L"Box", nullptr);
  EXPECT_EQ(Torvi_GetIntValue(box, L"X", nullptr), 10);
  EXPECT_EQ(Torvi_GetIntValue(box, L"Width", nullptr), 100);
  EXPECT_EQ(Torvi_GetIntValue(box, L"Height", nullptr), 30);
  EXPECT_STREQ(Torvi_GetStringValue(textHandle, L"ToString", nullptr), "Hello");

  // Unknown names and read-only properties give the empty result, never a crash.
  EXPECT_EQ(Torvi_GetStringValue(block, L"NoSuchMember", nullptr), nullptr);
  Torvi_SetIntValue(block, L"Level", nullptr, 7);
  EXPECT_EQ(Torvi_GetIntValue(block, L"Level", nullptr), 0);
}

// The lists of blocks are members too: the page's blocks, a block's own blocks and the
// aligner's visual lines are each one list value behind a handle.
TEST_F(OcrMembersTest, BlockListsAndConfigurationAreReachableByName) {
  // A line "Hello" whose group holds one word "Hi" (Base64 SGk=).
  const std::u16string answer =
      u"{\"regions\":[{\"text\":\"SGVsbG8=\",\"points\":\"[[10,20],[110,20],[110,50],[10,50]]\",\"score\":0.5,"
      u"\"group\":{\"kind\":\"k\",\"label\":\"l\",\"value\":1,"
      u"\"lines\":[{\"text\":\"SGk=\",\"points\":\"10,20,30,30\",\"score\":0.25}]}}]}";
  ocr::RawOcrResult raw = ocr::Recognizer::ReadAnswer(answer);
  auto text = std::make_shared<ocr::OcrText>(&raw);
  const Handle textHandle = Helper<ocr::OcrText>::ObjectToPtr(text);
  using BlockList = ocr::IOCRTextBlock::BlockList;

  const TorviHandle blocks = Torvi_GetIntPtr(textHandle, L"Blocks", nullptr);
  ASSERT_NE(blocks, 0u);
  const BlockList pageBlocks = Helper<BlockList>::PtrToObject(blocks);
  ASSERT_EQ(pageBlocks.size(), 1u);
  EXPECT_EQ(pageBlocks[0]->GetText(), u"Hello");

  const Handle block = Helper<ocr::IOCRTextBlock>::ObjectToPtr(pageBlocks[0]);
  const BlockList words = Helper<BlockList>::PtrToObject(Torvi_GetIntPtr(block, L"TextBlock", nullptr));
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0]->GetText(), u"Hi");

  const Handle aligner = Helper<ocr::VisualTextAligner>::ObjectToPtr(std::make_shared<ocr::VisualTextAligner>(*text));
  EXPECT_FALSE(Helper<BlockList>::PtrToObject(Torvi_GetIntPtr(aligner, L"Blocks", nullptr)).empty());

  const latebound::TypeEntry* scanner = latebound::MemberDirectory::Instance().Find(typeid(ocr::OcrScanner));
  ASSERT_NE(scanner, nullptr);
  EXPECT_TRUE(std::any_of(scanner->members.begin(), scanner->members.end(),
                          [](const latebound::Member& m) { return m.name == u"ConfigureDependencies"; }));
}

// An enumeration value read by name comes back as a handle whose value also counts as
// its underlying integer.
TEST_F(OcrMembersTest, EnumerationBehindAHandleReadsAsItsInteger) {
  const Handle canceled = Helper<Task>::ObjectToPtr(std::make_shared<Task>(Task::Status::Canceled));
  const TorviHandle status = Torvi_GetIntPtr(canceled, L"Status", nullptr);
  ASSERT_NE(status, 0u);
  EXPECT_EQ(Helper<std::int32_t>::PtrToObject(status), 1);
  EXPECT_EQ(Helper<Task::Status>::PtrToObject(status), Task::Status::Canceled);
  EXPECT_EQ(Torvi_GetIntValue(canceled, L"Status", nullptr), 1);
  // Only the underlying type itself: the value is no 64-bit integer.
  EXPECT_THROW(Helper<std::int64_t>::PtrToObject(status), InvalidCastException);
}

}  // namespace
}  // namespace torvi::exports
