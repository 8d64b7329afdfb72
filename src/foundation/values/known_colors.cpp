/*
 * Answers questions about numbered colours from constant tables. SystemEntry and WebEntry divide
 * the number range between them: for a given number at most one returns a row, and both return
 * null outside 1 to KnownColors::kCount. Name, IsSystemColor and Argb build on these lookups, and
 * Find goes the other way by trying Name on one number after another. Numbers aren't stored but
 * follow from a row's position, so inserting, removing or reordering rows renumbers colours.
 */
#include "foundation/values/known_colors.h"

#include <array>

#include "foundation/text/text_case.h"

namespace torvi {
namespace {

struct WebColor {
  std::u16string_view name;
  // Alpha is the top byte and is stored as is, which lets Transparent keep alpha 0 in 0x00FFFFFF.
  std::uint32_t argb;
};

// Numbers 27 to 167, in order.
constexpr WebColor kWebColors[] = {
    {u"Transparent", 0x00FFFFFF},
    {u"AliceBlue", 0xFFF0F8FF},
    {u"AntiqueWhite", 0xFFFAEBD7},
    {u"Aqua", 0xFF00FFFF},
    {u"Aquamarine", 0xFF7FFFD4},
    {u"Azure", 0xFFF0FFFF},
    {u"Beige", 0xFFF5F5DC},
    {u"Bisque", 0xFFFFE4C4},
    {u"Black", 0xFF000000},
    {u"BlanchedAlmond", 0xFFFFEBCD},
    {u"Blue", 0xFF0000FF},
    {u"BlueViolet", 0xFF8A2BE2},
    {u"Brown", 0xFFA52A2A},
    {u"BurlyWood", 0xFFDEB887},
    {u"CadetBlue", 0xFF5F9EA0},
    {u"Chartreuse", 0xFF7FFF00},
    {u"Chocolate", 0xFFD2691E},
    {u"Coral", 0xFFFF7F50},
    {u"CornflowerBlue", 0xFF6495ED},
    {u"Cornsilk", 0xFFFFF8DC},
    {u"Crimson", 0xFFDC143C},
    {u"Cyan", 0xFF00FFFF},
    {u"DarkBlue", 0xFF00008B},
    {u"DarkCyan", 0xFF008B8B},
    {u"DarkGoldenrod", 0xFFB8860B},
    {u"DarkGray", 0xFFA9A9A9},
    {u"DarkGreen", 0xFF006400},
    {u"DarkKhaki", 0xFFBDB76B},
    {u"DarkMagenta", 0xFF8B008B},
    {u"DarkOliveGreen", 0xFF556B2F},
    {u"DarkOrange", 0xFFFF8C00},
    {u"DarkOrchid", 0xFF9932CC},
    {u"DarkRed", 0xFF8B0000},
    {u"DarkSalmon", 0xFFE9967A},
    {u"DarkSeaGreen", 0xFF8FBC8F},
    {u"DarkSlateBlue", 0xFF483D8B},
    {u"DarkSlateGray", 0xFF2F4F4F},
    {u"DarkTurquoise", 0xFF00CED1},
    {u"DarkViolet", 0xFF9400D3},
    {u"DeepPink", 0xFFFF1493},
    {u"DeepSkyBlue", 0xFF00BFFF},
    {u"DimGray", 0xFF696969},
    {u"DodgerBlue", 0xFF1E90FF},
    {u"Firebrick", 0xFFB22222},
    {u"FloralWhite", 0xFFFFFAF0},
    {u"ForestGreen", 0xFF228B22},
    {u"Fuchsia", 0xFFFF00FF},
    {u"Gainsboro", 0xFFDCDCDC},
    {u"GhostWhite", 0xFFF8F8FF},
    {u"Gold", 0xFFFFD700},
    {u"Goldenrod", 0xFFDAA520},
    {u"Gray", 0xFF808080},
    {u"Green", 0xFF008000},
    {u"GreenYellow", 0xFFADFF2F},
    {u"Honeydew", 0xFFF0FFF0},
    {u"HotPink", 0xFFFF69B4},
    {u"IndianRed", 0xFFCD5C5C},
    {u"Indigo", 0xFF4B0082},
    {u"Ivory", 0xFFFFFFF0},
    {u"Khaki", 0xFFF0E68C},
    {u"Lavender", 0xFFE6E6FA},
    {u"LavenderBlush", 0xFFFFF0F5},
    {u"LawnGreen", 0xFF7CFC00},
    {u"LemonChiffon", 0xFFFFFACD},
    {u"LightBlue", 0xFFADD8E6},
    {u"LightCoral", 0xFFF08080},
    {u"LightCyan", 0xFFE0FFFF},
    {u"LightGoldenrodYellow", 0xFFFAFAD2},
    {u"LightGray", 0xFFD3D3D3},
    {u"LightGreen", 0xFF90EE90},
    {u"LightPink", 0xFFFFB6C1},
    {u"LightSalmon", 0xFFFFA07A},
    {u"LightSeaGreen", 0xFF20B2AA},
    {u"LightSkyBlue", 0xFF87CEFA},
    {u"LightSlateGray", 0xFF778899},
    {u"LightSteelBlue", 0xFFB0C4DE},
    {u"LightYellow", 0xFFFFFFE0},
    {u"Lime", 0xFF00FF00},
    {u"LimeGreen", 0xFF32CD32},
    {u"Linen", 0xFFFAF0E6},
    {u"Magenta", 0xFFFF00FF},
    {u"Maroon", 0xFF800000},
    {u"MediumAquamarine", 0xFF66CDAA},
    {u"MediumBlue", 0xFF0000CD},
    {u"MediumOrchid", 0xFFBA55D3},
    {u"MediumPurple", 0xFF9370DB},
    {u"MediumSeaGreen", 0xFF3CB371},
    {u"MediumSlateBlue", 0xFF7B68EE},
    {u"MediumSpringGreen", 0xFF00FA9A},
    {u"MediumTurquoise", 0xFF48D1CC},
    {u"MediumVioletRed", 0xFFC71585},
    {u"MidnightBlue", 0xFF191970},
    {u"MintCream", 0xFFF5FFFA},
    {u"MistyRose", 0xFFFFE4E1},
    {u"Moccasin", 0xFFFFE4B5},
    {u"NavajoWhite", 0xFFFFDEAD},
    {u"Navy", 0xFF000080},
    {u"OldLace", 0xFFFDF5E6},
    {u"Olive", 0xFF808000},
    {u"OliveDrab", 0xFF6B8E23},
    {u"Orange", 0xFFFFA500},
    {u"OrangeRed", 0xFFFF4500},
    {u"Orchid", 0xFFDA70D6},
    {u"PaleGoldenrod", 0xFFEEE8AA},
    {u"PaleGreen", 0xFF98FB98},
    {u"PaleTurquoise", 0xFFAFEEEE},
    {u"PaleVioletRed", 0xFFDB7093},
    {u"PapayaWhip", 0xFFFFEFD5},
    {u"PeachPuff", 0xFFFFDAB9},
    {u"Peru", 0xFFCD853F},
    {u"Pink", 0xFFFFC0CB},
    {u"Plum", 0xFFDDA0DD},
    {u"PowderBlue", 0xFFB0E0E6},
    {u"Purple", 0xFF800080},
    {u"Red", 0xFFFF0000},
    {u"RosyBrown", 0xFFBC8F8F},
    {u"RoyalBlue", 0xFF4169E1},
    {u"SaddleBrown", 0xFF8B4513},
    {u"Salmon", 0xFFFA8072},
    {u"SandyBrown", 0xFFF4A460},
    {u"SeaGreen", 0xFF2E8B57},
    {u"SeaShell", 0xFFFFF5EE},
    {u"Sienna", 0xFFA0522D},
    {u"Silver", 0xFFC0C0C0},
    {u"SkyBlue", 0xFF87CEEB},
    {u"SlateBlue", 0xFF6A5ACD},
    {u"SlateGray", 0xFF708090},
    {u"Snow", 0xFFFFFAFA},
    {u"SpringGreen", 0xFF00FF7F},
    {u"SteelBlue", 0xFF4682B4},
    {u"Tan", 0xFFD2B48C},
    {u"Teal", 0xFF008080},
    {u"Thistle", 0xFFD8BFD8},
    {u"Tomato", 0xFFFF6347},
    {u"Turquoise", 0xFF40E0D0},
    {u"Violet", 0xFFEE82EE},
    {u"Wheat", 0xFFF5DEB3},
    {u"White", 0xFFFFFFFF},
    {u"WhiteSmoke", 0xFFF5F5F5},
    {u"Yellow", 0xFFFFFF00},
    {u"YellowGreen", 0xFF9ACD32},
};
// The number arithmetic below rests on this row count: 27 + 141 - 1 = 167. The check can't notice
// two swapped rows, which would exchange their numbers.
static_assert(std::size(kWebColors) == 141);

// Kept apart from kWebColors because its number is 175, after the later system colours, and so
// outside the unbroken run 27 to 167.
constexpr WebColor kRebeccaPurple = {u"RebeccaPurple", 0xFF663399};

// The system colours by Windows system-colour index. Elsewhere there is no such palette,
// so these are the Windows default colours, fixed. Colours that share an index share a
// value, as they do on Windows.
constexpr std::array<std::uint32_t, 31> kSystemPalette = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

struct SystemColor {
  std::u16string_view name;
  // A position in kSystemPalette, not a colour number. It has to stay below 31, the palette's
  // size, as Argb indexes with it directly. Names may share one: Control and ButtonFace both use
  // 15 and so both read 0xF0F0F0.
  std::uint8_t paletteIndex;
};

// Numbers 1 to 26.
constexpr SystemColor kFirstSystemColors[] = {
    {u"ActiveBorder", 10},
    {u"ActiveCaption", 2},
    {u"ActiveCaptionText", 9},
    {u"AppWorkspace", 12},
    {u"Control", 15},
    {u"ControlDark", 16},
    {u"ControlDarkDark", 21},
    {u"ControlLight", 22},
    {u"ControlLightLight", 20},
    {u"ControlText", 18},
    {u"Desktop", 1},
    {u"GrayText", 17},
    {u"Highlight", 13},
    {u"HighlightText", 14},
    {u"HotTrack", 26},
    {u"InactiveBorder", 11},
    {u"InactiveCaption", 3},
    {u"InactiveCaptionText", 19},
    {u"Info", 24},
    {u"InfoText", 23},
    {u"Menu", 4},
    {u"MenuText", 7},
    {u"ScrollBar", 0},
    {u"Window", 5},
    {u"WindowFrame", 6},
    {u"WindowText", 8},
};
// Numbers 168 to 174.
constexpr SystemColor kLaterSystemColors[] = {
    {u"ButtonFace", 15},
    {u"ButtonHighlight", 20},
    {u"ButtonShadow", 16},
    {u"GradientActiveCaption", 27},
    {u"GradientInactiveCaption", 28},
    {u"MenuBar", 30},
    {u"MenuHighlight", 29},
};

constexpr std::int16_t kFirstWeb = KnownColors::kTransparent;
constexpr std::int16_t kLastWeb = kFirstWeb + static_cast<std::int16_t>(std::size(kWebColors)) - 1;
// The later system colours start right after the last web row, at 167 + 1 = 168.
constexpr std::int16_t kFirstLaterSystem = kLastWeb + 1;
// 168 + 7 rows = 175, so these colours end at 174 and 175 itself is left for kRebeccaPurple.
// Adding a row without raising kCount stops the build.
static_assert(kFirstLaterSystem + std::size(kLaterSystemColors) == KnownColors::kCount);

// Null means "not a system colour", which covers web colours as well as numbers outside the table.
// A returned pointer refers to a constant table, so it stays valid for the life of the program.
const SystemColor* SystemEntry(std::int16_t number) {
  // Number 1 is row 0 and 26 is row 25. Zero and negative numbers fail the lower test, so the
  // index never goes below 0.
  if (number >= 1 && number < kFirstWeb) return &kFirstSystemColors[number - 1];
  // The upper bound excludes kCount, which is a web colour. Number 170 gives row 2, ButtonShadow.
  if (number >= kFirstLaterSystem && number < KnownColors::kCount)
    return &kLaterSystemColors[number - kFirstLaterSystem];
  return nullptr;
}

const WebColor* WebEntry(std::int16_t number) {
  // Number 28 gives row 1, AliceBlue, and 167 gives row 140, YellowGreen.
  if (number >= kFirstWeb && number <= kLastWeb) return &kWebColors[number - kFirstWeb];
  if (number == KnownColors::kCount) return &kRebeccaPurple;
  return nullptr;
}

}  // namespace

// The view points at a string literal in the tables, so it outlives the call. The order of the two
// lookups doesn't matter, since no number has a row in both.
std::u16string_view KnownColors::Name(std::int16_t number) {
  if (const auto* system = SystemEntry(number)) return system->name;
  if (const auto* web = WebEntry(number)) return web->name;
  return {};
}

// Also false for numbers outside the table, so false alone doesn't mean a web colour.
bool KnownColors::IsSystemColor(std::int16_t number) { return SystemEntry(number) != nullptr; }

std::uint32_t KnownColors::Argb(std::int16_t number) {
  // Palette entries hold only red, green and blue, so the alpha byte is added here. Number 13,
  // Highlight, has palette index 13, reads 0x0078D7 and gives 0xFF0078D7.
  if (const auto* system = SystemEntry(number)) return 0xFF000000u | kSystemPalette[system->paletteIndex];
  if (const auto* web = WebEntry(number)) return web->argb;
  // No colour has the value 0: Transparent is 0x00FFFFFF and the others have alpha 255. The result
  // therefore can't be mistaken for a colour.
  return 0;
}

// Tries the numbers in ascending order, so the lowest match wins. Colours that share a value are
// still told apart by name: Aqua gives 30 and Cyan 48, though both are 0xFF00FFFF.
std::int16_t KnownColors::Find(std::u16string_view name) {
  for (std::int16_t number = 1; number <= kCount; ++number) {
    if (TextCase::EqualsIgnoreCase(name, Name(number), false)) return number;
  }
  return 0;
}

}  // namespace torvi
