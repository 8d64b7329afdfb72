/*
 * Serves fixed lookup data from function-local statics, each built on the first call and constant
 * afterwards. The charset lookup searches a sorted map filled once from a list of rows; the
 * byte-order marks are handed out by reference.
 */
#include "foundation/encoding/encoding_table.h"

#include <utility>

#include "foundation/collections/sorted_int_map.h"

namespace torvi {

namespace {

const SortedIntMap<std::int32_t>& CharsetMap() {
  static const SortedIntMap<std::int32_t> map = [] {
    SortedIntMap<std::int32_t> built;
    // The row for charset 0 asks DefaultAnsiCodePage, so the two can't drift apart.
    const std::pair<std::int32_t, std::int32_t> rows[] = {
        {0, EncodingTable::DefaultAnsiCodePage()},
        {1, 1252},
        {77, 10000},
        {78, 10001},
        {79, 10003},
        {80, 10008},
        {81, 10002},
        {83, 10005},
        {84, 10004},
        {85, 10006},
        {86, 10081},
        {87, 10021},
        {88, 10029},
        {89, 10007},
        {128, 932},
        {129, 949},
        {130, 1361},
        {134, 936},
        {136, 950},
        {161, 1253},
        {162, 1254},
        {163, 1258},
        {177, 1255},
        {178, 1256},
        {186, 1257},
        {204, 1251},
        {222, 874},
        {238, 1250},
        {254, 437},
        {255, 850},
        {65535, 1200},
    };
    for (const auto& [charset, codePage] : rows) built.Add(charset, codePage);
    return built;
  }();
  return map;
}

}  // namespace

// A charset without a row is no error: 2 gives defaultCodePage back, while 128 gives 932 whatever
// the default.
std::int32_t EncodingTable::GetCodePageForCharset(std::int32_t charset, std::int32_t defaultCodePage) {
  const std::int32_t* codePage = CharsetMap().Lookup(charset);
  return codePage != nullptr ? *codePage : defaultCodePage;
}

std::int32_t EncodingTable::DefaultAnsiCodePage() {
  // The invariant culture's ANSI code page.
  return 1252;
}

// FF FE comes before FF FE 00 00, so a first-match scan from the front would take UTF-32 LE for
// UTF-16 LE.
const std::vector<std::vector<std::uint8_t>>& EncodingTable::Preambles() {
  static const std::vector<std::vector<std::uint8_t>> preambles = {
      {0x2B, 0x2F, 0x76, 0x38, 0x2D}, {0xEF, 0xBB, 0xBF},       {0xFF, 0xFE}, {0xFE, 0xFF},
      {0xFF, 0xFE, 0x00, 0x00},       {0x00, 0x00, 0xFE, 0xFF},
  };
  return preambles;
}

}  // namespace torvi
