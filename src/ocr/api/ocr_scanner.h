#pragma once
// The scanner a caller drives: configured once from a model folder, then given one
// image source per scan, with the last result kept for reading.

#include <memory>

#include "foundation/object.h"
#include "ocr/api/configure_options.h"
#include "ocr/input/image_source.h"
#include "ocr/recognizer/recognizer.h"
#include "ocr/results/ocr_text.h"

namespace torvi::ocr {

class OcrScanner final : public Object {
 public:
  OcrScanner() = default;
  ~OcrScanner() override;

  // Builds the recognizer for the options' model folder, replacing any earlier one.
  // An empty or missing folder throws OcrException naming the path tried; the
  // settings' own failures come from the recognizer factory; a language without its
  // model folder throws OcrException listing the languages there are, here where the
  // caller chose it rather than at the first scan. A failure keeps the earlier
  // recognizer. Returns the recognizer built, which the scanner owns.
  Recognizer& ConfigureDependencies(const ConfigureOptions& options);

  // Scans the current image source; true once a result is there. No source, or no
  // recognizer, throws OcrException; so does a failed scan, which keeps the last
  // result as it was.
  bool Scan();

  // The last result; none yet throws OcrException.
  std::shared_ptr<IOCRText> GetText() const;

  // Disposes the current image source, if there is one. Repeatable.
  void Dispose();

  // The next scan's input. The one it replaces was already disposed by its scan.
  void SetImageSource(std::unique_ptr<ImageSource> source) { imageSource_ = std::move(source); }
  Recognizer* GetRecognizer() const { return recognizer_.get(); }

 private:
  std::shared_ptr<IOCRText> lastResult_;
  std::unique_ptr<Recognizer> recognizer_;
  std::unique_ptr<ImageSource> imageSource_;
};

}  // namespace torvi::ocr
