/*
 * Builds the value tree by recursive descent over the tokenizer's tokens. Each reader starts with
 * the tokenizer on the first token of its value and leaves it on the last, so the caller's next
 * read moves on to what follows. The depth of recursion is limited by the tokenizer's container
 * limit.
 */
#include "ocr/json/json_tree_builder.h"

#include <memory>
#include <string>

namespace torvi::ocr {

namespace {

[[noreturn]] void ThrowUnexpectedToken(JsonToken token, const char* where) {
  throw JsonReaderException(std::string("Unexpected token while ") + where + ": " + JsonTokenName(token) + ".");
}

}  // namespace

bool JsonTreeBuilder::ReadSkippingComments() {
  while (tokenizer_.Read()) {
    if (tokenizer_.Token() != JsonToken::Comment) return true;
  }
  return false;
}

JsonValue JsonTreeBuilder::ReadValue() {
  switch (tokenizer_.Token()) {
    case JsonToken::StartObject: return ReadObject();
    case JsonToken::StartArray: return ReadArray();
    case JsonToken::Integer:
    case JsonToken::Float:
    case JsonToken::String:
    case JsonToken::Boolean:
    case JsonToken::Date:
    // A constructor other than a date arrives as its text, so in the tree it is an ordinary
    // string.
    case JsonToken::Constructor: return tokenizer_.Value();
    case JsonToken::Null:
    case JsonToken::Undefined: return {};
    // Reached, for example, by {"a":}, where the closing brace stands in place of the value.
    default: ThrowUnexpectedToken(tokenizer_.Token(), "reading a value");
  }
}

JsonValue JsonTreeBuilder::ReadObject() {
  auto object = std::make_shared<JsonObject>();
  while (ReadSkippingComments()) {
    switch (tokenizer_.Token()) {
      case JsonToken::PropertyName: {
        const auto* namePointer = tokenizer_.Value().As<std::u16string>();
        std::u16string name = namePointer ? *namePointer : std::u16string();
        if (!ReadSkippingComments()) throw JsonReaderException("Unexpected end of the text after a property name.");
        object->Set(std::move(name), ReadValue());
        break;
      }
      case JsonToken::EndObject: return object;
      default: ThrowUnexpectedToken(tokenizer_.Token(), "reading an object");
    }
  }
  throw JsonReaderException("Unexpected end of the text while reading an object.");
}

JsonValue JsonTreeBuilder::ReadArray() {
  auto array = std::make_shared<JsonArray>();
  while (ReadSkippingComments()) {
    // Tested before ReadValue, which refuses closing tokens. "[1,,2]" yields three elements, the
    // middle one without a value.
    if (tokenizer_.Token() == JsonToken::EndArray) return array;
    array->push_back(ReadValue());
  }
  throw JsonReaderException("Unexpected end of the text while reading an array.");
}

}  // namespace torvi::ocr
