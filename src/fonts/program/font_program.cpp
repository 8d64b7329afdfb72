/*
 * Answers measuring and naming questions about one parsed face from its stored tables. MeasureText
 * walks the text by code points, adding GetAdvance and GetKerning in whole design units and
 * converting to the size at the end; a code without a glyph falls back to the map's default glyph.
 * Seal stores the two keys and has to run after names and style are set, since the other methods
 * here are const and write nothing to the program.
 */
#include "fonts/program/font_program.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "foundation/object.h"
#include "foundation/text/char_properties.h"
#include "foundation/text/code_points.h"
#include "foundation/text/utf.h"

namespace torvi::fonts {

namespace {

constexpr char16_t kKeySeparator = u'|';

// Walks a text by code points; an unpaired surrogate is a code point of its own.
template <class Visit>
void ForEachCodePoint(std::u16string_view text, Visit&& visit) {
  // Positions are 32-bit, so text past INT32_MAX units is not visited.
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t codePoint = CodePoints::ConvertAt(text, i);
    const std::int32_t units = CodePoints::IsSurrogatePairAt(text, i) ? 2 : 1;
    // Advanced before the visit, so the second argument is the index just after the code point.
    i += units;
    visit(codePoint, i);
  }
}

bool IsPunctuation(std::int32_t code) {
  // Tested on the low 16 bits, as the text's code units are.
  switch (CharProperties::GetUnicodeCategory(code & 0xFFFF)) {
    case UnicodeCategory::ConnectorPunctuation:
    case UnicodeCategory::DashPunctuation:
    case UnicodeCategory::OpenPunctuation:
    case UnicodeCategory::ClosePunctuation:
    case UnicodeCategory::InitialQuotePunctuation:
    case UnicodeCategory::FinalQuotePunctuation:
    case UnicodeCategory::OtherPunctuation: return true;
    default: return false;
  }
}

// std::hash promises equal values for equal text only within one run, so a name built on it holds
// for that run.
std::uint32_t StringHash(std::u16string_view text) {
  return static_cast<std::uint32_t>(std::hash<std::u16string_view>{}(text));
}

void PutLittleEndian(std::array<std::uint8_t, 16>& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

std::int32_t FontProgram::GetAdvance(std::int32_t code) const {
  const GlyphRecord* glyph = charMap.GetGlyph(code);
  if (!glyph) glyph = &charMap.GetDefaultGlyph();
  // A 2048-unit em gives 1228, the fraction of 1228.8 being cut off.
  if (glyph->GetFirstChar() == CharToGlyphMap::kDefaultGlyphCode && glyph->advanceWidth == 600)
    return static_cast<std::int32_t>(static_cast<float>(unitsPerEm) * 0.6f);
  return glyph->advanceWidth;
}

std::int32_t FontProgram::GetKerning(std::int32_t code, std::int32_t next, bool useKerning, bool extended,
                                     bool* applied) const {
  if (applied) *applied = false;
  // MeasureText passes a following of 0 after the last code point when nothing comes next, which
  // ends here without a lookup.
  if (!useKerning || next <= 0) return 0;
  if (code == 0x20 || next == 0x20) return 0;
  const bool neitherPunctuation = !IsPunctuation(code) && !IsPunctuation(next);
  if (!neitherPunctuation && !extended) return 0;
  const std::int32_t value = GetPairKerning(code, next, extended);
  if (applied) *applied = value != 0;
  return value;
}

std::int32_t FontProgram::GetPairKerning(std::int32_t code, std::int32_t next, bool usePositioning) const {
  const GlyphRecord* left = charMap.GetGlyph(code);
  if (!left) left = &charMap.GetDefaultGlyph();
  const GlyphRecord* right = charMap.GetGlyph(next);
  if (!right) right = &charMap.GetDefaultGlyph();
  const std::int32_t value = GetKernPairValue(left->glyphId, right->glyphId);
  // A kern value of 0 counts as no entry, so a pair stored there as 0 still takes its GPOS
  // adjustment.
  if (value != 0 || !usePositioning) return value;
  if (!positioningTable) return 0;
  return positioningTable->GetPairAdjustment(static_cast<std::uint32_t>(left->glyphId),
                                             static_cast<std::uint32_t>(right->glyphId));
}

std::int32_t FontProgram::GetKernPairValue(std::int32_t leftGlyph, std::int32_t rightGlyph) const {
  return kerningPairs.Get(leftGlyph, rightGlyph);
}

float FontProgram::MeasureText(std::u16string_view text, float size, bool useKerning, std::int32_t following,
                               bool extendedKerning, bool* anyKerning) const {
  bool any = false;
  // Kept in whole units, so rounding happens once at the end: a sum of 3000 in a 1000-unit em at
  // size 12 gives 36.
  std::int64_t sum = 0;
  std::vector<std::int32_t> codes;
  ForEachCodePoint(text, [&](std::int32_t codePoint, std::int32_t) { codes.push_back(codePoint); });
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::int32_t next = i + 1 < codes.size() ? codes[i + 1] : following;
    bool applied = false;
    sum += GetAdvance(codes[i]);
    sum += GetKerning(codes[i], next, useKerning, extendedKerning, &applied);
    any = any || applied;
  }
  if (anyKerning) *anyKerning = any;
  return static_cast<float>(sum) / (static_cast<float>(unitsPerEm) / size);
}

bool FontProgram::CanRender(std::int32_t code) const { return code <= 0x100 || charMap.GetGlyph(code) != nullptr; }

std::u16string FontProgram::ToFontCharacters(std::u16string_view text) const {
  std::u16string result;
  result.reserve(text.size());
  ForEachCodePoint(text, [&](std::int32_t codePoint, std::int32_t) {
    std::int32_t shown = codePoint;
    // Without a glyph, or with several codes mapped to it, the code point stays as it is; a glyph
    // whose list is empty yields U+0000.
    if (const GlyphRecord* glyph = charMap.GetGlyph(codePoint)) {
      if (glyph->chars.size() == 1)
        shown = glyph->chars.front();
      else if (glyph->chars.empty())
        shown = 0;
    }
    // Values outside Unicode keep their low 16 bits as one unit.
    if (shown >= 0 && shown <= 0x10FFFF) {
      result += CodePoints::ToString(shown);
    } else {
      result.push_back(static_cast<char16_t>(shown & 0xFFFF));
    }
  });
  return result;
}

std::u16string FontProgram::ComputeFullKey() const {
  std::u16string key = fullName;
  key.push_back(kKeySeparator);
  key += familyName;
  key.push_back(kKeySeparator);
  for (char c : std::to_string(style)) key.push_back(static_cast<char16_t>(c));
  return key;
}

void FontProgram::Seal() {
  fullKey_ = ComputeFullKey();
  hashKey_ = std::to_string(Object::IdentityHash(this));
}

// A null source fails the cast as well and gets a made-up name. For style 3, byte 4 is 3, so the
// second group prints 0003 and the third 0000; bytes 12 to 15 are not filled and end the digits as
// eight zeros.
std::string FontProgram::GetSourceName() const {
  if (const auto* file = dynamic_cast<const FontFileSource*>(source.get())) return file->Path().string();
  std::array<std::uint8_t, 16> bytes{};
  PutLittleEndian(bytes, 0, StringHash(familyName));
  PutLittleEndian(bytes, 4, static_cast<std::uint32_t>(style));
  PutLittleEndian(bytes, 8, StringHash(fullName));
  // The bytes read as a GUID (first three fields little-endian), 32 hex digits.
  const std::uint32_t data1 = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  const unsigned data2 = bytes[4] | bytes[5] << 8;
  const unsigned data3 = bytes[6] | bytes[7] << 8;
  char guid[33];
  std::snprintf(guid, sizeof guid, "%08x%04x%04x%02x%02x%02x%02x%02x%02x%02x%02x", data1, data2, data3, bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return std::string("memory-font-") + guid + (hasCff ? ".otf" : ".ttf");
}

}  // namespace torvi::fonts
