/*
 * Finds a value in an ascending range by halving it, and compares byte arrays that may be absent.
 * Both public searches share one template, which checks the range before reading an element.
 */
#include "foundation/util/binary_search.h"

#include "foundation/arg_checks.h"
#include "foundation/errors.h"

namespace torvi {

namespace detail {
template <class T>
std::int32_t BinarySearch(std::span<const T> items, std::int32_t lo, std::int32_t count, T value) {
  ArgChecks::ThrowIfNegative(lo, "lo");
  ArgChecks::ThrowIfNegative(count, "count");
  // Added in 64 bits, so two large values cannot wrap round and slip past the check.
  if (static_cast<std::uint64_t>(lo) + static_cast<std::uint64_t>(count) > items.size()) {
    throw ArgumentException("The range lies beyond the end of the array.", "count");
  }
  // A count of 0 puts hi below lo, so the loop is skipped and ~lo comes back.
  std::int32_t hi = lo + count - 1;
  while (lo <= hi) {
    const std::int32_t mid = static_cast<std::int32_t>((std::int64_t{lo} + hi) >> 1);
    const T item = items[static_cast<std::size_t>(mid)];
    if (item == value) return mid;
    if (item < value) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // The complement of the insertion point, negative for a miss: 6 in {2, 5, 9} belongs at index 2
  // and gives -3.
  return ~lo;
}
}  // namespace detail

std::int32_t IntArrays::BinarySearch(std::span<const std::int32_t> items, std::int32_t lo, std::int32_t count,
                                     std::int32_t value) {
  return detail::BinarySearch(items, lo, count, value);
}

std::int32_t ByteArrays::BinarySearch(std::span<const std::uint8_t> items, std::int32_t lo, std::int32_t count,
                                      std::uint8_t value) {
  return detail::BinarySearch(items, lo, count, value);
}

bool ByteArrays::Equal(const std::vector<std::uint8_t>* a, const std::vector<std::uint8_t>* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return *a == *b;
}

}  // namespace torvi
