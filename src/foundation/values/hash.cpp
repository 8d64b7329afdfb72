/*
 * Turns a list of 32-bit words into one hash. CombineHash folds whole groups of four words into
 * four lanes through Round, merges the lanes, adds the byte length, mixes leftover words in
 * through QueueRound and ends with Avalanche. HashWord prepares floats as such words. All calls
 * share the value from Seed.
 */
#include "foundation/values/hash.h"

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace torvi {
namespace {

constexpr std::uint32_t kPrime1 = 2654435761u;
constexpr std::uint32_t kPrime2 = 2246822519u;
constexpr std::uint32_t kPrime3 = 3266489917u;
constexpr std::uint32_t kPrime4 = 668265263u;
constexpr std::uint32_t kPrime5 = 374761393u;

std::uint32_t Seed() {
  // A function-local static is initialised once, even when threads race here, so the seed stays
  // the same for the whole process.
  static const std::uint32_t seed = [] {
    std::random_device device;
    return static_cast<std::uint32_t>(device());
  }();
  return seed;
}

std::uint32_t Round(std::uint32_t lane, std::uint32_t input) { return std::rotl(lane + input * kPrime2, 13) * kPrime1; }
std::uint32_t QueueRound(std::uint32_t hash, std::uint32_t input) {
  return std::rotl(hash + input * kPrime3, 17) * kPrime4;
}
std::uint32_t Avalanche(std::uint32_t hash) {
  hash ^= hash >> 15;
  hash *= kPrime2;
  hash ^= hash >> 13;
  hash *= kPrime3;
  hash ^= hash >> 16;
  return hash;
}

}  // namespace

std::int32_t CombineHash(std::initializer_list<std::uint32_t> words) {
  const std::uint32_t seed = Seed();
  const std::uint32_t* next = words.begin();
  std::uint32_t hash = seed + kPrime5;
  if (words.size() >= 4) {
    std::uint32_t lanes[4] = {seed + kPrime1 + kPrime2, seed + kPrime2, seed, seed - kPrime1};
    // Six words mean one pass here; the tail loop below then takes the other two.
    for (; words.end() - next >= 4; next += 4) {
      for (int i = 0; i < 4; ++i) lanes[i] = Round(lanes[i], next[i]);
    }
    hash = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) + std::rotl(lanes[3], 18);
  }
  hash += static_cast<std::uint32_t>(words.size() * 4);
  for (; next != words.end(); ++next) hash = QueueRound(hash, *next);
  return static_cast<std::int32_t>(Avalanche(hash));
}

std::uint32_t HashWord(float value) {
  if (value == 0.0f) return 0;
  if (std::isnan(value)) return std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity());
  return std::bit_cast<std::uint32_t>(value);
}

}  // namespace torvi
