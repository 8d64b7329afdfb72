#include "export/ocr/nl_ocr.h"

namespace torvi::exports {

bool NLOcrScanner::ScanF(ocr::OcrScanner& scanner, std::u16string path) {
  scanner.SetImageSource(std::make_unique<ocr::ImageSource>(path));
  return scanner.Scan();
}

bool NLOcrScanner::ScanSI(ocr::OcrScanner& scanner, Stream& stream, std::int32_t formatCode) {
  scanner.SetImageSource(std::make_unique<ocr::ImageSource>(stream, formatCode));
  return scanner.Scan();
}

}  // namespace torvi::exports
