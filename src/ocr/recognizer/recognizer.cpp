/*
 * Builds the settings a recognizer keeps and turns the engine's JSON answer into a record, with an
 * OcrException around whatever either step throws.
 */
#include "ocr/recognizer/recognizer.h"

#include "foundation/errors.h"
#include "ocr/json/json_parser.h"
#include "ocr/support/ocr_exception.h"

namespace torvi::ocr {

Recognizer::Recognizer(std::u16string modelPath, std::u16string_view optionsText) {
  try {
    settings_ = std::make_unique<RecognizerSettings>(std::move(modelPath), optionsText);
  } catch (...) {
    throw OcrException("The recognizer settings could not be read.", std::current_exception());
  }
}

RawOcrResult Recognizer::ReadAnswer(std::u16string_view answer) {
  RawOcrResult result;
  if (answer.empty()) return result;
  try {
    const JsonValue parsed = JsonParser::Parse(answer);
    const JsonObject* object = parsed.AsObject();
    // Thrown inside the try, so the handler below wraps it too and callers see OcrException for
    // this case as for malformed JSON.
    if (!object) throw InvalidCastException("The engine's answer is not a JSON object.");
    RawOcrResult::FromJson(result, *object);
  } catch (...) {
    throw OcrException("The engine's answer could not be read.", std::current_exception());
  }
  return result;
}

}  // namespace torvi::ocr
