#include "ocr/api/ocr_scanner.h"

#include "ocr/recognizer/recognizer_factory.h"
#include "ocr/support/ocr_exception.h"
#include "ocr/support/path_text.h"

namespace torvi::ocr {

OcrScanner::~OcrScanner() = default;

Recognizer& OcrScanner::ConfigureDependencies(const ConfigureOptions& options) {
  if (!FolderExists(options.GetModelPath())) {
    throw OcrException("The model path must name an existing folder.");
  }
  RecognizerFactory factory;
  recognizer_ = factory.Create(options.GetModelPath(), options.BuildConfigText());
  return *recognizer_;
}

bool OcrScanner::Scan() {
  if (!imageSource_) throw OcrException("There is no image to scan.");
  if (!recognizer_) RecognizerFactory::ThrowEngineError();
  lastResult_ = recognizer_->Recognize(*imageSource_);
  return lastResult_ != nullptr;
}

std::shared_ptr<IOCRText> OcrScanner::GetText() const {
  if (!lastResult_) throw OcrException("There is no scan result yet.");
  return lastResult_;
}

void OcrScanner::Dispose() {
  if (imageSource_) imageSource_->Dispose();
}

}  // namespace torvi::ocr
