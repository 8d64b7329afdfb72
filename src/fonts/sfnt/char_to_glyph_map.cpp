/*
 * Maps character codes to glyph records through pairs of code and glyph id kept sorted by code,
 * which the binary searches rely on. Adding a pair also notes the code on the glyph's own record,
 * giving the reverse direction. Lookups try the direct mapping first and turn to the alternate
 * rules only when it has no entry.
 */
#include "fonts/sfnt/char_to_glyph_map.h"

#include <algorithm>

#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

using Entry = std::pair<std::int32_t, std::int32_t>;

bool CodeBefore(const Entry& entry, std::int32_t code) { return entry.first < code; }

}  // namespace

CharToGlyphMap::CharToGlyphMap(std::vector<GlyphRecord> glyphs) : glyphs_(std::move(glyphs)) {}

void CharToGlyphMap::AppendChar(GlyphRecord& glyph, std::int32_t code) {
  // Codes arrive ascending, so the list is searched only when they do not.
  if (glyph.chars.empty() || glyph.chars.back() < code) {
    // A smaller last code proves this one new only while the list ascends. The default code may
    // have been added ahead of smaller codes, so it is searched for even here.
    if (code != kDefaultGlyphCode || std::find(glyph.chars.begin(), glyph.chars.end(), code) == glyph.chars.end())
      glyph.chars.push_back(code);
  } else if (std::find(glyph.chars.begin(), glyph.chars.end(), code) == glyph.chars.end()) {
    glyph.chars.push_back(code);
  }
}

void CharToGlyphMap::Add(std::int32_t code, std::int32_t glyphId) {
  if (glyphId < 0 || static_cast<std::size_t>(glyphId) >= glyphs_.size())
    throw ArgumentOutOfRangeException("The glyph is not in the font.", "glyphId");
  // The search yields either the existing pair, whose glyph is replaced, or the spot that keeps
  // the order: 7 added to 3, 9 goes in before 9.
  auto at = std::lower_bound(chars_.begin(), chars_.end(), code, CodeBefore);
  if (at != chars_.end() && at->first == code) {
    at->second = glyphId;
  } else {
    chars_.insert(at, {code, glyphId});
  }
  AppendChar(glyphs_[static_cast<std::size_t>(glyphId)], code);
}

void CharToGlyphMap::AddSorted(const std::vector<Entry>& entries) {
  if (chars_.empty() || entries.empty()) {
    for (const auto& [code, glyphId] : entries) {
      if (glyphId < 0 || static_cast<std::size_t>(glyphId) >= glyphs_.size())
        throw ArgumentOutOfRangeException("The glyph is not in the font.", "glyphId");
      // Starting from an empty map, entries may come unsorted or repeated. For 3, 9, 5 the first
      // two are appended and 5 goes through Add, landing between them.
      if (!chars_.empty() && chars_.back().first >= code) {
        Add(code, glyphId);
        continue;
      }
      chars_.emplace_back(code, glyphId);
      AppendChar(glyphs_[static_cast<std::size_t>(glyphId)], code);
    }
    return;
  }
  // Merge with what is there (the default glyph's code): later entries replace.
  std::vector<Entry> merged;
  merged.reserve(chars_.size() + entries.size());
  std::size_t old = 0;
  for (const auto& entry : entries) {
    if (entry.second < 0 || static_cast<std::size_t>(entry.second) >= glyphs_.size())
      throw ArgumentOutOfRangeException("The glyph is not in the font.", "glyphId");
    while (old < chars_.size() && chars_[old].first < entry.first) merged.push_back(chars_[old++]);
    // The old pair is skipped so that the new one takes its place: merging 5, 7 into 3, 7 gives 3,
    // 5, 7, with 7 on the new glyph.
    if (old < chars_.size() && chars_[old].first == entry.first) ++old;
    // Unlike the empty case, a merge needs strictly ascending entries; 5, 5 or 9, 4 throws here,
    // before chars_ is replaced.
    if (!merged.empty() && merged.back().first >= entry.first) throw ArgumentException("Codes must ascend.", "entries");
    merged.push_back(entry);
    AppendChar(glyphs_[static_cast<std::size_t>(entry.second)], entry.first);
  }
  while (old < chars_.size()) merged.push_back(chars_[old++]);
  chars_ = std::move(merged);
}

const GlyphRecord* CharToGlyphMap::GetMappedGlyph(std::int32_t code) const {
  auto at = std::lower_bound(chars_.begin(), chars_.end(), code, CodeBefore);
  if (at == chars_.end() || at->first != code) return nullptr;
  return &glyphs_[static_cast<std::size_t>(at->second)];
}

const GlyphRecord* CharToGlyphMap::GetGlyph(std::int32_t code) const {
  if (const GlyphRecord* glyph = GetMappedGlyph(code)) return glyph;
  if (rules_.empty()) return nullptr;
  const std::vector<std::int32_t> codes = GetAlternates(code);
  // Index 0 is the code itself, already tried above. The first mapped alternate wins, so the order
  // of the rules matters.
  for (std::size_t i = 1; i < codes.size(); ++i)
    if (const GlyphRecord* glyph = GetMappedGlyph(codes[i])) return glyph;
  return nullptr;
}

const GlyphRecord& CharToGlyphMap::GetDefaultGlyph() const {
  if (!glyphs_.empty()) return glyphs_.front();
  if (const GlyphRecord* space = GetGlyph(0x20)) return *space;
  throw InvalidOperationException("The font has no default glyph.");
}

std::vector<std::int32_t> CharToGlyphMap::GetAlternates(std::int32_t code) const {
  std::vector<std::int32_t> codes{code};
  // The rules share one list, so a later rule also sees the codes appended by earlier ones.
  for (const CharacterAlternateRule* rule : rules_) rule->AppendAlternates(codes);
  return codes;
}

// An id out of range gives null here, whereas Add throws for it.
const GlyphRecord* CharToGlyphMap::GlyphById(std::int32_t glyphId) const {
  if (glyphId < 0 || static_cast<std::size_t>(glyphId) >= glyphs_.size()) return nullptr;
  return &glyphs_[static_cast<std::size_t>(glyphId)];
}

}  // namespace torvi::fonts
