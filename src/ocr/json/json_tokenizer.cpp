/*
 * Turns a view of UTF-16 text into one token per Read, with a small state machine that says what
 * may stand at the current position. Values, object members and the text after a value each have
 * their own parse step, which consumes characters, sets token and value together and picks the
 * next state. The stack of open containers decides whether a finished value leads on to more
 * members or completes the text. Syntax errors go through Fail, which ends reading, while number
 * and date conversions throw their own exception types. Nothing is read ahead, so a caller sees
 * the tokens before an error.
 */
#include "ocr/json/json_tokenizer.h"

#include <unicode/uchar.h>

#include <cmath>
#include <limits>

#include "foundation/text/invariant_text.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_scanner.h"
#include "foundation/text/utf.h"
#include "ocr/support/invariant_number.h"

namespace torvi::ocr {

namespace {

constexpr std::u16string_view kConstructorKeyword = u"new";
constexpr std::u16string_view kUndefinedKeyword = u"undefined";
constexpr std::u16string_view kDateConstructor = u"Date";

// Ticks of 1970-01-01 and of the last representable instant (9999-12-31 23:59:59.9999999).
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
constexpr std::int64_t kMaxDateTicks = 3155378975999999999;
constexpr std::int64_t kTicksPerMillisecond = 10000;

bool IsWhite(char16_t c) { return text::IsUnicodeWhite(c); }

// Judges a single UTF-16 unit. A letter outside the Basic Multilingual Plane arrives as two
// surrogates, whose category is not a letter one, so it can't be part of an unquoted name.
bool IsLetter(char16_t c) {
  switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER: return true;
    default: return false;
  }
}
// Accepts decimal digits of any script, which suits names. The start of a number is tested with
// IsAsciiDigit in ReadScalar instead.
bool IsDigit(char16_t c) { return u_charType(c) == U_DECIMAL_DIGIT_NUMBER; }
bool IsNameChar(char16_t c) { return IsLetter(c) || IsDigit(c) || c == u'_' || c == u'$'; }

std::string CharText(char16_t c) {
  if (c < 0x20) return "\\u" + std::to_string(static_cast<int>(c));
  return text::Utf16ToUtf8(std::u16string_view(&c, 1));
}

// JSON's number grammar, with the sign, the integer digits and the fraction digits
// each optional so that "-.5" and "5." read as the invariant number parser reads them;
// no '+' in front, no group separators, and no "inf", "nan" or hexadecimal forms.
constexpr text::NumberGrammar kJsonNumber{u"-", {}, {}, u".", {}, true};

// The text form of a constructor argument.
std::u16string ArgumentText(const JsonValue& value) {
  // Strings go in bare, without quotes. A null or undefined argument matches none of the types and
  // gives an empty text, so its place between the commas stays visible.
  if (auto s = value.As<std::u16string>()) return *s;
  if (auto i = value.As<std::int64_t>()) return text::Utf8ToUtf16(std::to_string(*i));
  if (auto d = value.As<double>()) return text::FormatDouble(*d);
  if (auto b = value.As<bool>()) return *b ? u"true" : u"false";
  return u"";
}

// Converts the first argument of a date constructor. Numeric strings and booleans are accepted;
// null and undefined hold no value, match no branch and end in the InvalidCastException.
std::int64_t DateMilliseconds(const JsonValue& value) {
  if (auto i = value.As<std::int64_t>()) return *i;
  if (auto b = value.As<bool>()) return *b ? 1 : 0;
  if (auto d = value.As<double>()) {
    // Rounded to even, as integer conversion of a double rounds.
    const double rounded = std::nearbyint(*d);
    // The bounds are -2^63, which fits, and 2^63, which doesn't, hence >= and <. The negated form
    // also catches NaN, for which both comparisons are false. The check must precede the cast,
    // because casting a double outside the range is undefined behaviour.
    if (!(rounded >= -9.2233720368547758e18 && rounded < 9.2233720368547758e18)) {
      throw OverflowException("Value was either too large or too small for an Int64.");
    }
    return static_cast<std::int64_t>(rounded);
  }
  if (auto s = value.As<std::u16string>()) return ParseInvariantInt64(*s);
  throw InvalidCastException("The date constructor's argument is not a number.");
}

}  // namespace

const char* JsonTokenName(JsonToken token) {
  switch (token) {
    case JsonToken::None: return "None";
    case JsonToken::StartObject: return "StartObject";
    case JsonToken::StartArray: return "StartArray";
    case JsonToken::PropertyName: return "PropertyName";
    case JsonToken::Comment: return "Comment";
    case JsonToken::Integer: return "Integer";
    case JsonToken::Float: return "Float";
    case JsonToken::String: return "String";
    case JsonToken::Boolean: return "Boolean";
    case JsonToken::Null: return "Null";
    case JsonToken::Undefined: return "Undefined";
    case JsonToken::EndObject: return "EndObject";
    case JsonToken::EndArray: return "EndArray";
    case JsonToken::Constructor: return "Constructor";
    case JsonToken::Date: return "Date";
  }
  // Reached only for a number that is not one of the enumerators, such as one cast from an int.
  return "Unknown";
}

// Sets the Error state before throwing, so a caller that catches the exception and reads on gets
// false. The position is the zero-based index of a UTF-16 unit, so callers move pos_ to the place
// they want reported first.
void JsonTokenizer::Fail(const std::string& message) {
  state_ = State::Error;
  throw JsonReaderException(message + " Position " + std::to_string(pos_) + ".");
}

// Needs pos_ to be inside the text, since it quotes the current character. Where the input may
// have ended, callers test AtEnd first and use Fail.
void JsonTokenizer::FailAtCharacter(const char* message) {
  Fail(std::string(message) + ": " + CharText(Current()) + ".");
}

// Tells whether the current character may follow a number or keyword; the caller has checked
// AtEnd. A slash counts only when it opens a block comment, and a closing parenthesis only among
// constructor arguments, so "5)" elsewhere is handed to the number scanner whole and refused.
bool JsonTokenizer::IsEndOfValue() const {
  const char16_t c = Current();
  if (c == u',' || c == u']' || c == u'}' || IsWhite(c)) return true;
  if (c == u'/') return pos_ + 1 < text_.size() && text_[pos_ + 1] == u'*';
  return c == u')' && inConstructor_;
}

void JsonTokenizer::SkipWhiteSpace() {
  while (!AtEnd() && IsWhite(Current())) ++pos_;
}

// Replaces token and value together. Callers that pass no value clear the old one, so a bracket
// token never carries the payload of the scalar before it.
void JsonTokenizer::SetToken(JsonToken token, JsonValue value) {
  token_ = token;
  value_ = std::move(value);
}

// Picks the state after a complete value from the container stack, so a closing bracket must be
// popped before this is called. PostValue therefore implies at least one open container, which
// ParsePostValue relies on.
void JsonTokenizer::AfterValue() { state_ = containers_.empty() ? State::Complete : State::PostValue; }

// Dispatches on the state. Once the root value is complete, further calls return false without
// looking at the rest of the text. A false result leaves token and value as they were.
bool JsonTokenizer::Read() {
  switch (state_) {
    case State::Start:
    case State::Property:
    case State::ArrayStart:
    case State::Array: return ParseValuePosition();
    case State::ObjectStart:
    case State::Object: return ParseObjectPosition();
    case State::PostValue: return ParsePostValue();
    case State::Complete:
    case State::Closed:
    case State::Error: return false;
  }
  return false;
}

// Drops the view of the text, so the caller may release the text afterwards. Later reads return
// false.
void JsonTokenizer::Close() {
  state_ = State::Closed;
  SetToken(JsonToken::None);
  text_ = {};
  pos_ = 0;
  containers_.clear();
}

void JsonTokenizer::Open(Container container, JsonToken token, State state) {
  // Tested before anything changes: with 512 containers open, the next bracket fails and the
  // reported position is that bracket.
  if (containers_.size() >= kMaxDepth) {
    Fail("The JSON text nests containers deeper than " + std::to_string(kMaxDepth) + " levels.");
  }
  ++pos_;
  containers_.push_back(container);
  SetToken(token);
  state_ = state;
}

// Requires the bracket to match the innermost open container. For "[1}" the top is an array, so it
// fails with pos_ still on the brace; a bracket with nothing open is reported against "None".
void JsonTokenizer::CloseContainer(char16_t bracket) {
  const Container closing = bracket == u'}' ? Container::Object : Container::Array;
  const JsonToken token = closing == Container::Object ? JsonToken::EndObject : JsonToken::EndArray;
  if (containers_.empty() || containers_.back() != closing) {
    const char* open = containers_.empty() ? "None" : containers_.back() == Container::Object ? "Object" : "Array";
    Fail(std::string("JsonToken ") + JsonTokenName(token) + " is not valid for closing JsonType " + open + ".");
  }
  ++pos_;
  containers_.pop_back();
  SetToken(token);
  AfterValue();
}

// Leaves state_ alone, so the next Read continues in the same position as if the comment weren't
// there. The value is the text between the markers, without them.
void JsonTokenizer::ReadComment() {
  if (pos_ + 1 >= text_.size() || text_[pos_ + 1] != u'*')
    FailAtCharacter("Unexpected character encountered while parsing value");
  const std::size_t start = pos_ + 2;
  const std::size_t end = text_.find(u"*/", start);
  if (end == std::u16string_view::npos) {
    // The search has covered the whole rest, so the error is reported at the end of the text.
    pos_ = text_.size();
    Fail("Unexpected end while parsing comment.");
  }
  pos_ = end + 2;
  SetToken(JsonToken::Comment, std::u16string(text_.substr(start, end - start)));
}

// Starts on the opening quote and leaves pos_ just behind the closing one. The other kind of quote
// is ordinary text inside, and raw line breaks are kept.
std::u16string JsonTokenizer::ReadString(char16_t quote) {
  ++pos_;
  std::u16string value;
  while (true) {
    if (AtEnd()) Fail("Unterminated string. Expected delimiter: " + CharText(quote) + ".");
    const char16_t c = text_[pos_++];
    if (c == quote) return value;
    if (c != u'\\') {
      value.push_back(c);
      continue;
    }
    if (AtEnd()) Fail("Unterminated string. Expected delimiter: " + CharText(quote) + ".");
    const char16_t escape = text_[pos_++];
    switch (escape) {
      case u'b': value.push_back(u'\b'); break;
      case u'f': value.push_back(u'\f'); break;
      case u'n': value.push_back(u'\n'); break;
      case u'r': value.push_back(u'\r'); break;
      case u't': value.push_back(u'\t'); break;
      case u'u': {
        // Four hex digits make one UTF-16 unit; a surrogate pair is two escapes, whose
        // units land next to each other.
        if (text_.size() - pos_ < 4) Fail("Unexpected end while parsing Unicode escape sequence.");
        int unit = 0;
        for (int k = 0; k < 4; ++k) {
          const int digit = text::HexDigitValue(text_[pos_]);
          if (digit < 0) FailAtCharacter("Invalid Unicode escape sequence");
          // For "0041" unit goes 0, 0, 4, 65, which is 'A'.
          unit = unit * 16 + digit;
          ++pos_;
        }
        value.push_back(static_cast<char16_t>(unit));
        break;
      }
      case u'x': break;  // the letter is dropped; what follows is ordinary text
      // Covers the escaped quotes, backslash and slash, which stand for themselves. Any other
      // unknown escape also loses only its backslash.
      default: value.push_back(escape); break;
    }
  }
}

// Takes everything up to the end of the value, so "12ab" reaches the scanner whole and is refused
// rather than split after 12.
JsonValue JsonTokenizer::ReadNumber(JsonToken& token) {
  const std::size_t start = pos_;
  while (!AtEnd() && !IsEndOfValue()) ++pos_;
  const std::u16string_view digits = text_.substr(start, pos_ - start);
  const auto number = text::ScanNumber(digits, kJsonNumber);
  if (!number) throw FormatException("Input string was not in a correct format.");
  // The spelling picks the type, not the amount: "1.0" and "1e2" become Float although they are
  // whole numbers. Without these characters, 9223372036854775807 is still an Integer and
  // 9223372036854775808 falls through to Float.
  if (digits.find_first_of(u".eE") == std::u16string_view::npos) {
    if (const auto integer =
            number->ToInteger(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max())) {
      token = JsonToken::Integer;
      return *integer;
    }
    // Beyond 64 bits: still a number, read as a double.
  }
  bool outOfRange = false;
  const double value = number->ToDouble(&outOfRange);
  if (outOfRange) throw OverflowException("Value was either too large or too small for a Double.");
  token = JsonToken::Float;
  return value;
}

void JsonTokenizer::ExpectKeyword(std::u16string_view keyword) {
  // substr shortens itself at the end of the text, so a cut-off keyword such as "tru" compares
  // unequal instead of reading past the end.
  if (text_.substr(pos_, keyword.size()) != keyword)
    FailAtCharacter("Unexpected character encountered while parsing value");
  pos_ += keyword.size();
  if (!AtEnd() && !IsEndOfValue()) FailAtCharacter("Unexpected character after a keyword");
}

// Decides by the first character, and returns false with nothing consumed when no scalar can start
// there, which leaves the wording of the error to the caller. For 'n' the second character is
// needed, as "null" and "new" share the first.
bool JsonTokenizer::ReadScalar(JsonToken& token, JsonValue& value) {
  const char16_t c = Current();
  if (c == u'"' || c == u'\'') {
    value = ReadString(c);
    token = JsonToken::String;
  } else if (c == u't') {
    ExpectKeyword(u"true");
    token = JsonToken::Boolean;
    value = true;
  } else if (c == u'f') {
    ExpectKeyword(u"false");
    token = JsonToken::Boolean;
    value = false;
  } else if (c == u'n' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'u') {
    ExpectKeyword(u"null");
    token = JsonToken::Null;
    value = {};
  } else if (c == u'u') {
    ExpectKeyword(kUndefinedKeyword);
    token = JsonToken::Undefined;
    value = {};
  } else if (text::IsAsciiDigit(c) || c == u'-' || c == u'.') {
    value = ReadNumber(token);
  } else {
    return false;
  }
  return true;
}

void JsonTokenizer::ReadConstructor() {
  ExpectKeyword(kConstructorKeyword);
  SkipWhiteSpace();
  const std::size_t nameStart = pos_;
  while (!AtEnd() && (IsLetter(Current()) || IsDigit(Current()))) ++pos_;
  const std::u16string name(text_.substr(nameStart, pos_ - nameStart));
  if (name.empty()) Fail("Constructor name not found.");
  SkipWhiteSpace();
  if (AtEnd()) Fail("Unexpected end while parsing constructor.");
  if (Current() != u'(') FailAtCharacter("Unexpected character while parsing constructor");
  ++pos_;

  // Set only while arguments are read: it lets the parenthesis in "new Date(0)" end the number 0.
  // It has to be cleared before the next ordinary value.
  inConstructor_ = true;
  std::vector<JsonValue> arguments;
  while (true) {
    SkipWhiteSpace();
    if (AtEnd()) Fail("Unexpected end while parsing constructor.");
    if (Current() == u')') {
      ++pos_;
      break;
    }
    // Commas are simply passed over, so "(1,,2)" gives two arguments, unlike an array, where the
    // empty slot counts.
    if (Current() == u',') {
      ++pos_;
      continue;
    }
    JsonToken token = JsonToken::None;
    JsonValue value;
    // Arguments are scalars; a container or a nested constructor is refused.
    if (!ReadScalar(token, value)) FailAtCharacter("Unexpected character while parsing constructor");
    arguments.push_back(std::move(value));
  }
  inConstructor_ = false;

  if (name == kDateConstructor) {
    if (arguments.empty()) Fail("The date constructor needs a millisecond argument.");
    const std::int64_t ms = DateMilliseconds(arguments.front());
    std::int64_t ticks = 0;
    // The terms run in order and stop at the first overflow, so the range test sees a valid sum.
    // With ms = 1000 the product is 10000000 and ticks become 621355968010000000.
    if (__builtin_mul_overflow(ms, kTicksPerMillisecond, &ticks) ||
        __builtin_add_overflow(ticks, kUnixEpochTicks, &ticks) || ticks < 0 || ticks > kMaxDateTicks) {
      throw ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.",
                                        "ticks");
    }
    SetToken(JsonToken::Date, JsonDate{ticks});
  } else {
    // Other constructors are kept as text, with the arguments joined anew: "new Foo( 1,'a' )"
    // becomes "new Foo(1, a)".
    std::u16string textForm = u"new " + name + u"(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      if (i > 0) textForm += u", ";
      textForm += ArgumentText(arguments[i]);
    }
    textForm += u")";
    SetToken(JsonToken::Constructor, std::move(textForm));
  }
  AfterValue();
}

// Reads at the root, after a property's colon and inside arrays. Running out of text completes an
// empty root, but inside a container it only returns false and leaves the missing bracket to the
// caller.
bool JsonTokenizer::ParseValuePosition() {
  SkipWhiteSpace();
  if (AtEnd()) {
    if (containers_.empty()) state_ = State::Complete;
    return false;
  }
  const char16_t c = Current();
  switch (c) {
    case u'{': Open(Container::Object, JsonToken::StartObject, State::ObjectStart); return true;
    case u'[': Open(Container::Array, JsonToken::StartArray, State::ArrayStart); return true;
    case u']':
    // Closing is allowed here because an array may be empty or end in a comma: "[1,]" holds one
    // element.
    case u'}': CloseContainer(c); return true;
    case u',':
      // An empty slot: "[1,,2]" holds no value between the commas. The comma stays for
      // the post-value step.
      SetToken(JsonToken::Undefined);
      AfterValue();
      return true;
    case u'/': ReadComment(); return true;
    default: break;
  }
  // Must be tried before ReadScalar, which knows no "new" and would refuse it.
  if (c == u'n' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'e') {
    ReadConstructor();
    return true;
  }
  JsonToken token = JsonToken::None;
  JsonValue value;
  if (!ReadScalar(token, value)) FailAtCharacter("Unexpected character encountered while parsing value");
  SetToken(token, std::move(value));
  AfterValue();
  return true;
}

void JsonTokenizer::ReadProperty() {
  const char16_t c = Current();
  std::u16string name;
  if (c == u'"' || c == u'\'') {
    // Names are taken as written, without escape processing.
    const std::size_t end = text_.find(c, pos_ + 1);
    if (end == std::u16string_view::npos) {
      // Moves to the end so that the error names the place where the text ran out.
      pos_ = text_.size();
      Fail("Unterminated string. Expected delimiter: " + CharText(c) + ".");
    }
    name = text_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
  } else if (IsNameChar(c)) {
    const std::size_t start = pos_;
    // An unquoted name ends at white space or the colon; any other character that isn't a name
    // character is an error, so "a-b" fails at the dash.
    while (!AtEnd() && !IsWhite(Current()) && Current() != u':') {
      if (!IsNameChar(Current())) FailAtCharacter("Invalid property identifier character");
      ++pos_;
    }
    name = text_.substr(start, pos_ - start);
  } else {
    FailAtCharacter("Invalid property identifier character");
  }
  const std::size_t colon = text_.find(u':', pos_);
  if (colon == std::u16string_view::npos) {
    pos_ = text_.size();
    Fail("Unexpected end while parsing property name.");
  }
  pos_ = colon + 1;
  SetToken(JsonToken::PropertyName, std::move(name));
  state_ = State::Property;
}

// Reads one member name, comment or closing brace. The loop turns only for commas, so repeated or
// trailing ones in an object add nothing, and "{,}" is an empty object.
bool JsonTokenizer::ParseObjectPosition() {
  while (true) {
    SkipWhiteSpace();
    if (AtEnd()) return false;
    const char16_t c = Current();
    if (c == u',') {
      ++pos_;
      continue;
    }
    if (c == u'}') {
      CloseContainer(c);
    } else if (c == u'/') {
      ReadComment();
    } else {
      ReadProperty();
    }
    return true;
  }
}

bool JsonTokenizer::ParsePostValue() {
  SkipWhiteSpace();
  if (AtEnd()) return false;
  const char16_t c = Current();
  if (c == u',') {
    ++pos_;
    // back() is valid because this state is entered only with a container open.
    state_ = containers_.back() == Container::Object ? State::Object : State::Array;
    // The recursion is one level deep: the new state leads to the value or object step, and
    // neither calls Read again.
    return Read();
  }
  if (c == u']' || c == u'}') {
    CloseContainer(c);
    return true;
  }
  if (c == u'/') {
    ReadComment();
    return true;
  }
  FailAtCharacter("After parsing a value an unexpected character was encountered");
}

}  // namespace torvi::ocr
