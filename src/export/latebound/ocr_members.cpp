// The late-bound members of the OCR classes: options, scanner and results. The result
// interfaces carry the members; the concrete classes inherit them.

#include "export/latebound/registration.h"
#include "export/ocr/nl_ocr.h"
#include "ocr/api/configure_options.h"
#include "ocr/api/ocr_scanner.h"
#include "ocr/layout/visual_text_aligner.h"
#include "ocr/results/ocr_text.h"
#include "ocr/results/ocr_text_block.h"

namespace torvi::exports::latebound {
namespace {

using exports::NLOcrScanner;
using ocr::ConfigureOptions;
using ocr::IOCRText;
using ocr::IOCRTextBlock;
using ocr::OcrScanner;
using ocr::OcrText;
using ocr::OcrTextBlock;
using ocr::VisualTextAligner;

const Registration<ConfigureOptions> kOptionsMembers([](auto& type) {
  type.Method(u"BuildConfigText", &ConfigureOptions::BuildConfigText)
      .Property(u"ModelPath", &ConfigureOptions::GetModelPath, &ConfigureOptions::SetModelPath)
      .Property(u"Language", &ConfigureOptions::GetLanguage, &ConfigureOptions::SetLanguage)
      .Property(u"AutoRotate", &ConfigureOptions::GetAutoRotate, &ConfigureOptions::SetAutoRotate);
});

const Registration<OcrScanner> kScannerMembers([](auto& type) {
  type.Method(u"ConfigureDependencies", &NLOcrScanner::ConfigureDependencies)
      .Method(u"Scan", &OcrScanner::Scan)
      .Method(u"Dispose", &OcrScanner::Dispose)
      .Property(u"Text", &OcrScanner::GetText);
});

const Registration<IOCRTextBlock> kTextBlockMembers([](auto& type) {
  type.Property(u"Text", &IOCRTextBlock::GetText)
      .Property(u"Box", &IOCRTextBlock::GetBox)
      .Property(u"Confidence", &IOCRTextBlock::GetConfidence)
      .Property(u"Level", &IOCRTextBlock::GetLevel)
      .Property(u"IsTruncated", &IOCRTextBlock::GetIsTruncated)
      .Property(u"TextBlock", &IOCRTextBlock::GetTextBlock);
});
const Registration<OcrTextBlock, IOCRTextBlock> kOcrTextBlockMembers;

const Registration<IOCRText> kTextMembers([](auto& type) {
  type.Method(u"ToString", &IOCRText::ToString).Property(u"Blocks", &IOCRText::GetBlocks);
});
const Registration<OcrText, IOCRText> kOcrTextMembers;

const Registration<VisualTextAligner> kAlignerMembers([](auto& type) {
  type.Method(u"ToString", &VisualTextAligner::ToString).Property(u"Blocks", &VisualTextAligner::GetBlocks);
});

}  // namespace
}  // namespace torvi::exports::latebound
