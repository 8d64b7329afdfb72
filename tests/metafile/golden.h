#pragma once
// Committed element-tree listings: a playback test dumps its result tree
// (imaging::DumpElementTree) and compares it with tests/metafile/data/goldens/<name>.txt.
// Run the tests with TORVI_UPDATE_GOLDENS=1 to write the files afresh; read the diff
// before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "rendering/elements/drawing_element.h"
#include "rendering/visitors/element_dump.h"

namespace torvi::metafile::testing {

inline std::string GoldenPath(const std::string& name) {
  return std::string(TORVI_SOURCE_DIR) + "/tests/metafile/data/goldens/" + name + ".txt";
}

// Compares the listing with the golden file (or writes it when updating).
inline void ExpectGolden(const std::string& name, const std::string& listing) {
  const std::string path = GoldenPath(name);
  const char* update = std::getenv("TORVI_UPDATE_GOLDENS");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream out(path, std::ios::binary);
    out << listing;
    ASSERT_TRUE(out.good()) << "cannot write " << path;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << "no golden " << path << " (run with TORVI_UPDATE_GOLDENS=1); the listing is:\n" << listing;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(listing, expected.str()) << "golden " << path;
}

inline void ExpectGoldenTree(const std::string& name, const imaging::DrawingElement& root) {
  ExpectGolden(name, imaging::DumpElementTree(root));
}

}  // namespace torvi::metafile::testing
