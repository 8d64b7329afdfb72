/*
 * Reads the model folder's settings file and lets a recognizer be built only for an allowed pair
 * of family and revision. Create stores its arguments, ReadSettingsFile fills the two setting
 * values from the stored path, and the pair is then compared with the contract's names. The
 * recognizer loads the same file again for its own settings; the options text plays no part in
 * this check.
 */
#include "ocr/recognizer/recognizer_factory.h"

#include <filesystem>

#include "foundation/text/utf.h"
#include "ocr/recognizer/settings_xml.h"
#include "ocr/support/ocr_exception.h"
#include "ocr/support/ocr_support.h"
#include "ocr/support/path_text.h"
#include "platform/engine/contract/engine_contract.h"

namespace torvi::ocr {

namespace {

namespace c = contract;

// An absent value matches nothing, so a missing node fails the check like an unknown name. The
// match is exact, case included.
bool Equals(const std::optional<std::u16string>& value, std::string_view expected) {
  return value && *value == std::u16string(expected.begin(), expected.end());
}

}  // namespace

void RecognizerFactory::ThrowEngineError() {
  throw OcrException("No supported OCR engine is configured: the settings name no known engine family.");
}

std::unique_ptr<Recognizer> RecognizerFactory::Create(std::u16string modelPath, std::u16string optionsText) {
  modelPath_ = std::move(modelPath);
  optionsText_ = std::move(optionsText);
  // Must follow the two assignments above, since it works from modelPath_.
  ReadSettingsFile();
  if (Equals(firstValue_, c::kFamilyClassic)) {
    if (!Equals(secondValue_, c::kRevisionClassic)) {
      throw OcrException("The settings name a revision the classic engine family does not have.");
    }
  } else if (Equals(firstValue_, c::kFamilyNeural)) {
    if (!Equals(secondValue_, c::kRevisionNeural) && !Equals(secondValue_, c::kRevisionNeuralLarge)) {
      throw OcrException("The settings name a revision the neural engine family does not have.");
    }
  } else {
    ThrowEngineError();
  }
  return std::make_unique<Recognizer>(modelPath_, optionsText_);
}

void RecognizerFactory::ReadSettingsFile() {
  if (modelPath_.empty()) {
    firstValue_ = u"";
    secondValue_ = u"";
    return;
  }
  const std::filesystem::path file =
      ToPath(OcrSupport::GetFullPath(modelPath_)) / std::filesystem::path(c::kSettingsFileName);
  std::error_code error;
  // With the error code form, a path that can't be examined counts as missing instead of throwing
  // a filesystem error.
  if (!std::filesystem::is_regular_file(file, error)) {
    throw OcrException("The settings file '" + file.string() + "' does not exist.");
  }
  std::unique_ptr<pugi::xml_document> document;
  try {
    document = LoadXmlFile(FromPath(file));
  } catch (...) {
    throw OcrException("The settings file '" + file.string() + "' could not be read.", std::current_exception());
  }
  const pugi::xml_node root = SelectNode(*document, c::kFactoryRootPath);
  if (!root) throw OcrException("The settings file '" + file.string() + "' names no engine.");
  const auto value = [&root](const char* path) -> std::optional<std::u16string> {
    const pugi::xml_node node = SelectNode(root, path);
    // Keeps a missing node (none) apart from a node without text.
    if (!node) return std::nullopt;
    return InnerText(node);
  };
  firstValue_ = value(c::kFactoryFirstValuePath);
  secondValue_ = value(c::kFactorySecondValuePath);
}

}  // namespace torvi::ocr
