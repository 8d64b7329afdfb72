#pragma once
// A recognizer's configuration: the model folder's settings file, then the caller's
// options text, then the folders made absolute and checked.

#include <optional>
#include <string>
#include <string_view>

namespace pugi {
class xml_document;
}

namespace torvi::ocr {

class RecognizerSettings {
 public:
  // Throws the file or XML error of the settings file or options text, and OcrException
  // for a language that could leave the models root or a missing models root or
  // native library folder.
  RecognizerSettings(std::u16string modelPath, std::u16string_view optionsText);

  bool IsLoggingEnabled() const;
  bool IsAutoRotateEnabled() const;

  // The engine configuration: the pipeline template with the model folders of the
  // language, the options and the rotation value filled in. A missing language folder
  // throws OcrException (LanguageFolder).
  std::u16string BuildEngineConfig() const;

  // The language's model folder under the models root: the table's folder for one of
  // its names (the default language's for ""), otherwise a folder of the language's
  // own name. When there is no such folder, throws OcrException naming the folder and
  // the languages the models root offers.
  std::u16string LanguageFolder() const;

  // Every "#name" in text replaced by value; text unchanged when it holds none.
  static std::u16string ReplaceIfPresent(std::u16string_view text, std::u16string_view name,
                                         const std::optional<std::u16string>& value);

  const std::u16string& ModelPath() const { return modelPath_; }
  const std::u16string& Language() const { return language_; }
  const std::u16string& LogSwitch() const { return logSwitch_; }
  const std::u16string& OptionA() const { return optionA_; }
  const std::u16string& RotateSwitch() const { return rotateSwitch_; }
  const std::u16string& OptionB() const { return optionB_; }
  const std::optional<std::u16string>& ModelsRoot() const { return modelsRoot_; }
  const std::optional<std::u16string>& NativeLibraryFolder() const { return nativeLibraryFolder_; }
  // Written by each scan's rotation step.
  const std::optional<std::u16string>& RotationValue() const { return rotationValue_; }
  void SetRotationValue(std::optional<std::u16string> value) { rotationValue_ = std::move(value); }

 private:
  void LoadSettingsFile(std::u16string_view modelPath);
  void ApplyOptionsXml(std::u16string_view optionsText);
  void ReadSettingNodes(const pugi::xml_document& document);
  void CheckLanguage() const;
  void ResolveFolders();

  std::u16string modelPath_;
  std::u16string language_;
  std::u16string logSwitch_;
  std::u16string optionA_;
  std::u16string rotateSwitch_;
  std::u16string optionB_;
  std::optional<std::u16string> modelsRoot_;
  std::optional<std::u16string> nativeLibraryFolder_;
  std::optional<std::u16string> rotationValue_;
};

}  // namespace torvi::ocr
