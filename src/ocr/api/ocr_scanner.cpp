/*
 * Checks the model folder, builds a recognizer for it and runs scans through that recognizer.
 * ConfigureDependencies and SetImageSource must both come before Scan, and GetText needs a scan
 * that gave a result.
 */
#include "ocr/api/ocr_scanner.h"

#include "foundation/text/utf.h"
#include "ocr/recognizer/recognizer_factory.h"
#include "ocr/support/ocr_exception.h"
#include "ocr/support/ocr_support.h"
#include "ocr/support/path_text.h"

namespace torvi::ocr {

OcrScanner::~OcrScanner() = default;

Recognizer& OcrScanner::ConfigureDependencies(const ConfigureOptions& options) {
  const std::u16string& modelPath = options.GetModelPath();
  if (modelPath.empty()) throw OcrException("The model path is empty: it must name an existing folder.");
  if (!FolderExists(modelPath)) {
    throw OcrException("The model path must name an existing folder; there is no folder at '" +
                       text::Utf16ToUtf8(OcrSupport::GetFullPath(modelPath)) + "'.");
  }
  RecognizerFactory factory;
  std::unique_ptr<Recognizer> recognizer = factory.Create(modelPath, options.BuildConfigText());
  // Called only for its exception, while the new recognizer is still a local: a throw here leaves
  // recognizer_ untouched.
  recognizer->Settings().LanguageFolder();
  recognizer_ = std::move(recognizer);
  return *recognizer_;
}

bool OcrScanner::Scan() {
  if (!imageSource_) throw OcrException("There is no image to scan.");
  if (!recognizer_) RecognizerFactory::ThrowEngineError();
  // The assignment happens after Recognize returns, so an exception leaves the previous result
  // readable.
  lastResult_ = recognizer_->Recognize(*imageSource_);
  return lastResult_ != nullptr;
}

std::shared_ptr<IOCRText> OcrScanner::GetText() const {
  if (!lastResult_) throw OcrException("There is no scan result yet.");
  return lastResult_;
}

// The source object stays held, and the recognizer and last result remain usable.
void OcrScanner::Dispose() {
  if (imageSource_) imageSource_->Dispose();
}

}  // namespace torvi::ocr
