// The Color family through its exports: the known colours against the goldens that
// data/make_color_goldens.py wrote (Inkscape's CSS colours, single-precision HSL), the
// component checks, names, texts, equality and hashes.
#include <climits>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/values/color.h"
#include "support.h"

namespace torvi::types::testing {
namespace {

// One line of colors.txt. The three floating-point values are kept as raw bits, so a test can
// demand the exact value and not just a close one.
struct KnownColorRow {
  int number;
  std::string name;
  bool system;
  std::uint32_t argb;
  std::uint32_t brightness, hue, saturation;  // bits of the single-precision values
};

// A missing file fails the calling test through EXPECT_TRUE but does not stop it: the result is
// then an empty vector. Each line must hold all seven fields, because std::stoul throws on the
// empty text that a short or blank line leaves behind.
std::vector<KnownColorRow> ReadKnownColors() {
  std::ifstream file(std::string(TORVI_SOURCE_DIR) + "/tests/export_types/data/colors.txt");
  EXPECT_TRUE(file);
  std::vector<KnownColorRow> rows;
  for (std::string line; std::getline(file, line);) {
    std::istringstream fields(line);
    KnownColorRow row;
    std::string kind, argb, b, h, s;
    fields >> row.number >> row.name >> kind >> argb >> b >> h >> s;
    // Any word other than "system" counts as not system, a misspelt one included.
    row.system = kind == "system";
    // Reads the first eight characters as hexadecimal, so the value fits 32 bits. The fields must
    // come without a 0x prefix, which would use up two of the eight: "0xffff0000" would be cut to
    // "0xffff00".
    const auto hex = [](const std::string& text) {
      return static_cast<std::uint32_t>(std::stoul(text.substr(0, 8), nullptr, 16));
    };
    row.argb = hex(argb);
    row.brightness = hex(b);
    row.hue = hex(h);
    row.saturation = hex(s);
    rows.push_back(row);
  }
  return rows;
}

// Copies the bits instead of converting the number: 1.0f gives 0x3F800000, not 1. Comparing bits
// also tells 0.0f from -0.0f, which compare equal as floats. The memcpy avoids the undefined
// behaviour of reading a float through an integer pointer.
std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Widens byte by byte, which is right for ASCII only; a UTF-8 sequence would become several wrong
// characters.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

using Getter = TorviHandle (*)(TorviErrorSlot);
// Pairs each web colour's name with its export, in the order of TORVI_WEB_COLORS: Red becomes
// {"Red", &Color_get_Red}. That order matters, because the getter test matches entries to golden
// rows by position.
const std::vector<std::pair<std::string, Getter>>& Getters() {
  static const std::vector<std::pair<std::string, Getter>> getters = {
#define TORVI_ROW(Name) {#Name, &Color_get_##Name},
      TORVI_WEB_COLORS(TORVI_ROW)
#undef TORVI_ROW
  };
  return getters;
}

class ColorTest : public ExportTest {
 protected:
  Color Value(TorviHandle h) { return Read<Color>(h); }
  TorviHandle FromName(const std::string& name) { return Color_FromName(Wide(name).c_str(), Slot()); }
  // Gives handle 0 when a component is outside 0 to 255, with the failure left in the slot.
  TorviHandle Rgb(int32_t r, int32_t g, int32_t b) { return Color_FromArgbRGB(r, g, b, Slot()); }

  // Every property of a known colour as the exports give it.
  void ExpectKnownColor(TorviHandle h, const KnownColorRow& row) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Value(h).knownColor, row.number);
    EXPECT_EQ(Take(Color_get_Name(h, Slot())), row.name);
    EXPECT_EQ(Take(Color_ToString(h, Slot())), "Color [" + row.name + "]");
    EXPECT_EQ(static_cast<uint32_t>(Color_ToArgb(h, Slot())), row.argb);
    // The shift on the unsigned value brings alpha down without copying a sign bit. Shifts bind
    // tighter than &, so the lines below shift first and mask second: 0xFF123456 >> 16 is 0xFF12,
    // and & 0xFF leaves 0x12 for red.
    EXPECT_EQ(Color_get_A(h, Slot()), row.argb >> 24);
    EXPECT_EQ(Color_get_R(h, Slot()), row.argb >> 16 & 0xFF);
    EXPECT_EQ(Color_get_G(h, Slot()), row.argb >> 8 & 0xFF);
    EXPECT_EQ(Color_get_B(h, Slot()), row.argb & 0xFF);
    EXPECT_EQ(Color_get_IsKnownColor(h, Slot()), 1);
    EXPECT_EQ(Color_get_IsNamedColor(h, Slot()), 1);
    EXPECT_EQ(Color_get_IsEmpty(h, Slot()), 0);
    EXPECT_EQ(Color_get_IsSystemColor(h, Slot()), row.system ? 1 : 0);
    // Compared by bits, so a result one rounding step away from the golden value fails.
    EXPECT_EQ(Bits(Color_GetBrightness(h, Slot())), row.brightness);
    EXPECT_EQ(Bits(Color_GetHue(h, Slot())), row.hue);
    EXPECT_EQ(Bits(Color_GetSaturation(h, Slot())), row.saturation);
    EXPECT_FALSE(Failed()) << SlotText();
  }
};

TEST_F(ColorTest, EveryGetterGivesItsKnownColor) {
  const std::vector<KnownColorRow> rows = ReadKnownColors();
  // Both sizes are asserted before the loop because it pairs the two lists by index alone; an
  // added or dropped colour would shift the pairs.
  ASSERT_EQ(rows.size(), 175u);
  ASSERT_EQ(Getters().size(), 141u);
  for (std::size_t i = 0; i < Getters().size(); ++i) {
    // The file has to be in number order: i = 0 takes rows[26], which is number 27, and i = 140
    // takes rows[166], number 167. The 34 rows outside that span, 26 before and 8 after, are
    // covered by the FromName test.
    const KnownColorRow& row = rows.at(26 + i);  // getters cover numbers 27 to 167
    EXPECT_EQ(Getters()[i].first, row.name);
    ExpectKnownColor(Getters()[i].second(Slot()), row);
  }
}

TEST_F(ColorTest, FromNameFindsEveryKnownColorInAnyLetterCase) {
  for (const KnownColorRow& row : ReadKnownColors()) {
    std::string lower = row.name, upper = row.name;
    // The cast to unsigned char is needed because std::tolower and std::toupper are undefined for
    // negative values other than EOF, and char may be signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& spelling : {row.name, lower, upper}) {
      const TorviHandle h = FromName(spelling);
      // The row's own spelling is expected whatever was typed, so "RED" has to come back named
      // "Red".
      ExpectKnownColor(h, row);
      EXPECT_EQ(Value(h), Color::FromKnownColor(static_cast<std::int16_t>(row.number)));
    }
  }
}

// On Windows the colours that share a system-colour index are one colour; ours too.
TEST_F(ColorTest, SystemColorsOfOneIndexAgree) {
  const std::vector<std::pair<const char*, const char*>> sameIndex = {
      {"Control", "ButtonFace"}, {"ControlDark", "ButtonShadow"}, {"ControlLightLight", "ButtonHighlight"}};
  // Sharing an ARGB value does not make two colours equal: each keeps its own known-colour number,
  // and equality looks at that as well.
  for (const auto& [a, b] : sameIndex) {
    EXPECT_EQ(Color_ToArgb(FromName(a), Slot()), Color_ToArgb(FromName(b), Slot())) << a;
    EXPECT_EQ(Color_op_Equality(FromName(a), FromName(b), Slot()), 0) << a;  // different known colours
  }
}

TEST_F(ColorTest, NamesTextsAndStatesOfTellingColors) {
  const TorviHandle transparent = Color_get_Transparent(Slot());
  EXPECT_EQ(Color_get_A(transparent, Slot()), 0);
  // 16777215 is 0x00FFFFFF: Transparent is white with alpha 0, not all zeros.
  EXPECT_EQ(Color_ToArgb(transparent, Slot()), 16777215);
  EXPECT_EQ(Color_get_IsSystemColor(transparent, Slot()), 0);

  const TorviHandle red = Color_get_Red(Slot());
  // ToArgb returns a signed number, so opaque red, 0xFFFF0000, reads as -65536.
  EXPECT_EQ(Color_ToArgb(red, Slot()), -65536);
  EXPECT_EQ(Take(Color_ToString(red, Slot())), "Color [Red]");

  // An unnamed colour is named by its ARGB value in lower-case hexadecimal without leading zeros.
  // 18, 52, 86 are 0x12, 0x34, 0x56, and alpha 0 adds no digits, which leaves "123456".
  const TorviHandle custom = Color_FromArgbARGB(0, 18, 52, 86, Slot());
  EXPECT_EQ(Take(Color_get_Name(custom, Slot())), "123456");
  EXPECT_EQ(Take(Color_ToString(custom, Slot())), "Color [A=0, R=18, G=52, B=86]");
  EXPECT_EQ(Color_get_IsNamedColor(custom, Slot()), 0);
  EXPECT_EQ(Color_get_IsKnownColor(custom, Slot()), 0);

  const TorviHandle white = Color_FromArgb(-1, Slot());
  EXPECT_EQ(Take(Color_get_Name(white, Slot())), "ffffffff");
  EXPECT_EQ(Color_op_Equality(white, Color_get_White(Slot()), Slot()), 0);
  EXPECT_EQ(Take(Color_get_Name(Rgb(0, 0, 255), Slot())), "ff0000ff");
  EXPECT_EQ(Take(Color_get_Name(Color_FromArgb(0x00FFFFFF, Slot()), Slot())), "ffffff");
  EXPECT_EQ(Take(Color_get_Name(Color_FromArgb(0, Slot()), Slot())), "0");

  EXPECT_EQ(Color_get_IsSystemColor(FromName("activeborder"), Slot()), 1);
  // An unknown name is no failure. It makes a named colour that keeps the given spelling, has ARGB
  // 0, and is neither known nor empty.
  const TorviHandle bogus = FromName("Bogus");
  EXPECT_EQ(Take(Color_get_Name(bogus, Slot())), "Bogus");
  EXPECT_EQ(Take(Color_ToString(bogus, Slot())), "Color [Bogus]");
  EXPECT_EQ(Color_ToArgb(bogus, Slot()), 0);
  EXPECT_EQ(Color_get_IsNamedColor(bogus, Slot()), 1);
  EXPECT_EQ(Color_get_IsKnownColor(bogus, Slot()), 0);
  EXPECT_EQ(Color_get_IsEmpty(bogus, Slot()), 0);
  // Null and "" give the same result, a named colour whose name is empty, which still differs from
  // the empty colour. The cast gives both list entries one type, which the braced list needs.
  for (const wchar_t* empty : {L"", static_cast<const wchar_t*>(nullptr)}) {
    const TorviHandle h = Color_FromName(empty, Slot());
    EXPECT_EQ(Take(Color_ToString(h, Slot())), "Color []");
    EXPECT_EQ(Color_get_IsEmpty(h, Slot()), 0);
  }

  // Handle 0 reads as the empty colour throughout, so callers may pass it where they have no
  // colour.
  for (const TorviHandle empty : {Color_Empty(Slot()), TorviHandle{0}}) {
    EXPECT_EQ(Color_get_IsEmpty(empty, Slot()), 1);
    EXPECT_EQ(Take(Color_get_Name(empty, Slot())), "0");
    EXPECT_EQ(Take(Color_ToString(empty, Slot())), "Color [Empty]");
    EXPECT_EQ(Color_ToArgb(empty, Slot()), 0);
  }
  EXPECT_EQ(Color_op_Equality(Color_Empty(Slot()), 0, Slot()), 1);

  // A new alpha keeps red's three components but drops its identity: 128 is 0x80, so the name
  // becomes "80ff0000".
  const TorviHandle halfRed = Color_FromArgbAB(128, red, Slot());
  EXPECT_EQ(static_cast<uint32_t>(Color_ToArgb(halfRed, Slot())), 0x80FF0000u);
  EXPECT_EQ(Take(Color_get_Name(halfRed, Slot())), "80ff0000");
  EXPECT_EQ(Color_get_IsKnownColor(halfRed, Slot()), 0);
  // Equals with an object of another type answers 0 without a failure, whereas op_Equality reports
  // an invalid cast for it.
  EXPECT_EQ(Color_Equals(red, Byte_CreateV(1, Slot()), Slot()), 0);
  EXPECT_FALSE(Failed()) << SlotText();
}

TEST_F(ColorTest, BrightnessHueAndSaturation) {
  // Brightness is (max + min) / 510, so 255, 255, 128 gives 383 / 510. With red as the maximum,
  // hue is 60 * (g - b) / (max - min), plus 360 when negative: 255, 0, 1 gives -60/255 and so
  // lands just below 360. Greys have max equal to min, where hue and saturation must be 0 and not
  // a division by zero.
  const std::vector<std::tuple<int32_t, int32_t, int32_t, float, float, float>> rows = {
      {255, 255, 0, 0.5f, 60.0f, 1.0f},
      {255, 0, 255, 0.5f, 300.0f, 1.0f},
      {128, 128, 128, 128.0f / 255.0f * 1.0f, 0.0f, 0.0f},
      {255, 0, 0, 0.5f, 0.0f, 1.0f},
      {255, 255, 255, 1.0f, 0.0f, 0.0f},
      {0, 0, 0, 0.0f, 0.0f, 0.0f},
      {255, 255, 128, 383.0f / 510.0f, 60.0f, 1.0f},  // red and green tie: the red branch
      {255, 0, 1, 0.5f, 360.0f - 60.0f / 255.0f, 1.0f},
  };
  for (const auto& [r, g, b, brightness, hue, saturation] : rows) {
    const TorviHandle h = Rgb(r, g, b);
    EXPECT_FLOAT_EQ(Color_GetBrightness(h, Slot()), brightness) << r << "," << g << "," << b;
    EXPECT_FLOAT_EQ(Color_GetHue(h, Slot()), hue) << r << "," << g << "," << b;
    EXPECT_FLOAT_EQ(Color_GetSaturation(h, Slot()), saturation) << r << "," << g << "," << b;
  }
  // Alpha plays no part.
  EXPECT_EQ(Color_GetHue(Color_FromArgbARGB(0, 255, 255, 0, Slot()), Slot()), 60.0f);
}

TEST_F(ColorTest, ComponentsOutsideTheByteRangeFailWithTheirNameAndValue) {
  // The components are checked in the order alpha, red, green, blue, and the first bad one is
  // reported: -1 with 300 names alpha, not red.
  const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, std::string>> rows = {
      {10, 20, 256, 40, "InvalidEx2BoundArgument, green, 256, 0, 255"},
      {-1, 300, 0, 0, "InvalidEx2BoundArgument, alpha, -1, 0, 255"},
      {300, 0, 0, 0, "InvalidEx2BoundArgument, alpha, 300, 0, 255"},
      {0, -1, 0, 0, "InvalidEx2BoundArgument, red, -1, 0, 255"},
      {0, 0, 0, 256, "InvalidEx2BoundArgument, blue, 256, 0, 255"},
      {0, 0, 0, INT_MIN, "InvalidEx2BoundArgument, blue, -2147483648, 0, 255"},
      {INT_MAX, 0, 0, 0, "InvalidEx2BoundArgument, alpha, 2147483647, 0, 255"},
  };
  for (const auto& [a, r, g, b, message] : rows) {
    EXPECT_EQ(Color_FromArgbARGB(a, r, g, b, Slot()), 0u);
    EXPECT_EQ(Message(), message);
  }
  EXPECT_EQ(Rgb(0, 511, 0), 0u);  // not 511 & 0xFF
  EXPECT_EQ(Message(), "InvalidEx2BoundArgument, green, 511, 0, 255");
  EXPECT_EQ(Color_FromArgbAB(256, Color_get_Red(Slot()), Slot()), 0u);
  EXPECT_EQ(Message(), "InvalidEx2BoundArgument, alpha, 256, 0, 255");
  // The base colour is converted before alpha is checked.
  EXPECT_EQ(Color_FromArgbAB(256, Byte_CreateV(1, Slot()), Slot()), 0u);
  EXPECT_EQ(SlotText(), "Arg_InvalidCastException:");
  EXPECT_EQ(static_cast<uint32_t>(Color_ToArgb(Color_FromArgbARGB(255, 0, 255, 0, Slot()), Slot())), 0xFF00FF00u);
  // Handle 0 serves as the empty base colour here, so alpha 0 over it gives 0 and no failure.
  EXPECT_EQ(static_cast<uint32_t>(Color_ToArgb(Color_FromArgbAB(0, 0, Slot()), Slot())), 0u);
  EXPECT_FALSE(Failed());
}

TEST_F(ColorTest, EqualityNeedsAllFourFields) {
  // Red and Rgb(255, 0, 0) share 0xFFFF0000, but only the first carries a known-colour number. In
  // the same way ARGB 0, a colour named "" and the empty colour all read as 0 and still differ.
  const std::vector<std::tuple<TorviHandle, TorviHandle, bool>> rows = {
      {Color_get_Red(Slot()), Rgb(255, 0, 0), false},
      {Color_get_Aqua(Slot()), Color_get_Cyan(Slot()), false},
      {Color_get_Fuchsia(Slot()), Color_get_Magenta(Slot()), false},
      {Color_get_Red(Slot()), FromName("RED"), true},
      {Color_get_Red(Slot()), Color_get_Red(Slot()), true},
      {Rgb(1, 2, 3), Color_FromArgb(0xFF010203, Slot()), true},
      {FromName("Bogus"), FromName("Bogus"), true},
      {FromName("Bogus"), FromName("bogus"), false},  // given names compare case-sensitively
      {FromName(""), Color_Empty(Slot()), false},
      {Color_FromArgb(0, Slot()), Color_Empty(Slot()), false},
  };
  for (const auto& [a, b, equal] : rows) {
    EXPECT_EQ(Color_op_Equality(a, b, Slot()), equal ? 1 : 0) << Take(Color_get_Name(a, Slot()));
    EXPECT_EQ(Color_op_Inequality(a, b, Slot()), equal ? 0 : 1);
    EXPECT_EQ(Color_Equals(a, b, Slot()), equal ? 1 : 0);
    // Hashes are compared for equal pairs only, since unequal colours are allowed to share one.
    if (equal) {
      EXPECT_EQ(Color_GetHashCode(a, Slot()), Color_GetHashCode(b, Slot()));
    }
  }
  EXPECT_EQ(Color_Equals(Color_get_Red(Slot()), 0, Slot()), 0);
  EXPECT_FALSE(Failed());
}

TEST_F(ColorTest, AHandleOfAnotherTypeIsAnInvalidCast) {
  const TorviHandle byte = Byte_CreateV(1, Slot());
  // The 0 returned here is also a valid red component, so only the slot tells a failure from a
  // colour without red.
  EXPECT_EQ(Color_get_R(byte, Slot()), 0);
  EXPECT_EQ(SlotText(), "Arg_InvalidCastException:");
  EXPECT_EQ(Color_op_Equality(Color_get_Red(Slot()), byte, Slot()), 0);
  EXPECT_EQ(SlotText(), "Arg_InvalidCastException:");
}

}  // namespace
}  // namespace torvi::types::testing
