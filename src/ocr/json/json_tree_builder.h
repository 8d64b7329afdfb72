#pragma once
// Turns the tokenizer's tokens into a value tree.

#include "ocr/json/json_tokenizer.h"
#include "ocr/json/json_value.h"

namespace torvi::ocr {

class JsonTreeBuilder {
 public:
  explicit JsonTreeBuilder(JsonTokenizer& tokenizer) : tokenizer_(tokenizer) {}

  // The value that starts at the tokenizer's current token.
  JsonValue ReadValue();
  JsonValue ReadObject();
  JsonValue ReadArray();

 private:
  // The next token that is not a comment; false at the end of the input.
  bool ReadSkippingComments();

  JsonTokenizer& tokenizer_;
};

}  // namespace torvi::ocr
