// The OCR result classes read by member name, as a wrapper without typed getters would.
#include <gtest/gtest.h>

#include <string>

#include "export/helper.h"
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

}  // namespace
}  // namespace torvi::exports
