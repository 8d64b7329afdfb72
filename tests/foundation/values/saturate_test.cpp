// Float-to-integer conversions that are defined for every input.
#include "foundation/values/saturate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/values/numeric.h"

namespace torvi {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

TEST(Saturate, NaNAndOutOfRangeValuesStickToBounds) {
  // A plain cast of NaN, or of a value whose whole part doesn't fit, is undefined in C++, so a
  // result is fixed here: 0 for NaN, the nearer bound for the rest.
  EXPECT_EQ(TruncateSaturated<std::int32_t>(std::nan("")), 0);
  EXPECT_EQ(TruncateSaturated<std::int32_t>(kInf), kMax32);
  EXPECT_EQ(TruncateSaturated<std::int32_t>(-kInf), kMin32);
  EXPECT_EQ(TruncateSaturated<std::int64_t>(1e30), kMax64);
  EXPECT_EQ(TruncateSaturated<std::int64_t>(-1e30), kMin64);
  EXPECT_EQ(TruncateSaturated<std::int64_t>(-1.9), -1);
  // Halves round away from zero; rounding half to even would give 312 and -312.
  EXPECT_EQ(RoundSaturated<std::int64_t>(312.5), 313);
  EXPECT_EQ(RoundSaturated<std::int64_t>(-312.5), -313);
  EXPECT_EQ(FloorSaturated<int>(-0.5), -1);
  EXPECT_EQ(CeilSaturated<int>(0.25), 1);
  EXPECT_EQ(FloorSaturated<int>(std::nan(""), -10, 10), 0);
  // NaN into a range without 0 takes the bound nearest 0.
  EXPECT_EQ(TruncateSaturated<std::int64_t>(std::nan(""), 1, 5), 1);
  EXPECT_EQ(CeilSaturated<int>(kInf, -10, 10), 10);
}

TEST(Saturate, TruncateIfInRangeRefusesWhatDoesNotFit) {
  struct Case {
    double value;
    std::optional<std::int32_t> expected;
  };
  // The fraction is dropped before the range is judged: 2147483647.9 still fits as 2147483647, and
  // -2147483648.9 fits as the minimum.
  const Case cases[] = {
      {2147483647.0, kMax32},       {2147483647.9, kMax32},  {2147483648.0, std::nullopt},
      {-2147483648.0, kMin32},      {-2147483648.9, kMin32}, {-2147483649.0, std::nullopt},
      {std::nan(""), std::nullopt}, {kInf, std::nullopt},    {-0.7, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TruncateIfInRange<std::int32_t>(c.value), c.expected) << c.value;
  // 2^63 is the first double past the int64 maximum.
  EXPECT_EQ(TruncateIfInRange<std::int64_t>(9223372036854775808.0), std::nullopt);
  // The range isn't symmetric: -2^63 is itself an int64. The largest int64 rounds up to 2^63 as a
  // double, so an upper check with <= against that converted bound would let 2^63 through.
  EXPECT_EQ(TruncateIfInRange<std::int64_t>(-9223372036854775808.0), kMin64);
  // The int32 conversion of the value types keeps its sentinel for what doesn't fit.
  EXPECT_EQ(IntegralToInt32(3e9), kMin32);
  EXPECT_EQ(IntegralToInt32(-7), -7);
}

TEST(Saturate, IntegersClampAcrossWidthAndSign) {
  // Clamping goes by value, not by bits: a cast would turn 0xFFFFFFFF into -1, and -1 into 255 for
  // the byte below.
  EXPECT_EQ(ClampTo<std::int32_t>(std::uint32_t{0xFFFFFFFFu}), kMax32);
  EXPECT_EQ(ClampTo<std::int32_t>(std::int64_t{-5'000'000'000}), kMin32);
  EXPECT_EQ(ClampTo<std::uint8_t>(-1), 0);
  EXPECT_EQ(ClampTo<std::uint8_t>(300), 255);
  EXPECT_EQ(ClampTo<std::int16_t>(std::int64_t{-12}), -12);
}

}  // namespace
}  // namespace torvi
