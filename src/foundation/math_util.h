#pragma once
// Angle normalisation, the prime sizes of the hash maps and integer helpers.

#include <cstdint>

namespace torvi {

class MathUtil {
 public:
  // Into [0, 360]: the remainder by 360 keeps the sign, then negatives get + 360, so
  // 360 stays 360 and -360 and 720 become 0.
  static double NormalizeAngleDegrees(double degrees);
  // Trial division by odd numbers; 2 is the only even prime and 1 counts as prime.
  static bool CheckPrime(std::int32_t value);
  // The first table prime >= n, then the first odd prime found by trial division.
  static std::int32_t GetPrime(std::int32_t n);
  // a / b rounded away from zero when there is a remainder.
  static std::int32_t CeilDiv(std::int32_t a, std::int32_t b);
};

}  // namespace torvi
