#include "export/ocr/nl_ocr.h"

#include "export/helper.h"
#include "foundation/errors.h"

namespace torvi::exports {

bool NLOcrScanner::ScanF(ocr::OcrScanner& scanner, const wchar_t* path) {
  if (path == nullptr) throw ArgumentNullException("Value cannot be null.", "path");
  scanner.SetImageSource(std::make_unique<ocr::ImageSource>(PtrToString(path)));
  return scanner.Scan();
}

bool NLOcrScanner::ScanSI(ocr::OcrScanner& scanner, Stream& stream, std::int32_t formatCode) {
  scanner.SetImageSource(std::make_unique<ocr::ImageSource>(stream, formatCode));
  return scanner.Scan();
}

}  // namespace torvi::exports
