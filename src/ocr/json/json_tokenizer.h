#pragma once
// A pull tokenizer over JSON text in the lenient form the engine's answers may take:
// single-quoted strings, unquoted property names, block comments, the undefined
// keyword and constructor calls ("new Date(ms)") besides standard JSON.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/errors.h"
#include "ocr/json/json_value.h"

namespace torvi::ocr {

// A text that is not readable JSON. Bad number texts throw FormatException or
// OverflowException instead.
TORVI_DERIVED_EXCEPTION(JsonReaderException, Exception);

enum class JsonToken : int {
  None = 0,
  StartObject = 1,
  StartArray = 2,
  PropertyName = 3,
  Comment = 4,
  Integer = 5,
  Float = 6,
  String = 7,
  Boolean = 8,
  Null = 9,
  Undefined = 10,
  EndObject = 11,
  EndArray = 12,
  Constructor = 13,
  Date = 14,
};

const char* JsonTokenName(JsonToken token);

class JsonTokenizer {
 public:
  // Containers deeper than this are refused, so the tree builder's recursion is bounded.
  static constexpr std::size_t kMaxDepth = 512;

  // The text must outlive the tokenizer.
  explicit JsonTokenizer(std::u16string_view text) : text_(text) {}

  // Advances to the next token; false at the end of the input.
  bool Read();
  void Close();

  JsonToken Token() const { return token_; }
  // The scalar's value; the name of a property name; the text of a comment.
  const JsonValue& Value() const { return value_; }

 private:
  enum class State { Start, Complete, Property, ObjectStart, Object, ArrayStart, Array, Closed, PostValue, Error };
  enum class Container { Object, Array };

  bool AtEnd() const { return pos_ >= text_.size(); }
  char16_t Current() const { return text_[pos_]; }
  bool IsEndOfValue() const;
  void SkipWhiteSpace();
  [[noreturn]] void Fail(const std::string& message);
  [[noreturn]] void FailAtCharacter(const char* message);

  bool ParseValuePosition();
  bool ParseObjectPosition();
  bool ParsePostValue();
  void SetToken(JsonToken token, JsonValue value = {});
  void AfterValue();
  void Open(Container container, JsonToken token, State state);
  void CloseContainer(char16_t bracket);
  void ReadComment();
  void ReadProperty();
  std::u16string ReadString(char16_t quote);
  JsonValue ReadNumber(JsonToken& token);
  void ExpectKeyword(std::u16string_view keyword);
  void ReadConstructor();
  // A scalar in value position: string, number or keyword other than "new".
  bool ReadScalar(JsonToken& token, JsonValue& value);

  std::u16string_view text_;
  std::size_t pos_ = 0;
  State state_ = State::Start;
  JsonToken token_ = JsonToken::None;
  JsonValue value_;
  std::vector<Container> containers_;
  bool inConstructor_ = false;
};

}  // namespace torvi::ocr
