#pragma once
// How much of a known text a reading got right, as the tests and the scan benchmark
// measure it, and the known text read from its file.

#include <filesystem>
#include <string>

namespace torvi::engine::testing {

// The share of expected's words that appear, in order, in actual (0 to 1).
double WordAccuracy(const std::string& expected, const std::string& actual);

// The share of expected's characters (code points, white space aside) that appear, in
// order, in actual (0 to 1): the measure for scripts written without spaces.
double CharacterAccuracy(const std::string& expected, const std::string& actual);

// The whole file as text ("" when it can't be read).
std::string ReadText(const std::filesystem::path& path);

}  // namespace torvi::engine::testing
