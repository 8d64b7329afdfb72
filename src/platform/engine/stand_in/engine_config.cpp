#include "engine_config.h"

namespace torvi::engine {

EngineConfig EngineConfig::Parse(std::string_view text) {
  EngineConfig config;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t space = line.find(' ');
    if (space == 0) continue;
    std::string_view key = line.substr(0, space);
    std::string_view value = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    config.values_.insert_or_assign(std::string(key), std::string(value));
  }
  return config;
}

std::optional<std::string> EngineConfig::Value(std::string_view key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::string EngineConfig::ValueOr(std::string_view key, std::string_view fallback) const {
  auto found = values_.find(key);
  if (found == values_.end() || found->second.empty()) return std::string(fallback);
  return found->second;
}

}  // namespace torvi::engine
