// Every reader of number texts in the library, side by side over one table of texts:
// the invariant float text of the foundation, the settings and engine-answer numbers,
// the late-bound parameter items, the value exports under a culture and the JSON
// reader. They scan through one scanner (foundation/text/number_scanner.h) and differ
// on purpose (signs, separators, words, what happens out of range); a row shows where. The table sits here because this is the lowest test
// program that links every reader.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "export/latebound/para_values.h"
#include "export_types/formatting.h"
#include "foundation/errors.h"
#include "foundation/text/number_text.h"
#include "foundation/text/utf.h"
#include "ocr/json/json_parser.h"
#include "ocr/support/invariant_number.h"

namespace torvi::types {
namespace {

// Two tables of UTF-16 texts are run through two lists of readers, and each result is compared as
// a short string. The readers fail in different ways (exception, empty optional, status, bool or
// NaN), so small adapters turn their results into one kind of string: a value, "none", "format",
// "overflow" or the name of a failure. ExpectRows then pairs outcome i of a row with reader i of
// the list. The order of IntegerReaders and FloatReaders is therefore the column order of the
// tables, and adding, removing or moving a reader means changing every row.
std::string Utf8(std::u16string_view text) { return text::Utf16ToUtf8(text); }

// "12", "-0", "1.5", "inf", "nan": the value as a row writes it.
std::string Show(double value) {
  // A NaN is shown without its sign, so the text "-nan" is expected as "nan" wherever it is
  // accepted.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  // -0.0 == 0 is true, so only the sign bit tells the two apart. The rows need that difference:
  // "-0" and "-1e-400" must come back as "-0" from the invariant float reader.
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char text[40];
  // With no precision given, to_chars writes the shortest text that reads back as the same double.
  // That is why the row "4.9e-324" expects "5e-324": both name the same smallest double. Such a
  // text takes at most 24 characters, as in "-2.2250738585072014e-308", so the buffer always has
  // room and the error code is not looked at.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general).ptr;
  return std::string(text, end);
}
// Adapter for the readers that report failure as an empty optional. The result does not say why
// the reading failed: for "para int", both "12a" and "2147483648" come out as "none".
template <class T>
std::string Show(const std::optional<T>& value) {
  if (!value) return "none";
  // Integers must not take the double path. 9223372036854775807 would be converted to a double and
  // come out as 9.223372036854776e+18, hiding an error in the last digits. In the other direction,
  // std::to_string on a double would write 0.001 as "0.001000".
  if constexpr (std::is_floating_point_v<T>) {
    return Show(*value);
  } else {
    return std::to_string(*value);
  }
}

// What a throwing reader gives: its value, or "format" / "overflow" when it fails with
// that kind and the message its callers see, or the kind of any other failure.
template <class F>
std::string Outcome(F&& read, const char* overflowMessage) {
  // Handlers are tried from the top, so the general Exception handler has to stay last. Placed
  // first, it would also take format and overflow failures and give their kind names in place of
  // the short words the rows expect.
  try {
    return read();
  } catch (const FormatException& e) {
    // A format failure with any other message gives "format: " and that message. No row expects
    // this, so a changed message fails the row and the test output shows the new wording.
    return std::string(e.what()) == "Input string was not in a correct format." ? "format" : "format: " + e.Message();
  } catch (const OverflowException& e) {
    // The expected message names the target type, so it comes in from the caller. An Int64 message
    // thrown by the Int32 reader would show as "overflow: ..." and fail the row.
    return e.Message() == overflowMessage ? "overflow" : "overflow: " + e.Message();
  } catch (const Exception& e) {
    // sizeof counts the closing null character, so sizeof "torvi." - 1 is 6, and the first six
    // characters of the kind name are dropped without being compared. What is left is what the
    // rows write, such as "JsonReaderException". A kind name shorter than six characters would
    // make substr throw std::out_of_range.
    return std::string(e.KindName()).substr(sizeof "torvi." - 1);
  }
}

// The value counts only when the status is Ok. Callers may pass whatever the variable holds after
// a failed parse, since the other two cases ignore it.
std::string Status(ParseStatus status, std::int64_t value) {
  switch (status) {
    case ParseStatus::Ok: return std::to_string(value);
    case ParseStatus::BadFormat: return "format";
    case ParseStatus::Overflow: return "overflow";
  }
  // Reached only for a status that has no case above. No row expects "?", so a new status shows up
  // as a failed row.
  return "?";
}

// A culture unlike the invariant one in every symbol the readers look at.
NumberFormatInfo OtherCulture() {
  NumberFormatInfo format;
  // U+2212 takes the place of the ASCII hyphen. Under this culture "-12" is a format failure for
  // the 16-bit reader, while U+2212 followed by 5 reads as -5. The double reader is more lenient
  // and still takes "-12" as -12.
  format.negativeSign = u"\u2212";
  // The plus sign is the plain one, so "+12" reads as 12 in both culture columns.
  format.positiveSign = u"+";
  // The comma now starts the fraction: "1,5" is 1.5 here but 15 under the invariant format, where
  // the comma only separates groups. A point has no meaning in this culture, so "1.5" is a format
  // failure.
  format.numberDecimalSeparator = u",";
  // U+202F is a narrow no-break space. The rows also expect a plain space and U+00A0 to be taken
  // as this separator: "1 000,5" gives 1000.5, and even "1 2" gives 12.
  format.numberGroupSeparator = u"\u202f";
  // The infinity words belong to the format, so "Infinity" fails under this culture and the single
  // character U+221E reads as infinity. Under the invariant format it is the other way round.
  format.positiveInfinitySymbol = u"\u221e";
  format.negativeInfinitySymbol = u"\u2212\u221e";
  // Letter case does not matter to the reader: the rows expect both "NaN" and "nan" to be read as
  // NaN. "-nan" is refused here, though the invariant format takes it.
  format.nanSymbol = u"NaN";
  return format;
}

// One column of a table. The function must turn every outcome into text, failures included:
// ExpectRows has no handler, so an exception that leaves read ends the whole test, not just one
// cell.
struct Reader {
  const char* name;
  // std::function lets lambdas and the plain function JsonOf sit in one list.
  std::function<std::string(std::u16string_view)> read;
};

// A default-constructed NumberFormatInfo serves as the invariant format. It is built on the first
// call and lives until the program ends, so the reader lambdas can ask for it on each use without
// keeping a copy.
const NumberFormatInfo& Invariant() {
  static const NumberFormatInfo format;
  return format;
}
// Built once from OtherCulture and then shared by the "other int16" and "other double" columns, so
// both are read with the same symbols.
const NumberFormatInfo& Other() {
  static const NumberFormatInfo format = OtherCulture();
  return format;
}

// Shared by the "double" and "json" columns, which must both fail with exactly this text to count
// as "overflow".
constexpr const char* kDoubleOverflow = "Value was either too large or too small for a Double.";

// The range is passed in as arguments while the result is 64 bits wide, so 32768 is reported as
// Overflow and is not cut down to 16 bits. Form is judged before range: under the other culture
// "-32769" is "format", since the hyphen is no sign there, and not "overflow".
std::string Int16Of(std::u16string_view text, const NumberFormatInfo& format) {
  std::int64_t value = 0;
  const ParseStatus status = ParseInteger(text, -32768, 32767, value, format);
  return Status(status, value);
}

// ParseDouble reports only success or failure, so this adapter has no overflow outcome. A number
// out of range counts as read: "1e400" gives "inf" and "1e-400" gives "0".
std::string DoubleOf(std::u16string_view text, const NumberFormatInfo& format) {
  double value = 0;
  return ParseDouble(text, value, format) ? Show(value) : "format";
}

// The JSON reader's number (i: a 64-bit integer, d: a double) for a text of one value.
std::string JsonOf(std::u16string_view text) {
  return Outcome(
      [&] {
        // Parsing happens inside the lambda so that Outcome catches what it throws. The rows show
        // that text after the first value is not looked at: "1 2" and "1,000" both give "i:1",
        // while "12a" fails because the letter touches the number.
        const ocr::JsonValue value = ocr::JsonParser::Parse(text);
        // The prefix records which type the parser chose, not just the value. A point or an
        // exponent makes a double even for a whole number, so "5." gives "d:5" and "1e3" gives
        // "d:1000". Digits alone stay an integer up to 9223372036854775807, and one more gives a
        // double. "-0" is read as an integer and loses its sign, giving "i:0".
        if (auto i = value.As<std::int64_t>()) return "i:" + std::to_string(*i);
        if (auto d = value.As<double>()) return "d:" + Show(*d);
        // "none" is the outcome for an empty or blank text and also for ",5", where nothing stands
        // before the comma. "other" marks any remaining kind of value, which no row expects.
        return std::string(value.IsNone() ? "none" : "other");
      },
      kDoubleOverflow);
}

// Columns of the integer table, from left to right. The first two throw, the two optional readers
// after them give "none" for bad form and bad range alike, "para number" answers yes or no, and
// the 16-bit pair returns a status. The list is built on the first call and then reused.
const std::vector<Reader>& IntegerReaders() {
  static const std::vector<Reader> readers = {
      {"int32",
       [](auto t) {
         // The call to the parser has to be inside the lambda handed to Outcome. Evaluated before
         // that, its exception would pass by the handlers.
         return Outcome([&] { return std::to_string(ocr::ParseInvariantInt32(t)); },
                        "Value was either too large or too small for an Int32.");
       }},
      {"int64",
       [](auto t) {
         // The same form rules as the 32-bit reader with a wider range: "2147483648" overflows
         // there and is a value here.
         return Outcome([&] { return std::to_string(ocr::ParseInvariantInt64(t)); },
                        "Value was either too large or too small for an Int64.");
       }},
      {"para int", [](auto t) { return Show(exports::latebound::ParseInt32(t)); }},
      {"para long", [](auto t) { return Show(exports::latebound::ParseInt64(t)); }},
      {"para number", [](auto t) { return std::string(exports::latebound::IsNumber(t) ? "yes" : "no"); }},
      {"int16", [](auto t) { return Int16Of(t, Invariant()); }},
      {"other int16", [](auto t) { return Int16Of(t, Other()); }},
  };
  return readers;
}

// Columns of the float table, from left to right. The first reader answers NaN for a text it
// cannot read, so its "nan" stands both for the word NaN and for a failure; the columns beside it
// tell which one a row means. Only "double" and "json" can give "overflow".
const std::vector<Reader>& FloatReaders() {
  static const std::vector<Reader> readers = {
      {"float", [](auto t) { return Show(NumberText::ParseDoubleOrNaN(t)); }},
      {"double", [](auto t) { return Outcome([&] { return Show(ocr::ParseInvariantDouble(t)); }, kDoubleOverflow); }},
      {"para double", [](auto t) { return Show(exports::latebound::ParseDouble(t)); }},
      {"culture double", [](auto t) { return DoubleOf(t, Invariant()); }},
      {"other double", [](auto t) { return DoubleOf(t, Other()); }},
      {"json", JsonOf},
  };
  return readers;
}

// Filled by position in the tables: first the text, then the braced list of outcomes.
struct Row {
  std::u16string text;
  // One outcome per reader, in the readers' order.
  std::vector<std::string> expected;
};

// Must return void, because ASSERT_EQ leaves the function with a plain return.
void ExpectRows(const std::vector<Reader>& readers, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    // Stops before the inner loop, which would otherwise read past the end of a row that has too
    // few outcomes. A row with too many is stopped as well, since its last columns would never be
    // compared.
    ASSERT_EQ(row.expected.size(), readers.size()) << Utf8(row.text);
    for (std::size_t i = 0; i < readers.size(); ++i) {
      // EXPECT_EQ lets the loop go on after a mismatch, so one run lists every cell that differs,
      // each with its text and reader name.
      EXPECT_EQ(readers[i].read(row.text), row.expected[i]) << "'" << Utf8(row.text) << "' read as " << readers[i].name;
    }
  }
}

// The long numbers sit on the edges of the ranges. 9223372036854775808 overflows 64 bits, yet with
// a minus sign it is the lowest valid value, so the sign has to be part of the range check.
// 18446744073709551626 is 2^64 + 10: a sum that wrapped around would give 10 and look valid, so
// the row demands "overflow". "para number" judges only the form and says "yes" to numbers that no
// integer reader here can hold. Digits outside ASCII, such as U+0661 and U+FF11, are refused in
// every column.
TEST(NumberTexts, IntegerReadersTakeEachTextAsTheyAlwaysHave) {
  // clang-format off
  const std::vector<Row> rows = {
      //                         int32          int64                   para int       para long               para number    int16       other int16
      {u"12",                   {"12",          "12",                   "12",          "12",                   "yes",         "12",       "12"}},
      {u" \t12\v ",             {"12",          "12",                   "12",          "12",                   "yes",         "12",       "12"}},
      {u"+12",                  {"12",          "12",                   "12",          "12",                   "yes",         "12",       "12"}},
      {u"-12",                  {"-12",         "-12",                  "-12",         "-12",                  "yes",         "-12",      "format"}},
      {u"-0",                   {"0",           "0",                    "0",           "0",                    "yes",         "0",        "format"}},
      {u"00012",                {"12",          "12",                   "12",          "12",                   "yes",         "12",       "12"}},
      {u"",                     {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"   ",                  {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"+",                    {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"-",                    {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"--1",                  {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"+-1",                  {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"1 2",                  {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"0x10",                 {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"12a",                  {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"1.5",                  {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"1,000",                {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"1e3",                  {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"2147483647",           {"2147483647",  "2147483647",           "2147483647",  "2147483647",           "yes",         "overflow", "overflow"}},
      {u"2147483648",           {"overflow",    "2147483648",           "none",        "2147483648",           "yes",         "overflow", "overflow"}},
      {u"-2147483648",          {"-2147483648", "-2147483648",          "-2147483648", "-2147483648",          "yes",         "overflow", "format"}},
      {u"-2147483649",          {"overflow",    "-2147483649",          "none",        "-2147483649",          "yes",         "overflow", "format"}},
      {u"9223372036854775807",  {"overflow",    "9223372036854775807",  "none",        "9223372036854775807",  "yes",         "overflow", "overflow"}},
      {u"9223372036854775808",  {"overflow",    "overflow",             "none",        "none",                 "yes",         "overflow", "overflow"}},
      {u"-9223372036854775808", {"overflow",    "-9223372036854775808", "none",        "-9223372036854775808", "yes",         "overflow", "format"}},
      {u"-9223372036854775809", {"overflow",    "overflow",             "none",        "none",                 "yes",         "overflow", "format"}},
      {u"18446744073709551626", {"overflow",    "overflow",             "none",        "none",                 "yes",         "overflow", "overflow"}},
      {u"32767",                {"32767",       "32767",                "32767",       "32767",                "yes",         "32767",    "32767"}},
      {u"32768",                {"32768",       "32768",                "32768",       "32768",                "yes",         "overflow", "overflow"}},
      {u"-32768",               {"-32768",      "-32768",               "-32768",      "-32768",               "yes",         "-32768",   "format"}},
      {u"-32769",               {"-32769",      "-32769",               "-32769",      "-32769",               "yes",         "overflow", "format"}},
      {u"\u22125",              {"format",      "format",               "none",        "none",                 "no",          "format",   "-5"}},
      {u"-5",                   {"-5",          "-5",                   "-5",          "-5",                   "yes",         "-5",       "format"}},
      {u"\u0661\u0662",         {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
      {u"\uff11",               {"format",      "format",               "none",        "none",                 "no",          "format",   "format"}},
  };
  // clang-format on
  ExpectRows(IntegerReaders(), rows);
}

// Out of range, "double" and "json" throw in both directions, so even "1e-400" is "overflow",
// while the others round to infinity or to a signed zero. "0e999999" is plain 0 everywhere,
// because a zero stays zero whatever its exponent. 1.7976931348623159e308 lies just above the
// largest double and rounds to infinity. With the comma as group separator, its position after the
// first digit is not checked: "1,,2" is 12 and "1,e3" is 1000, but ",5" fails. The invariant float
// reader takes no separators at all, so "1,000" is NaN there.
TEST(NumberTexts, FloatReadersTakeEachTextAsTheyAlwaysHave) {
  // clang-format off
  const std::vector<Row> rows = {
      //                            float                     double                    para double               culture double            other double              json
      {u"12",                      {"12",                     "12",                     "12",                     "12",                     "12",                     "i:12"}},
      {u" \t12\v ",                {"12",                     "12",                     "12",                     "12",                     "12",                     "i:12"}},
      {u"+12",                     {"12",                     "12",                     "12",                     "12",                     "12",                     "JsonReaderException"}},
      {u"-12",                     {"-12",                    "-12",                    "-12",                    "-12",                    "-12",                    "i:-12"}},
      {u"-0",                      {"-0",                     "-0",                     "-0",                     "-0",                     "-0",                     "i:0"}},
      {u"",                        {"nan",                    "format",                 "none",                   "format",                 "format",                 "none"}},
      {u"   ",                     {"nan",                    "format",                 "none",                   "format",                 "format",                 "none"}},
      {u"+",                       {"nan",                    "format",                 "none",                   "format",                 "format",                 "JsonReaderException"}},
      {u"-",                       {"nan",                    "format",                 "none",                   "format",                 "format",                 "format"}},
      {u"--1",                     {"nan",                    "format",                 "none",                   "format",                 "format",                 "format"}},
      {u"1 2",                     {"nan",                    "format",                 "none",                   "format",                 "12",                     "i:1"}},
      {u"0x10",                    {"nan",                    "format",                 "none",                   "format",                 "format",                 "format"}},
      {u"12a",                     {"nan",                    "format",                 "none",                   "format",                 "format",                 "format"}},
      {u"1.5",                     {"1.5",                    "1.5",                    "1.5",                    "1.5",                    "format",                 "d:1.5"}},
      {u"-2.25",                   {"-2.25",                  "-2.25",                  "-2.25",                  "-2.25",                  "format",                 "d:-2.25"}},
      {u".5",                      {"0.5",                    "0.5",                    "0.5",                    "0.5",                    "format",                 "d:0.5"}},
      {u"5.",                      {"5",                      "5",                      "5",                      "5",                      "format",                 "d:5"}},
      {u".",                       {"nan",                    "format",                 "none",                   "format",                 "format",                 "format"}},
      {u"-.5",                     {"-0.5",                   "-0.5",                   "-0.5",                   "-0.5",                   "format",                 "d:-0.5"}},
      {u"1.5.3",                   {"nan",                    "format",                 "none",                   "format",                 "format",                 "format"}},
      {u"1,000",                   {"nan",                    "1000",                   "1000",                   "1000",                   "1",                      "i:1"}},
      {u"1,000.5",                 {"nan",                    "1000.5",                 "1000.5",                 "1000.5",                 "format",                 "i:1"}},
      {u"1,,2",                    {"nan",                    "12",                     "12",                     "12",                     "format",                 "i:1"}},
      {u",5",                      {"nan",                    "format",                 "none",                   "format",                 "0.5",                    "none"}},
      {u"1,",                      {"nan",                    "1",                      "1",                      "1",                      "1",                      "i:1"}},
      {u"1.5,3",                   {"nan",                    "format",                 "none",                   "format",                 "format",                 "d:1.5"}},
      {u"1,e3",                    {"nan",                    "1000",                   "1000",                   "1000",                   "1000",                   "i:1"}},
      {u"1e3",                     {"1000",                   "1000",                   "1000",                   "1000",                   "1000",                   "d:1000"}},
      {u"1E+3",                    {"1000",                   "1000",                   "1000",                   "1000",                   "1000",                   "d:1000"}},
      {u"1e-3",                    {"0.001",                  "0.001",                  "0.001",                  "0.001",                  "0.001",                  "d:0.001"}},
      {u"1e",                      {"nan",                    "format",                 "none",                   "format",                 "format",                 "format"}},
      {u"1e+",                     {"nan",                    "format",                 "none",                   "format",                 "format",                 "format"}},
      {u"1.0e5",                   {"100000",                 "100000",                 "100000",                 "100000",                 "format",                 "d:100000"}},
      {u"1e3.5",                   {"nan",                    "format",                 "none",                   "format",                 "format",                 "format"}},
      {u"0e999999",                {"0",                      "0",                      "0",                      "0",                      "0",                      "d:0"}},
      {u"1e99999999999999999999",  {"inf",                    "overflow",               "inf",                    "inf",                    "inf",                    "overflow"}},
      {u"1e-99999999999999999999", {"0",                      "overflow",               "0",                      "0",                      "0",                      "overflow"}},
      {u"Infinity",                {"inf",                    "format",                 "inf",                    "inf",                    "format",                 "JsonReaderException"}},
      {u"-infinity",               {"-inf",                   "format",                 "-inf",                   "-inf",                   "format",                 "format"}},
      {u"+INFINITY",               {"inf",                    "format",                 "inf",                    "inf",                    "format",                 "JsonReaderException"}},
      {u"NaN",                     {"nan",                    "format",                 "nan",                    "nan",                    "nan",                    "JsonReaderException"}},
      {u"nan",                     {"nan",                    "format",                 "nan",                    "nan",                    "nan",                    "JsonReaderException"}},
      {u"-nan",                    {"nan",                    "format",                 "nan",                    "nan",                    "format",                 "format"}},
      {u"\u0131nfinity",           {"inf",                    "format",                 "none",                   "format",                 "format",                 "JsonReaderException"}},
      {u"inf",                     {"nan",                    "format",                 "none",                   "format",                 "format",                 "JsonReaderException"}},
      {u"\u221e",                  {"nan",                    "format",                 "none",                   "format",                 "inf",                    "JsonReaderException"}},
      {u"\u2212\u221e",            {"nan",                    "format",                 "none",                   "format",                 "-inf",                   "JsonReaderException"}},
      {u"1e400",                   {"inf",                    "overflow",               "inf",                    "inf",                    "inf",                    "overflow"}},
      {u"-1e400",                  {"-inf",                   "overflow",               "-inf",                   "-inf",                   "-inf",                   "overflow"}},
      {u"1e-400",                  {"0",                      "overflow",               "0",                      "0",                      "0",                      "overflow"}},
      {u"-1e-400",                 {"-0",                     "overflow",               "-0",                     "-0",                     "-0",                     "overflow"}},
      {u"4.9e-324",                {"5e-324",                 "5e-324",                 "5e-324",                 "5e-324",                 "format",                 "d:5e-324"}},
      {u"1.7976931348623159e308",  {"inf",                    "overflow",               "inf",                    "inf",                    "format",                 "overflow"}},
      {u"9223372036854775807",     {"9.223372036854776e+18",  "9.223372036854776e+18",  "9.223372036854776e+18",  "9.223372036854776e+18",  "9.223372036854776e+18",  "i:9223372036854775807"}},
      {u"9223372036854775808",     {"9.223372036854776e+18",  "9.223372036854776e+18",  "9.223372036854776e+18",  "9.223372036854776e+18",  "9.223372036854776e+18",  "d:9.223372036854776e+18"}},
      {u"\u22125",                 {"nan",                    "format",                 "none",                   "format",                 "-5",                     "JsonReaderException"}},
      {u"-5",                      {"-5",                     "-5",                     "-5",                     "-5",                     "-5",                     "i:-5"}},
      {u"\u22121,5",               {"nan",                    "format",                 "none",                   "format",                 "-1.5",                   "JsonReaderException"}},
      {u"1,5",                     {"nan",                    "15",                     "15",                     "15",                     "1.5",                    "i:1"}},
      {u"1\u202f000,5",            {"nan",                    "format",                 "none",                   "format",                 "1000.5",                 "i:1"}},
      {u"1 000,5",                 {"nan",                    "format",                 "none",                   "format",                 "1000.5",                 "i:1"}},
      {u"1\u00a0000",              {"nan",                    "format",                 "none",                   "format",                 "1000",                   "i:1"}},
      {u"1e\u22122",               {"nan",                    "format",                 "none",                   "format",                 "0.01",                   "format"}},
      {u"1,5e+2",                  {"nan",                    "1500",                   "1500",                   "1500",                   "150",                    "i:1"}},
      {u"\u0661\u0662",            {"nan",                    "format",                 "none",                   "format",                 "format",                 "JsonReaderException"}},
      {u"\uff11",                  {"nan",                    "format",                 "none",                   "format",                 "format",                 "JsonReaderException"}},
  };
  // clang-format on
  ExpectRows(FloatReaders(), rows);
}

}  // namespace
}  // namespace torvi::types
