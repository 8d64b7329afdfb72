/*
 * Builds paths and reads whole files below TORVI_SOURCE_DIR, a macro the build must define, so
 * tests need no path of their own.
 */
#pragma once
// The committed image corpus (tests/imaging/data/make_corpus.sh).

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/io/stream.h"

namespace torvi::imaging::testing {

inline std::filesystem::path CorpusDir() {
  return std::filesystem::path(TORVI_SOURCE_DIR) / "tests/imaging/data/corpus";
}
inline std::vector<std::uint8_t> CorpusBytes(const std::string& name) { return ReadAllBytes(CorpusDir() / name); }

}  // namespace torvi::imaging::testing
