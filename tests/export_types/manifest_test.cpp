// The value exports the library promises, by name, against what libtorvi.so exports:
// every name is there, and no other export carries these families' prefixes.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each entry keeps its trailing underscore because HasFamilyPrefix compares the underscore too.
// The list decides which exports reach the comparison with the manifest, so a family has to appear
// both here and in kManifest: if it is only in the manifest, its names are filtered out of the nm
// output and reported as not exported; if it is in neither, its exports pass unnoticed.
const std::vector<std::string> kPrefixes = {
    "Boolean_", "Byte_",   "Char_",   "Color_",  "Point_",   "PointF_",  "Size_",      "SizeF_",      "Rectangle_",
    "RectangleF_", "CultureInfo_", "Double_",  "Int16_",  "Int32_",  "Int64_",  "Single_",  "UInt16_",  "UInt32_",
    "UInt64_",     "String_",      "TimeSpan_", "DateTime_"};

// Names are separated by whitespace alone, so the blank lines and line breaks between groups carry
// no meaning. Any word put inside the literal, even a remark, would be taken as a promised name,
// because the raw string has no comment syntax.
const char* const kManifest = R"(
Boolean_Create Boolean_CreateV Boolean_Value Boolean_GetHashCode Boolean_GetTypeCode Boolean_Equals
Boolean_EqualsO Boolean_CompareTo Boolean_CompareToV Boolean_Parse Boolean_ToString Boolean_TrueString
Boolean_FalseString

Byte_Create Byte_CreateV Byte_Value Byte_GetHashCode Byte_GetTypeCode Byte_Equals Byte_EqualsO
Byte_CompareTo Byte_CompareToV Byte_Parse Byte_ToString Byte_ToStringF Byte_MaxValue Byte_MinValue

Char_Create Char_CreateV Char_Value Char_MaxValue Char_MinValue Char_GetHashCode Char_GetTypeCode
Char_Equals Char_EqualsO Char_CompareTo Char_CompareToV Char_ToString Char_ToStringC Char_ToStringP
Char_Parse Char_IsControl Char_IsDigit Char_IsLetter Char_IsLetterOrDigit Char_IsLower Char_IsUpper
Char_IsNumber Char_IsPunctuation Char_IsSeparator Char_IsSymbol Char_IsWhiteSpace Char_IsSurrogate
Char_IsHighSurrogate Char_IsLowSurrogate Char_GetUnicodeCategory Char_GetNumericValue Char_IsControlSI
Char_IsDigitSI Char_IsLetterSI Char_IsLetterOrDigitSI Char_IsLowerSI Char_IsUpperSI Char_IsNumberSI
Char_IsPunctuationSI Char_IsSeparatorSI Char_IsSymbolSI Char_IsWhiteSpaceSI Char_IsSurrogateSI
Char_IsHighSurrogateSI Char_IsLowSurrogateSI Char_GetUnicodeCategorySI Char_GetNumericValueSI
Char_IsSurrogatePair Char_IsSurrogatePairHL Char_ConvertToUtf32 Char_ConvertToUtf32SI
Char_ConvertFromUtf32 Char_ToUpper Char_ToLower Char_ToUpperC Char_ToLowerC Char_ToUpperInvariant
Char_ToLowerInvariant

Color_get_Transparent Color_get_AliceBlue Color_get_AntiqueWhite Color_get_Aqua Color_get_Aquamarine
Color_get_Azure Color_get_Beige Color_get_Bisque Color_get_Black Color_get_BlanchedAlmond Color_get_Blue
Color_get_BlueViolet Color_get_Brown Color_get_BurlyWood Color_get_CadetBlue Color_get_Chartreuse
Color_get_Chocolate Color_get_Coral Color_get_CornflowerBlue Color_get_Cornsilk Color_get_Crimson
Color_get_Cyan Color_get_DarkBlue Color_get_DarkCyan Color_get_DarkGoldenrod Color_get_DarkGray
Color_get_DarkGreen Color_get_DarkKhaki Color_get_DarkMagenta Color_get_DarkOliveGreen
Color_get_DarkOrange Color_get_DarkOrchid Color_get_DarkRed Color_get_DarkSalmon Color_get_DarkSeaGreen
Color_get_DarkSlateBlue Color_get_DarkSlateGray Color_get_DarkTurquoise Color_get_DarkViolet
Color_get_DeepPink Color_get_DeepSkyBlue Color_get_DimGray Color_get_DodgerBlue Color_get_Firebrick
Color_get_FloralWhite Color_get_ForestGreen Color_get_Fuchsia Color_get_Gainsboro Color_get_GhostWhite
Color_get_Gold Color_get_Goldenrod Color_get_Gray Color_get_Green Color_get_GreenYellow
Color_get_Honeydew Color_get_HotPink Color_get_IndianRed Color_get_Indigo Color_get_Ivory
Color_get_Khaki Color_get_Lavender Color_get_LavenderBlush Color_get_LawnGreen Color_get_LemonChiffon
Color_get_LightBlue Color_get_LightCoral Color_get_LightCyan Color_get_LightGoldenrodYellow
Color_get_LightGreen Color_get_LightGray Color_get_LightPink Color_get_LightSalmon
Color_get_LightSeaGreen Color_get_LightSkyBlue Color_get_LightSlateGray Color_get_LightSteelBlue
Color_get_LightYellow Color_get_Lime Color_get_LimeGreen Color_get_Linen Color_get_Magenta
Color_get_Maroon Color_get_MediumAquamarine Color_get_MediumBlue Color_get_MediumOrchid
Color_get_MediumPurple Color_get_MediumSeaGreen Color_get_MediumSlateBlue Color_get_MediumSpringGreen
Color_get_MediumTurquoise Color_get_MediumVioletRed Color_get_MidnightBlue Color_get_MintCream
Color_get_MistyRose Color_get_Moccasin Color_get_NavajoWhite Color_get_Navy Color_get_OldLace
Color_get_Olive Color_get_OliveDrab Color_get_Orange Color_get_OrangeRed Color_get_Orchid
Color_get_PaleGoldenrod Color_get_PaleGreen Color_get_PaleTurquoise Color_get_PaleVioletRed
Color_get_PapayaWhip Color_get_PeachPuff Color_get_Peru Color_get_Pink Color_get_Plum
Color_get_PowderBlue Color_get_Purple Color_get_Red Color_get_RosyBrown Color_get_RoyalBlue
Color_get_SaddleBrown Color_get_Salmon Color_get_SandyBrown Color_get_SeaGreen Color_get_SeaShell
Color_get_Sienna Color_get_Silver Color_get_SkyBlue Color_get_SlateBlue Color_get_SlateGray
Color_get_Snow Color_get_SpringGreen Color_get_SteelBlue Color_get_Tan Color_get_Teal Color_get_Thistle
Color_get_Tomato Color_get_Turquoise Color_get_Violet Color_get_Wheat Color_get_White
Color_get_WhiteSmoke Color_get_Yellow Color_get_YellowGreen Color_Empty Color_FromArgb Color_FromArgbRGB
Color_FromArgbARGB Color_FromArgbAB Color_FromName Color_get_A Color_get_R Color_get_G Color_get_B
Color_ToArgb Color_get_IsKnownColor Color_get_IsEmpty Color_get_IsNamedColor Color_get_IsSystemColor
Color_get_Name Color_GetBrightness Color_GetHue Color_GetSaturation Color_ToString Color_GetHashCode
Color_op_Equality Color_op_Inequality Color_Equals

Point_Create Point_CreateXY Point_get_IsEmpty Point_get_X Point_set_X Point_get_Y Point_set_Y
Point_op_Implicit Point_op_Explicit Point_op_Addition Point_op_Subtraction Point_op_Equality
Point_op_Inequality Point_Add Point_Subtract Point_Ceiling Point_Truncate Point_Round Point_Equals
Point_GetHashCode Point_Offset Point_OffsetP Point_ToString Point_Empty

PointF_Create PointF_CreateXY PointF_get_IsEmpty PointF_get_X PointF_set_X PointF_get_Y PointF_set_Y
PointF_op_Addition PointF_op_Subtraction PointF_op_AdditionPS PointF_op_SubtractionPS PointF_op_Equality
PointF_op_Inequality PointF_Add PointF_Subtract PointF_AddPS PointF_SubtractPS PointF_Equals
PointF_GetHashCode PointF_ToString PointF_Empty

Size_Create Size_CreateS Size_CreateP Size_CreateWH Size_op_Implicit Size_op_Addition Size_op_Subtraction
Size_op_Equality Size_op_Inequality Size_op_Explicit Size_get_IsEmpty Size_get_Width Size_set_Width
Size_get_Height Size_set_Height Size_Add Size_Ceiling Size_Subtract Size_Truncate Size_Round Size_Equals
Size_GetHashCode Size_ToString Size_Empty

SizeF_Create SizeF_CreateS SizeF_CreateP SizeF_CreateWH SizeF_op_Addition SizeF_op_Subtraction
SizeF_op_Equality SizeF_op_Inequality SizeF_op_Explicit SizeF_get_IsEmpty SizeF_get_Width SizeF_set_Width
SizeF_get_Height SizeF_set_Height SizeF_Add SizeF_Subtract SizeF_Equals SizeF_GetHashCode SizeF_ToPointF
SizeF_ToSize SizeF_ToString SizeF_Empty

Rectangle_Create Rectangle_CreateXYWH Rectangle_CreateLS Rectangle_FromLTRB Rectangle_get_Location
Rectangle_get_Size Rectangle_set_Size Rectangle_get_X Rectangle_set_X Rectangle_get_Y Rectangle_set_Y
Rectangle_get_Width Rectangle_set_Width Rectangle_get_Height Rectangle_set_Height Rectangle_get_Left
Rectangle_get_Right Rectangle_get_Bottom Rectangle_op_Equality Rectangle_Truncate Rectangle_Contains
Rectangle_ContainsP Rectangle_ContainsR Rectangle_Inflate Rectangle_Intersect Rectangle_IntersectAB
Rectangle_IntersectsWith Rectangle_Union Rectangle_set_Location Rectangle_get_Top Rectangle_get_IsEmpty
Rectangle_Equals Rectangle_op_Inequality Rectangle_Ceiling Rectangle_Round Rectangle_GetHashCode
Rectangle_InflateS Rectangle_InflateRXY Rectangle_Offset Rectangle_OffsetXY Rectangle_ToString
Rectangle_Empty

RectangleF_Create RectangleF_CreateXYWH RectangleF_CreateLS RectangleF_get_Location RectangleF_get_Size
RectangleF_get_Right RectangleF_get_Bottom RectangleF_Inflate RectangleF_Union RectangleF_op_Implicit
RectangleF_FromLTRB RectangleF_set_Location RectangleF_set_Size RectangleF_get_X RectangleF_set_X
RectangleF_get_Y RectangleF_set_Y RectangleF_get_Width RectangleF_set_Width RectangleF_get_Height
RectangleF_set_Height RectangleF_get_Left RectangleF_get_Top RectangleF_get_IsEmpty RectangleF_Equals
RectangleF_op_Equality RectangleF_op_Inequality RectangleF_Contains RectangleF_ContainsP
RectangleF_ContainsR RectangleF_GetHashCode RectangleF_InflateS RectangleF_InflateRXY RectangleF_Intersect
RectangleF_IntersectAB RectangleF_IntersectsWith RectangleF_Offset RectangleF_OffsetXY RectangleF_ToString
RectangleF_Empty

CultureInfo_CreateSpecificCulture CultureInfo_get_CurrentCulture CultureInfo_set_CurrentCulture
CultureInfo_get_CurrentUICulture CultureInfo_set_CurrentUICulture CultureInfo_get_InstalledUICulture
CultureInfo_get_DefaultThreadCurrentCulture CultureInfo_set_DefaultThreadCurrentCulture
CultureInfo_get_DefaultThreadCurrentUICulture CultureInfo_set_DefaultThreadCurrentUICulture
CultureInfo_get_InvariantCulture CultureInfo_get_Parent CultureInfo_get_LCID CultureInfo_get_KeyboardLayoutId
CultureInfo_GetCultures CultureInfo_get_Name CultureInfo_get_DisplayName CultureInfo_get_NativeName
CultureInfo_get_EnglishName CultureInfo_get_TwoLetterISOLanguageName CultureInfo_get_ThreeLetterISOLanguageName
CultureInfo_get_ThreeLetterWindowsLanguageName CultureInfo_get_CompareInfo CultureInfo_get_TextInfo
CultureInfo_Equals CultureInfo_GetHashCode CultureInfo_ToString CultureInfo_GetFormat
CultureInfo_get_IsNeutralCulture CultureInfo_get_CultureTypes CultureInfo_get_NumberFormat
CultureInfo_set_NumberFormat CultureInfo_get_DateTimeFormat CultureInfo_set_DateTimeFormat
CultureInfo_ClearCachedData CultureInfo_get_UseUserOverride CultureInfo_GetConsoleFallbackUICulture
CultureInfo_Clone CultureInfo_ReadOnly CultureInfo_get_IsReadOnly CultureInfo_GetCultureInfo
CultureInfo_GetCultureInfoN CultureInfo_GetCultureInfoNA CultureInfo_get_IetfLanguageTag
CultureInfo_GetCultureInfoByIetfLanguageTag

Double_Create Double_CreateV Double_Value Double_IsInfinity Double_IsPositiveInfinity Double_IsNegativeInfinity
Double_IsNaN Double_CompareTo Double_CompareToV Double_Equals Double_EqualsO Double_op_Equality
Double_op_Inequality Double_op_LessThan Double_op_GreaterThan Double_op_LessThanOrEqual
Double_op_GreaterThanOrEqual Double_GetHashCode Double_GetTypeCode Double_ToString Double_ToStringF
Double_ToStringP Double_ToStringFP Double_Parse Double_MinValue Double_MaxValue Double_Epsilon
Double_NegativeInfinity Double_PositiveInfinity Double_NaN

Int16_Create Int16_CreateV Int16_Value Int16_CompareTo Int16_CompareToV Int16_Equals Int16_EqualsO
Int16_GetHashCode Int16_ToString Int16_Parse Int16_GetTypeCode Int16_MaxValue Int16_MinValue

Int32_Create Int32_CreateV Int32_Value Int64_Create Int64_CreateV Int64_Value Single_Create Single_CreateV
Single_Value UInt16_Create UInt16_CreateV UInt16_Value UInt32_Create UInt32_CreateV UInt32_Value
UInt64_Create UInt64_CreateV UInt64_Value String_Create String_CreateV String_Value

TimeSpan_CreateTimeSpan TimeSpan_CreateTimeSpanT TimeSpan_FromTicks TimeSpan_FromDays TimeSpan_FromHours
TimeSpan_FromMinutes TimeSpan_FromSeconds TimeSpan_FromMilliseconds TimeSpan_Parse TimeSpan_Zero
TimeSpan_MaxValue TimeSpan_MinValue TimeSpan_TicksPerMillisecond TimeSpan_TicksPerSecond
TimeSpan_TicksPerMinute TimeSpan_TicksPerHour TimeSpan_TicksPerDay TimeSpan_get_Ticks TimeSpan_get_Days
TimeSpan_get_Hours TimeSpan_get_Minutes TimeSpan_get_Seconds TimeSpan_get_Milliseconds
TimeSpan_get_TotalDays TimeSpan_get_TotalHours TimeSpan_get_TotalMinutes TimeSpan_get_TotalSeconds
TimeSpan_get_TotalMilliseconds TimeSpan_GetHashCode TimeSpan_Add TimeSpan_Subtract TimeSpan_op_Addition
TimeSpan_op_Subtraction TimeSpan_Negate TimeSpan_op_UnaryNegation TimeSpan_Duration TimeSpan_Compare
TimeSpan_CompareTo TimeSpan_CompareToV TimeSpan_Equals TimeSpan_EqualsO TimeSpan_EqualsTT
TimeSpan_op_Equality TimeSpan_op_Inequality TimeSpan_op_LessThan TimeSpan_op_LessThanOrEqual
TimeSpan_op_GreaterThan TimeSpan_op_GreaterThanOrEqual TimeSpan_ToString TimeSpan_ToStringF
DateTime_CreateDateTime DateTime_MinValue DateTime_MaxValue DateTime_get_Now DateTime_get_UtcNow
DateTime_get_Today DateTime_DaysInMonth DateTime_IsLeapYear DateTime_get_Date DateTime_get_Day
DateTime_get_DayOfWeek DateTime_get_DayOfYear DateTime_get_Hour DateTime_get_Kind
DateTime_get_Millisecond DateTime_get_Minute DateTime_get_Month DateTime_get_Second DateTime_get_Ticks
DateTime_get_TimeOfDay DateTime_get_Year DateTime_GetHashCode DateTime_GetTypeCode DateTime_Add
DateTime_AddDays DateTime_AddHours DateTime_AddMilliseconds DateTime_AddMinutes DateTime_AddMonths
DateTime_AddSeconds DateTime_AddTicks DateTime_AddYears DateTime_Subtract DateTime_SubtractV
DateTime_op_Addition DateTime_op_Subtraction DateTime_op_SubtractionDD DateTime_Compare
DateTime_CompareTo DateTime_CompareToV DateTime_Equals DateTime_EqualsV DateTime_EqualsTT
DateTime_op_Equality DateTime_op_Inequality DateTime_op_LessThan DateTime_op_LessThanOrEqual
DateTime_op_GreaterThan DateTime_op_GreaterThanOrEqual DateTime_ToLocalTime DateTime_ToUniversalTime
DateTime_IsDaylightSavingTime DateTime_FromFileTime DateTime_FromFileTimeUtc DateTime_ToFileTime
DateTime_ToFileTimeUtc DateTime_FromBinary DateTime_ToBinary DateTime_FromOADate DateTime_ToOADate
DateTime_ToString DateTime_ToStringF DateTime_ToLongDateString DateTime_ToLongTimeString
DateTime_ToShortDateString DateTime_ToShortTimeString DateTime_GetDateTimeFormats DateTime_Parse
)";

// Splits kManifest into a sorted set. A name listed twice collapses into one entry, and failures
// come out in alphabetical order rather than in the order of the text. The set is built anew on
// each call.
std::set<std::string> Manifest() {
  std::istringstream words(kManifest);
  std::set<std::string> names;
  // Extraction skips runs of spaces and newlines, so the newline that opens the raw string yields
  // no empty name; the loop ends when no word is left.
  for (std::string name; words >> name;) names.insert(name);
  return names;
}

// The family is what comes before the first '_', so "Point_" never claims "PointF_...".
bool HasFamilyPrefix(const std::string& name) {
  // Only the first underscore counts: in "RectangleF_get_X" it is at index 10, so the prefix is
  // the first 11 characters, "RectangleF_", and the later underscores play no part.
  const std::size_t underscore = name.find('_');
  // A symbol without an underscore cannot belong to a family. A mangled C++ name such as "_ZN..."
  // does have one, at index 0, which gives the prefix "_" and matches no entry.
  if (underscore == std::string::npos) return false;
  const std::string prefix = name.substr(0, underscore + 1);
  // Whole prefixes are compared for equality, not by how a name starts, so the order of kPrefixes
  // does not matter.
  for (const auto& family : kPrefixes) {
    if (prefix == family) return true;
  }
  return false;
}

// The defined dynamic symbols of the built library, as the loader sees them.
std::set<std::string> ExportedWithFamilyPrefixes() {
  // The -D option reads the dynamic symbol table rather than the full one, and --defined-only
  // drops the symbols the library merely imports. The single quotes keep a path with spaces
  // together as one shell argument.
  const std::string command = std::string("nm -D --defined-only '") + TORVI_LIBRARY + "'";
  // The smart pointer runs pclose on each way out of the function, which also waits for the child
  // process, and skips it when popen returned null. popen starts a shell and succeeds even if that
  // shell cannot find nm; the output is then empty, and the test reports every promised name as
  // not exported.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  // EXPECT rather than ASSERT, since the ASSERT macros return without a value and so do not
  // compile in a function that returns a set. The failure is recorded here and the null check
  // below leaves with an empty set.
  EXPECT_NE(pipe, nullptr);
  std::set<std::string> names;
  if (!pipe) return names;
  char line[512];
  // fgets stores at most 511 characters at a time, so a longer line arrives in several pieces. The
  // lines of the family names are far shorter than that and arrive whole.
  while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::istringstream fields(line);
    std::string address, kind, name;
    // A line reads like "0000000000012340 T Point_Add": address, kind, name. A line with fewer
    // than three fields is skipped. The kind is read only to get past it, so exported data counts
    // just as exported functions do.
    if (fields >> address >> kind >> name && HasFamilyPrefix(name)) names.insert(name);
  }
  return names;
}

// Compares the two sets in both directions, so a removed export and an unannounced new one both
// fail. EXPECT keeps the loops going, and one run lists every difference.
TEST(ManifestTest, LibraryExportsExactlyTheManifest) {
  const std::set<std::string> manifest = Manifest();
  const std::set<std::string> exported = ExportedWithFamilyPrefixes();
  for (const auto& name : manifest) EXPECT_TRUE(exported.count(name)) << "not exported: " << name;
  // Covers only names that passed the family filter; exports outside the listed families are not
  // reported here.
  for (const auto& name : exported) EXPECT_TRUE(manifest.count(name)) << "exported but not promised: " << name;
}

// Reads a whole header, given by its name relative to include/torvi in the source tree, not in an
// install directory. A file that cannot be opened marks the running test as failed and comes back
// as an empty string, so callers go on and simply find nothing in it.
std::string ReadHeader(const std::string& file) {
  std::ifstream in(std::string(TORVI_SOURCE_DIR) + "/include/torvi/" + file);
  EXPECT_TRUE(in) << file;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The cast matters where char is signed: a byte above 127 would reach isalnum as a negative value,
// for which its behaviour is undefined.
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The identifier that ends just before `end` in text.
std::string IdentifierBefore(const std::string& text, std::size_t end) {
  // Walks back from `end`, which is itself excluded. With `end` at the parenthesis of "int
  // Point_Add(", it stops at the space and returns "Point_Add". If the character just before `end`
  // is not part of an identifier, the result is empty, so a declaration must have no space between
  // its name and the parenthesis.
  std::size_t begin = end;
  while (begin > 0 && IsIdentifierChar(text[begin - 1])) --begin;
  return text.substr(begin, end - begin);
}

// The names the public C headers declare: "TORVI_API <type> <name>(" declarations, and
// the colour getters of the X-macro list in types_color.h.
std::set<std::string> DeclaredNames() {
  std::set<std::string> names;
  // Looks at the directory itself and not at subdirectories. The iteration order is unspecified,
  // which does no harm because the names go into a set.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TORVI_SOURCE_DIR) + "/include/torvi")) {
    const std::string file = entry.path().filename().string();
    const std::string text = ReadHeader(file);
    // The trailing space in the search text requires the marker to be followed by a space on the
    // same line. Other text that happens to match may add stray identifiers, which are harmless:
    // the set is only asked whether it contains the promised names.
    for (std::size_t at = text.find("TORVI_API "); at != std::string::npos; at = text.find("TORVI_API ", at + 1)) {
      const std::size_t paren = text.find('(', at);
      const std::size_t semicolon = text.find(';', at);
      // The parenthesis has to come before the next semicolon. For a variable declaration, the
      // next parenthesis belongs to some later declaration, past the semicolon, and would yield a
      // wrong name. When no semicolon follows, npos is the largest value and the comparison still
      // holds.
      if (paren != std::string::npos && paren < semicolon) names.insert(IdentifierBefore(text, paren));
    }
    // The macro list pastes these getters together, so their full names do not stand in the header
    // text for the loop above to find.
    if (file == "types_color.h") {
      for (std::size_t at = text.find("X("); at != std::string::npos; at = text.find("X(", at + 1)) {
        const std::size_t close = text.find(')', at);
        // The offset 2 skips "X(". For "X(Red)" found at 0, the closing parenthesis is at 5, the
        // length is 5 - 0 - 2 = 3, and the result is "Color_get_Red". Everything between the
        // parentheses is taken, so an entry must hold the colour name alone, without spaces or
        // further arguments.
        if (close != std::string::npos) names.insert("Color_get_" + text.substr(at + 2, close - at - 2));
      }
    }
  }
  return names;
}

// Every promised name is declared in the public C headers, and torvi.h includes every
// family header.
TEST(ManifestTest, EveryNameIsDeclaredInTheCHeaders) {
  // Checked in one direction only: headers may declare names that the manifest does not list.
  const std::set<std::string> declared = DeclaredNames();
  for (const auto& name : Manifest()) EXPECT_TRUE(declared.count(name)) << "not declared: " << name;
  const std::string torviH = ReadHeader("torvi.h");
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TORVI_SOURCE_DIR) + "/include/torvi")) {
    const std::string file = entry.path().filename().string();
    // The umbrella header is not expected to include itself, and core.h is exempt from the check.
    if (file == "torvi.h" || file == "core.h") continue;
    // The match is literal, so the include must use quotes, a single space and the "torvi/" path.
    // Every other entry in the directory has to be included this way, so adding a header there
    // without adding it to torvi.h fails the test.
    EXPECT_NE(torviH.find("#include \"torvi/" + file + "\""), std::string::npos) << file;
  }
}

// Complements the nm comparison by loading the library for real. A lookup through the handle also
// searches the library's dependencies, so it does not by itself show which library defines a name;
// the nm comparison does.
TEST(ManifestTest, EveryNameResolvesThroughTheLoader) {
  // RTLD_NOW resolves all undefined functions during the load, so a missing dependency shows up
  // here and not at some later call. RTLD_LOCAL keeps the symbols out of the global scope.
  std::unique_ptr<void, int (*)(void*)> library(dlopen(TORVI_LIBRARY, RTLD_NOW | RTLD_LOCAL), dlclose);
  // ASSERT stops the test here, because a lookup through a null handle would not be a lookup in
  // this library. dlerror supplies the loader's own explanation and is called only on failure.
  ASSERT_NE(library, nullptr) << dlerror();
  for (const auto& name : Manifest()) EXPECT_NE(dlsym(library.get(), name.c_str()), nullptr) << name;
}

}  // namespace
