// The JSON reader: the lenient forms the engine may write, standard JSON escapes and
// exponents, and the errors that must stop a bad text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/number_format.h"
#include "ocr/json/json_parser.h"
#include "ocr/json/json_tokenizer.h"
#include "test_support.h"

namespace torvi::ocr {
namespace {

using testing::KindChainOf;
using testing::N;
using testing::U;

// A compact, unambiguous picture of a value tree: i:1 d:1.5 s:"x" b:true date:ticks
// none [..] {k=v,..}.
std::string Dump(const JsonValue& value) {
  if (value.IsNone()) return "none";
  if (auto b = value.As<bool>()) return *b ? "b:true" : "b:false";
  if (auto i = value.As<std::int64_t>()) return "i:" + std::to_string(*i);
  if (auto d = value.As<double>()) return "d:" + N(text::FormatDouble(*d));
  if (auto s = value.As<std::u16string>()) return "s:\"" + N(*s) + "\"";
  if (auto date = value.As<JsonDate>()) return "date:" + std::to_string(date->ticks);
  std::string out;
  const auto separate = [&out](char open) { out += out.empty() ? open : ','; };
  if (const JsonArray* array = value.AsArray()) {
    for (const JsonValue& element : *array) {
      separate('[');
      out += Dump(element);
    }
    return out.empty() ? "[]" : out + "]";
  }
  const JsonObject* object = value.AsObject();
  if (!object) return "?";
  for (const auto& [key, member] : object->Members()) {
    separate('{');
    out += N(key);
    out += '=';
    out += Dump(member);
  }
  return out.empty() ? "{}" : out + "}";
}

struct JsonCase {
  std::string text;
  std::string expected;  // Dump of the value, or "!" + the error's kind
};

std::string Read(const std::string& text) {
  std::string result;
  const std::string error = KindChainOf([&] { result = Dump(JsonParser::Parse(U(text))); });
  return error.empty() ? result : "!" + error;
}

TEST(JsonParser, ReadsEachCaseOrFailsWithItsError) {
  const std::vector<JsonCase> cases{
      // Empty and blank texts hold no value.
      {"", "none"},
      {" \t\r\n ", "none"},
      // The lenient forms.
      {"{'a':1,b:2}", "{a=i:1,b=i:2}"},
      {"{\"a\" x : 1}", "{a=i:1}"},
      {"{$_x9:true, 'q\\n':false}", "{$_x9=b:true,q\\n=b:false}"},
      {"{\"a\":1,\"a\":2,\"b\":3}", "{a=i:2,b=i:3}"},
      {"[1.5, 2]", "[d:1.5,i:2]"},
      {"[1,2]]", "[i:1,i:2]"},
      {"[/* c */ 1 /* d */]", "[i:1]"},
      {"{/* c */ \"a\": /* d */ 1}", "{a=i:1}"},
      {"[1,]", "[i:1]"},
      {"[1,,2]", "[i:1,none,i:2]"},
      {"[null, undefined, true, false]", "[none,none,b:true,b:false]"},
      {"['it''s']", "!torvi.JsonReaderException"},
      {"[\"tab\\there\", 'quote\\'s', \"slash\\/\"]", "[s:\"tab\there\",s:\"quote's\",s:\"slash/\"]"},
      {"\"\\x41\"", "s:\"41\""},
      // Standard JSON: \u escapes with surrogate pairs, exponents.
      {"\"\\u0041\\u00e9\"", "s:\"A\xC3\xA9\""},
      {"\"\\ud83d\\ude00\"", "s:\"\xF0\x9F\x98\x80\""},
      {"\"\\u12\"", "!torvi.JsonReaderException"},
      {"\"\\u12g4\"", "!torvi.JsonReaderException"},
      {"[1e5, 1.0e5, 1e-05, -2.5E+3]", "[d:100000,d:100000,d:1E-05,d:-2500]"},
      // Big numbers: 64-bit integers where they fit, doubles beyond.
      {"[9223372036854775807, -9223372036854775808]", "[i:9223372036854775807,i:-9223372036854775808]"},
      {"9223372036854775808", "d:9.223372036854776E+18"},
      {"1e999", "!torvi.OverflowException"},
      {"[-inf]", "!torvi.FormatException"},
      {"[0x10]", "!torvi.FormatException"},
      {"[1.2.3]", "!torvi.FormatException"},
      {"[-]", "!torvi.FormatException"},
      // Constructors and dates.
      {"new Date(1000)", "date:621355968010000000"},
      {"[new Date( -62135596800000 )]", "[date:0]"},
      {"new Date(253402300800000)", "!torvi.ArgumentOutOfRangeException"},
      {"new Date(9223372036854775807)", "!torvi.ArgumentOutOfRangeException"},
      {"new Date('5')", "date:621355968000050000"},
      {"new Point(1, 'x', 2.5)", "s:\"new Point(1, x, 2.5)\""},
      {"new Date([1])", "!torvi.JsonReaderException"},
      {"new (1)", "!torvi.JsonReaderException"},
      // Syntax errors.
      {"[1}", "!torvi.JsonReaderException"},
      {"{\"a\":1]", "!torvi.JsonReaderException"},
      {"[1 2]", "!torvi.JsonReaderException"},
      {"{\"a\":}", "!torvi.JsonReaderException"},
      {"{", "!torvi.JsonReaderException"},
      {"[1,", "!torvi.JsonReaderException"},
      {"{\"a\"", "!torvi.JsonReaderException"},
      {"{a-b:1}", "!torvi.JsonReaderException"},
      {"'open", "!torvi.JsonReaderException"},
      {"[/* open", "!torvi.JsonReaderException"},
      {"[/ 1]", "!torvi.JsonReaderException"},
      {"/* c */ [1]", "!torvi.JsonReaderException"},
      {"[tru]", "!torvi.JsonReaderException"},
      {"[truex]", "!torvi.JsonReaderException"},
      {"[nul]", "!torvi.JsonReaderException"},
      {"[#]", "!torvi.JsonReaderException"},
  };
  for (const JsonCase& row : cases) EXPECT_EQ(Read(row.text), row.expected) << row.text;
}

// A bracket that closes the other kind of container is refused by the tokenizer itself,
// with the mismatch named, before the tree builder sees a token out of place.
TEST(JsonParser, ClosingBracketOfTheOtherKindIsNamedAsTheMismatch) {
  const struct {
    const char* text;
    const char* message;
  } rows[] = {
      {"[1}", "JsonToken EndObject is not valid for closing JsonType Array. Position 2."},
      {"{\"a\":1]", "JsonToken EndArray is not valid for closing JsonType Object. Position 6."},
      {"[{\"a\":[1}]", "JsonToken EndObject is not valid for closing JsonType Array. Position 8."},
      {"]", "JsonToken EndArray is not valid for closing JsonType None. Position 0."},
  };
  for (const auto& row : rows) {
    try {
      JsonParser::Parse(U(row.text));
      ADD_FAILURE() << row.text << " was accepted";
    } catch (const JsonReaderException& error) {
      EXPECT_EQ(error.Message(), row.message) << row.text;
    }
  }
}

// Nesting is capped, so a text of brackets can't exhaust the stack.
TEST(JsonParser, NestingBeyondTheCapIsAnErrorNotAStackOverflow) {
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_EQ(Read(nested(JsonTokenizer::kMaxDepth)).substr(0, 3), "[[[");
  EXPECT_EQ(Read(nested(JsonTokenizer::kMaxDepth + 1)), "!torvi.JsonReaderException");
  EXPECT_EQ(Read(std::string(1'000'000, '[')), "!torvi.JsonReaderException");
  EXPECT_EQ(Read(std::string(100'000, '{').replace(1, 0, "a:")), "!torvi.JsonReaderException");
}

TEST(JsonTokenizer, YieldsTokenKindsInOrderAndNothingAfterClose) {
  const std::u16string text = u"{a:[1,2.5,'s',null,undefined,true,new Date(0)]/*c*/}";
  JsonTokenizer tokenizer(text);
  std::vector<JsonToken> tokens;
  while (tokenizer.Read()) tokens.push_back(tokenizer.Token());
  const std::vector<JsonToken> expected{
      JsonToken::StartObject, JsonToken::PropertyName, JsonToken::StartArray, JsonToken::Integer, JsonToken::Float,
      JsonToken::String,      JsonToken::Null,         JsonToken::Undefined,  JsonToken::Boolean, JsonToken::Date,
      JsonToken::EndArray,    JsonToken::Comment,      JsonToken::EndObject};
  EXPECT_EQ(tokens, expected);
  tokenizer.Close();
  EXPECT_FALSE(tokenizer.Read());
  EXPECT_EQ(tokenizer.Token(), JsonToken::None);
}

}  // namespace
}  // namespace torvi::ocr
