/*
 * Serves a compiled regex from a linear search of the entries, and on a miss compiles one between
 * two separately locked searches. Each hit or insertion takes the next value of one counter, so
 * comparing stamps gives the order of last use. Eviction goes by stamp, while shrinking goes by
 * position in the vector.
 */
#include "export_types/regex_cache.h"

#include <algorithm>

namespace torvi::types {

namespace {
constexpr std::size_t kSampled = 30;

}  // namespace

RegexCache& RegexCache::Instance() {
  static RegexCache cache;
  return cache;
}

std::shared_ptr<Regex> RegexCache::GetOrAdd(const std::u16string& pattern, std::int32_t options, TimeSpan timeout) {
  const std::u16string culture = RegexCultureName(options);
  auto matches = [&](const Entry& entry) {
    return entry.options == options && entry.timeoutTicks == timeout.ticks && entry.pattern == pattern &&
           entry.culture == culture;
  };
  {
    std::lock_guard lock(mutex_);
    for (Entry& entry : entries_) {
      if (matches(entry)) {
        entry.stamp = ++clock_;
        return entry.regex;
      }
    }
  }
  // Compiling runs outside the lock; a failure throws before anything is added.
  std::shared_ptr<Regex> compiled = Regex::Create(pattern, options, timeout);
  std::lock_guard lock(mutex_);
  // Must precede the eviction loop: at size 0 its condition holds even for an empty vector, so it
  // would never end.
  if (maxSize_ == 0) return compiled;
  for (Entry& entry : entries_) {
    if (matches(entry)) {  // added meanwhile by another thread
      entry.stamp = ++clock_;
      return entry.regex;
    }
  }
  while (static_cast<std::int64_t>(entries_.size()) >= maxSize_) EvictOne();
  entries_.push_back(Entry{pattern, culture, options, timeout.ticks, compiled, ++clock_});
  return compiled;
}

void RegexCache::EvictOne() {
  if (entries_.empty()) return;
  std::size_t oldest = 0;
  // An exact scan for small limits; above 30, the draws may repeat, so the victim is the oldest of
  // those drawn, not necessarily of all.
  if (maxSize_ <= static_cast<std::int32_t>(kSampled)) {
    for (std::size_t i = 1; i < entries_.size(); ++i) {
      if (entries_[i].stamp < entries_[oldest].stamp) oldest = i;
    }
  } else {
    std::uniform_int_distribution<std::size_t> pick(0, entries_.size() - 1);
    oldest = pick(random_);
    for (std::size_t k = 1; k < kSampled; ++k) {
      const std::size_t i = pick(random_);
      if (entries_[i].stamp < entries_[oldest].stamp) oldest = i;
    }
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(oldest));
}

std::int32_t RegexCache::MaxSize() const {
  std::lock_guard lock(mutex_);
  return maxSize_;
}

void RegexCache::SetMaxSize(std::int32_t size) {
  if (size < 0) throw ArgumentOutOfRangeException("Arg_ArgumentOutOfRangeException", "value");
  std::lock_guard lock(mutex_);
  maxSize_ = size;
  // Cuts the tail whatever the stamps: shrinking five entries to 2 drops positions 2 to 4, even if
  // just used.
  if (entries_.size() > static_cast<std::size_t>(size)) entries_.erase(entries_.begin() + size, entries_.end());
}

std::int32_t RegexCache::Count() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::int32_t>(entries_.size());
}

}  // namespace torvi::types
