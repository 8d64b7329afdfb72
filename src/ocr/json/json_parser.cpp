/*
 * Reads one JSON value: Read moves the tokenizer to the first token, where the tree builder takes
 * over.
 */
#include "ocr/json/json_parser.h"

#include "ocr/json/json_tokenizer.h"
#include "ocr/json/json_tree_builder.h"

namespace torvi::ocr {

JsonValue JsonParser::Parse(std::u16string_view text) {
  JsonTokenizer tokenizer(text);
  // Closes the tokenizer on every exit, exceptions included.
  struct CloseOnExit {
    JsonTokenizer& tokenizer;
    ~CloseOnExit() { tokenizer.Close(); }
  } closer{tokenizer};
  if (!tokenizer.Read()) return {};
  return JsonTreeBuilder(tokenizer).ReadValue();
}

}  // namespace torvi::ocr
