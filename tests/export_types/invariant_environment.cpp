// The value tests run under the invariant culture whatever LANG says, so their expected
// texts hold on every machine; a test that wants another culture sets it itself.
#include <gtest/gtest.h>

#include "foundation/values/culture_info.h"

namespace {

class InvariantCultureEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { torvi::CultureInfo::SetCurrent(torvi::CultureInfo::Invariant()); }
};

[[maybe_unused]] ::testing::Environment* const kInvariantCulture =
    ::testing::AddGlobalTestEnvironment(new InvariantCultureEnvironment);

}  // namespace
