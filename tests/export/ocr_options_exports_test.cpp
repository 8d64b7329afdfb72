// The options exports a caller sets before configuring a scanner.
#include <gtest/gtest.h>

#include <string>

#include "torvi/torvi.h"

namespace {

class OcrOptionsExportsTest : public ::testing::Test {
 protected:
  void TearDown() override { Torvi_FreeAllAllocated(); }
  char* error_ = nullptr;
};

TEST_F(OcrOptionsExportsTest, ModelPathIsSetAndReadBackAsGiven) {
  TorviHandle options = ConfigureOptions_CreateML(L"/first/models", L"english", &error_);
  ASSERT_NE(options, 0u);
  EXPECT_STREQ(ConfigureOptions_get_ModelPath(options, &error_), "/first/models");
  ConfigureOptions_set_ModelPath(options, L"/other/models/\u00E9t\u00E9", &error_);
  EXPECT_STREQ(ConfigureOptions_get_ModelPath(options, &error_), "/other/models/\xC3\xA9t\xC3\xA9");
  // The language is left as it was.
  EXPECT_STREQ(ConfigureOptions_get_Language(options, &error_), "english");
  EXPECT_EQ(error_, nullptr);

  // No options object: the setter fails in the slot and nothing else changes.
  ConfigureOptions_set_ModelPath(0, L"/x", &error_);
  EXPECT_NE(error_, nullptr);
}

}  // namespace
