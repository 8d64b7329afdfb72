// The parameter text of late-bound calls: items, separators, the separator prefix and
// the invariant readings of every item type.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "export/helper.h"
#include "export/latebound/para_values.h"
#include "foundation/text/utf.h"

namespace torvi::exports::latebound {
namespace {

// One argument as "kind value", so a row states its expectation as plain text.
std::string Describe(const Value& value) {
  if (!value) return "none";
  if (auto* v = dynamic_cast<const Box<std::int32_t>*>(value.get())) return "int " + std::to_string(v->value);
  if (auto* v = dynamic_cast<const Box<std::int64_t>*>(value.get())) return "long " + std::to_string(v->value);
  if (auto* v = dynamic_cast<const Box<bool>*>(value.get())) return v->value ? "bool true" : "bool false";
  if (auto* v = dynamic_cast<const Box<double>*>(value.get())) {
    char text[64];
    std::snprintf(text, sizeof text, "double %.17g", v->value);
    return text;
  }
  if (auto* v = dynamic_cast<const Box<DateTime>*>(value.get())) return "date " + std::to_string(v->value.Ticks());
  if (auto* v = dynamic_cast<const Box<std::u16string>*>(value.get())) {
    return "text '" + text::Utf16ToUtf8(v->value) + "'";
  }
  return "object";
}

std::vector<std::string> Parse(const std::u16string& text) {
  auto arguments = ParseParaValues(text);
  if (!arguments) return {"no list"};
  std::vector<std::string> out;
  for (const Value& argument : *arguments) out.push_back(Describe(argument));
  return out;
}

struct ParseRow {
  std::u16string text;
  std::vector<std::string> expected;
};

TEST(ParaValues, ItemsSeparatorsAndTypes) {
  const std::string leapDay = "date " + std::to_string(DateTime::FromParts(2024, 2, 29, 13, 45, 10)->Ticks());
  const std::vector<ParseRow> rows = {
      {u"", {"no list"}},
      // Typed items; nothing is trimmed from the keyword, the value reads with padding.
      {u"int : 5", {"int 5"}},
      {u"string : a, int : 7", {"text 'a'", "int 7"}},
      {u"INT : 5", {"int 5"}},
      {u"int :  5 ", {"int 5"}},
      {u" int : 5", {"text ' int : 5'"}},
      {u"long : 9223372036854775807", {"long 9223372036854775807"}},
      {u"long : -9223372036854775808", {"long -9223372036854775808"}},
      {u"double : 1,000.5", {"double 1000.5"}},
      {u"double : -1.5e-3", {"double -0.0015"}},
      {u"double : 1e400", {"double inf"}},
      {u"double : .5", {"double 0.5"}},
      {u"bool : TRUE", {"bool true"}},
      {u"boolean :  false ", {"bool false"}},
      {u"datetime : 2024-02-29 13:45:10", {leapDay}},
      {u"datetime : 02/29/2024 1:45:10 PM", {leapDay}},
      {u"string : 5", {"text '5'"}},
      // A value that does not read under its keyword is the value text.
      {u"int : 2147483648", {"text '2147483648'"}},
      {u"int : 5.0", {"text '5.0'"}},
      {u"long : x", {"text 'x'"}},
      {u"double : 1e", {"text '1e'"}},
      {u"double : ,5", {"text ',5'"}},
      {u"bool : yes", {"text 'yes'"}},
      {u"datetime : 2023-02-29", {"text '2023-02-29'"}},
      {u"datetime : 2024-01-01T10:00:00Z", {"text '2024-01-01T10:00:00Z'"}},
      {u"intptr : x", {"text 'x'"}},
      {u"intptr : 0", {"none"}},
      // Not "keyword : value": the whole item, untyped.
      {u"foo : bar", {"text 'foo : bar'"}},
      {u" : 5", {"text ' : 5'"}},
      {u"int : 5 : 6", {"text 'int : 5 : 6'"}},
      {u"int: 5", {"text 'int: 5'"}},
      // Untyped items are 32-bit integers or text.
      {u"5", {"int 5"}},
      {u" 42 ", {"int 42"}},
      {u"-2147483648", {"int -2147483648"}},
      {u"+7", {"int 7"}},
      {u"2147483648", {"text '2147483648'"}},
      {u"- 7", {"text '- 7'"}},
      {u"5.5", {"text '5.5'"}},
      {u"1,000", {"text '1,000'"}},
      {u"1e3", {"text '1e3'"}},
      {u"a, , b", {"text 'a'", "text ''", "text 'b'"}},
      // The separator prefix.
      {u"${;:=}int=5;string=x", {"int 5", "text 'x'"}},
      {u"${|}a|b", {"text 'a'", "text 'b'"}},
      {u"${|}int : 3|4", {"int 3", "int 4"}},
      {u"${abc", {"text '${abc'"}},
      {u"${}a, b", {"text 'a, b'"}},
      {u"${:}int : 5", {"text 'int : 5'"}},
      {u"${a:b:c}1a:b:c2", {"int 1", "int 2"}},
      {u"${;:=}", {"text ''"}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Parse(row.text), row.expected) << text::Utf16ToUtf8(row.text);
  }
}

TEST(ParaValues, IntptrItemNamesTheRegisteredObject) {
  const Handle handle = Helper<std::int32_t>::ObjectToPtr(77);
  const auto arguments = ParseParaValues(u"intptr : " + text::Utf8ToUtf16(std::to_string(handle)));
  ASSERT_TRUE(arguments && arguments->size() == 1);
  EXPECT_EQ(arguments->front(), HandleTable::Instance().Lookup(handle));
  HandleTable::Instance().Free(handle);
  EXPECT_EQ(Parse(u"intptr : " + text::Utf8ToUtf16(std::to_string(handle))), std::vector<std::string>{"none"});
}

TEST(ParaValues, IsNumberIsThePretestOnly) {
  const std::vector<std::pair<std::u16string, bool>> rows = {
      {u"5", true}, {u"\t-12\r\n", true}, {u"99999999999", true}, {u"+", false},
      {u"", false}, {u"1 2", false},      {u"0x10", false},       {u"\u0665", false},  // Arabic-Indic five
  };
  for (const auto& [text, expected] : rows) EXPECT_EQ(IsNumber(text), expected) << text::Utf16ToUtf8(text);
}

TEST(ParaValues, DoubleSpecialValues) {
  EXPECT_TRUE(std::isnan(*ParseDouble(u"NaN")));
  EXPECT_EQ(*ParseDouble(u" -Infinity "), -HUGE_VAL);
  EXPECT_EQ(*ParseDouble(u"1e-400"), 0.0);
  EXPECT_FALSE(ParseDouble(u"1.5.2"));
  EXPECT_FALSE(ParseDouble(u"--1"));
}

}  // namespace
}  // namespace torvi::exports::latebound
