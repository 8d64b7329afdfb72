#pragma once
// The OCR export operations that are more than one member call.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/io/stream.h"
#include "ocr/api/ocr_scanner.h"
#include "ocr/layout/visual_text_aligner.h"

namespace torvi::exports {

class NLOcrScanner {
 public:
  // Each scan gets a new image source; the one it replaces was disposed by its scan.
  // A null path is a null argument (not a path without an extension).
  static bool ScanF(ocr::OcrScanner& scanner, const wchar_t* path);
  // The stream stays the caller's: it is read, not closed, and a seekable one is left
  // where it stood.
  static bool ScanSI(ocr::OcrScanner& scanner, Stream& stream, std::int32_t formatCode);
  // The recognizer stays inside the scanner; the export gives nothing back.
  static void ConfigureDependencies(ocr::OcrScanner& scanner, const ocr::ConfigureOptions& options) {
    scanner.ConfigureDependencies(options);
  }
};

class NLVisualTextAligner {
 public:
  static std::shared_ptr<ocr::VisualTextAligner> Create(const ocr::IOCRText& text) {
    return std::make_shared<ocr::VisualTextAligner>(text);
  }
};

}  // namespace torvi::exports
