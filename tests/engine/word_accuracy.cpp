/*
 * Scores a reading by the longest common subsequence it shares with the known text, divided by the
 * length of the known text. One template compares words for one measure and code points for the
 * other, after each text is split into a vector. Only the expected length divides, so extra
 * material in the reading costs nothing.
 */
#include "word_accuracy.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/text/utf.h"

namespace torvi::engine::testing {

namespace {
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The length of the longest common subsequence of two sequences.
template <typename T>
std::size_t CommonSubsequence(const std::vector<T>& a, const std::vector<T>& b) {
  // Two rows are enough because a cell needs only the row above and its left neighbour. Index 0
  // means an empty prefix and stays 0.
  std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      current[j] = a[i - 1] == b[j - 1] ? previous[j - 1] + 1 : std::max(previous[j], current[j - 1]);
    }
    std::swap(previous, current);
  }
  // The last swap left the finished row here; with an empty a it is still all zeros.
  return previous[b.size()];
}

std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> points;
  for (char32_t c : text::Utf16ToUtf32(text::Utf8ToUtf16(text))) {
    if (c != U' ' && c != U'\n' && c != U'\r' && c != U'\t' && c != U'\u3000') points.push_back(c);
  }
  return points;
}

}  // namespace

double CharacterAccuracy(const std::string& expected, const std::string& actual) {
  const auto want = CodePoints(expected), got = CodePoints(actual);
  // Keeps the division below from dividing by zero.
  if (want.empty()) return got.empty() ? 1.0 : 0.0;
  return static_cast<double>(CommonSubsequence(want, got)) / static_cast<double>(want.size());
}

double WordAccuracy(const std::string& expected, const std::string& actual) {
  const auto want = Words(expected), got = Words(actual);
  if (want.empty()) return got.empty() ? 1.0 : 0.0;
  // A word counts when it is read right and in its place.
  return static_cast<double>(CommonSubsequence(want, got)) / static_cast<double>(want.size());
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace torvi::engine::testing
