#pragma once
// Checks that a model folder's settings name an engine this library drives, then builds
// its recognizer.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ocr/recognizer/recognizer.h"

namespace torvi::ocr {

class RecognizerFactory {
 public:
  // Throws OcrException for a missing or unreadable settings file, a missing engine
  // node or a family and revision that are not an allowed pair; the recognizer's own
  // failures come wrapped the same way.
  std::unique_ptr<Recognizer> Create(std::u16string modelPath, std::u16string optionsText);

  // The error of a scanner that has no usable engine.
  [[noreturn]] static void ThrowEngineError();

  const std::optional<std::u16string>& FirstSettingValue() const { return firstValue_; }
  const std::optional<std::u16string>& SecondSettingValue() const { return secondValue_; }

 private:
  void ReadSettingsFile();

  std::optional<std::u16string> firstValue_ = u"";
  std::optional<std::u16string> secondValue_ = u"";
  std::u16string modelPath_;
  std::u16string optionsText_;
};

}  // namespace torvi::ocr
