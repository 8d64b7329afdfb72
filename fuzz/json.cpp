// Engine answers from outside: the JSON reader, the answer and rotation records, and the
// blocks and visual lines made of them. Bad input may throw the library's errors only.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "ocr/json/json_parser.h"
#include "ocr/layout/visual_text_aligner.h"
#include "ocr/recognizer/recognizer.h"
#include "ocr/results/ocr_text.h"
#include "ocr/results/raw_ocr_result.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace torvi::ocr;
  const std::u16string text = torvi::text::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    JsonParser::Parse(text);
  } catch (const torvi::Exception&) {}
  try {
    const RawOcrResult raw = Recognizer::ReadAnswer(text);
    OcrText result(&raw);
    result.ToString();
    VisualTextAligner(result).ToString();
  } catch (const torvi::Exception&) {}
  try {
    RotationResult rotation(text);
  } catch (const torvi::Exception&) {}
  return 0;
}
