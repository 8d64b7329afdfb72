#pragma once
// The caller's three choices for a scanner: model folder, language and whether the
// engine's rotation step runs.

#include <string>

#include "foundation/object.h"

namespace torvi::ocr {

class ConfigureOptions final : public Object {
 public:
  ConfigureOptions() = default;
  ConfigureOptions(std::u16string modelPath, std::u16string language)
      : modelPath_(std::move(modelPath)), language_(std::move(language)) {}

  const std::u16string& GetModelPath() const { return modelPath_; }
  void SetModelPath(std::u16string value) { modelPath_ = std::move(value); }
  const std::u16string& GetLanguage() const { return language_; }
  void SetLanguage(std::u16string value) { language_ = std::move(value); }
  bool GetAutoRotate() const { return autoRotate_; }
  void SetAutoRotate(bool value) { autoRotate_ = value; }

  // The options as a settings document the recognizer reads after the model folder's
  // own settings file: the language when one is given, and the rotate switch turned
  // off unless AutoRotate is set (true leaves the settings file's switch in force).
  // "" when neither applies.
  std::u16string BuildConfigText() const;

 private:
  std::u16string modelPath_;
  std::u16string language_;
  bool autoRotate_ = false;
};

}  // namespace torvi::ocr
