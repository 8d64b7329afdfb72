// The late-bound members of the OCR result classes. The interfaces carry the members;
// the concrete classes inherit them.

#include "export/latebound/registration.h"
#include "ocr/layout/visual_text_aligner.h"
#include "ocr/results/ocr_text.h"
#include "ocr/results/ocr_text_block.h"

namespace torvi::exports::latebound {
namespace {

using ocr::IOCRText;
using ocr::IOCRTextBlock;
using ocr::OcrText;
using ocr::OcrTextBlock;
using ocr::VisualTextAligner;

const Registration<IOCRTextBlock> kTextBlockMembers([](auto& type) {
  type.Property(u"Text", &IOCRTextBlock::GetText)
      .Property(u"Box", &IOCRTextBlock::GetBox)
      .Property(u"Confidence", &IOCRTextBlock::GetConfidence)
      .Property(u"Level", &IOCRTextBlock::GetLevel)
      .Property(u"IsTruncated", &IOCRTextBlock::GetIsTruncated);
});
const Registration<OcrTextBlock, IOCRTextBlock> kOcrTextBlockMembers;

const Registration<IOCRText> kTextMembers([](auto& type) { type.Method(u"ToString", &IOCRText::ToString); });
const Registration<OcrText, IOCRText> kOcrTextMembers;

const Registration<VisualTextAligner> kAlignerMembers([](auto& type) {
  type.Method(u"ToString", &VisualTextAligner::ToString);
});

}  // namespace
}  // namespace torvi::exports::latebound
