/*
 * Stateless numeric helpers: angles are folded by remainder, primes come from a table first and
 * trial division after it, and integer division rounds by its remainder.
 */
#include "foundation/math_util.h"

#include <array>
#include <cmath>

#include "foundation/arg_checks.h"
#include "foundation/errors.h"

namespace torvi {

namespace {
// Must stay in ascending order, because GetPrime returns the first entry that reaches n.
constexpr std::array<std::int32_t, 72> kPrimes = {
    3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
}  // namespace

double MathUtil::NormalizeAngleDegrees(double degrees) {
  // fmod keeps the sign: -730 becomes -10 here and 350 below.
  if (std::fabs(degrees) > 360.0) degrees = std::fmod(degrees, 360.0);
  if (degrees < 0) degrees += 360.0;
  return degrees;
}

bool MathUtil::CheckPrime(std::int32_t value) {
  if ((value & 1) == 0) return value == 2;
  // The smallest odd composite is 9, so 3, 5 and 7 need no trial.
  if (value < 9) return true;
  const auto limit = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
  for (std::int64_t divisor = 3; divisor <= limit; divisor += 2) {
    if (value % divisor == 0) return false;
  }
  return true;
}

std::int32_t MathUtil::GetPrime(std::int32_t n) {
  ArgChecks::ThrowIfNegative(n, "n");
  for (std::int32_t prime : kPrimes) {
    if (prime >= n) return prime;
  }
  // n | 1 starts at an odd number, and the 64-bit counter can't overflow near the top of the
  // range. Past the table, 7199370 starts at 7199371.
  for (std::int64_t i = n | 1; i < 2147483647; i += 2) {
    if (CheckPrime(static_cast<std::int32_t>(i))) return static_cast<std::int32_t>(i);
  }
  return n;
}

std::int32_t MathUtil::CeilDiv(std::int32_t a, std::int32_t b) {
  // Both checks must precede the division, whose result would be undefined in these cases.
  if (b == 0) throw ArgumentOutOfRangeException("Division by zero.", "b");
  // INT32_MIN / -1 does not fit; it is the one quotient that overflows.
  if (b == -1 && a == INT32_MIN) throw OverflowException("Arithmetic operation resulted in an overflow.");
  return a / b + (a % b != 0 ? 1 : 0);
}

}  // namespace torvi
