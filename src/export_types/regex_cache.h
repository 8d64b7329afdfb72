#pragma once
// The process-wide cache of compiled patterns that the static regex forms share. Its key
// is the pattern, the culture name, the options and the time-out; a hit renews the
// entry's use stamp, and a full cache evicts the entry used longest ago (among 30 picked
// at random when it holds more than 30). One lock guards every path.

#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "export_types/regex.h"

namespace torvi::types {

class RegexCache {
 public:
  static constexpr std::int32_t kDefaultSize = 15;
  static RegexCache& Instance();

  // The cached regex of the key, or a new one compiled (and added unless the size is 0).
  // A pattern that fails to compile leaves the cache as it was.
  std::shared_ptr<Regex> GetOrAdd(const std::u16string& pattern, std::int32_t options, TimeSpan timeout);
  std::int32_t MaxSize() const;
  // Below 0 fails; 0 empties the cache; a smaller size keeps the oldest entries.
  void SetMaxSize(std::int32_t size);
  std::int32_t Count() const;

 private:
  struct Entry {
    std::u16string pattern;
    std::u16string culture;
    std::int32_t options;
    std::int64_t timeoutTicks;
    std::shared_ptr<Regex> regex;
    std::uint64_t stamp;
  };
  void EvictOne();  // the lock is held

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;  // in order of entry
  std::int32_t maxSize_ = kDefaultSize;
  std::uint64_t clock_ = 0;
  std::minstd_rand random_{0x5EED};
};

}  // namespace torvi::types
