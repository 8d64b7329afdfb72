#pragma once
// Runs the engine for one model folder with the settings it was built with.

#include <memory>
#include <string>
#include <string_view>

#include "ocr/recognizer/recognizer_settings.h"
#include "ocr/results/raw_ocr_result.h"

namespace torvi::ocr {

class Recognizer {
 public:
  // Any failure to build the settings throws OcrException with that failure inside.
  Recognizer(std::u16string modelPath, std::u16string_view optionsText);
  virtual ~Recognizer() = default;
  Recognizer(const Recognizer&) = delete;
  Recognizer& operator=(const Recognizer&) = delete;

  RecognizerSettings& Settings() { return *settings_; }
  const RecognizerSettings& Settings() const { return *settings_; }

  // The engine's recognition answer as a record. An empty answer is "no text found"
  // (no regions). An answer that is not JSON, not a JSON object, or whose regions
  // can't be read is an engine failure: OcrException with the cause inside.
  static RawOcrResult ReadAnswer(std::u16string_view answer);

 private:
  std::unique_ptr<RecognizerSettings> settings_;
};

}  // namespace torvi::ocr
