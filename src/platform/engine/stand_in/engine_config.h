#pragma once
// The configuration text the system hands to the recognition entry: one line per
// setting, a key, one space and the value (the rest of the line). Lines starting
// with '#' are comments; lines end with CR LF or LF.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace torvi::engine {

class EngineConfig {
 public:
  static EngineConfig Parse(std::string_view text);

  // The value of a key, or none when no line sets it. A key set twice keeps its
  // last value, as a later line overrides an earlier one.
  std::optional<std::string> Value(std::string_view key) const;
  // The value, or `fallback` when the key is missing or its value is empty.
  std::string ValueOr(std::string_view key, std::string_view fallback) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace torvi::engine
