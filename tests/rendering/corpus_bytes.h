#pragma once
// Files of the imaging tests' committed image corpus.

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/io/stream.h"

namespace torvi::imaging::testing {

inline std::vector<std::uint8_t> CorpusBytes(const std::string& name) {
  return ReadAllBytes(std::filesystem::path(TORVI_SOURCE_DIR) / "tests/imaging/data/corpus" / name);
}

}  // namespace torvi::imaging::testing
