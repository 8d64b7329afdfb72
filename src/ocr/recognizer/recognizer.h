#pragma once
// Runs the engine for one model folder with the settings it was built with.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ocr/recognizer/recognizer_settings.h"
#include "ocr/results/raw_ocr_result.h"

namespace torvi::ocr {

class ImageSource;
class IOCRText;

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

  // One scan of the source: its PNG work file, the rotation step when it is on, the
  // engine's recognition and its answer as text blocks. Any failure throws
  // OcrException with the cause inside. The source is disposed either way.
  virtual std::shared_ptr<IOCRText> Recognize(ImageSource& source);

  // The engine's answer for the source, or none when the answer can't be read (the
  // scan then reads as "no text found").
  std::optional<RawOcrResult> RunNative(ImageSource& source);

  // The engine's page direction for the next recognition, when the rotation step is
  // on. Its failures are logged and leave no direction; they never fail the scan.
  void DetectRotation(std::u16string_view imagePath, std::u16string_view scrambledName,
                      std::u16string_view nativeFolder);

 private:
  std::unique_ptr<RecognizerSettings> settings_;
};

}  // namespace torvi::ocr
