// The OCR exports: each forwards to one member through the export pattern. The two scan
// exports report the error's full text, inner errors included.

#include "export/export_call.h"
#include "export/ocr/nl_ocr.h"
#include "torvi/ocr.h"

using namespace torvi;
using namespace torvi::exports;
using namespace torvi::ocr;

extern "C" {

TORVI_API TorviHandle ConfigureOptions_Create(TorviErrorSlot e) { return Invoke<&New<ConfigureOptions>>(e); }
TORVI_API TorviHandle ConfigureOptions_CreateML(const wchar_t* modelPath, const wchar_t* language, TorviErrorSlot e) {
  return Invoke<&New<ConfigureOptions, std::u16string, std::u16string>>(e, modelPath, language);
}
TORVI_API void ConfigureOptions_set_ModelPath(TorviHandle o, const wchar_t* value, TorviErrorSlot e) {
  Invoke<&ConfigureOptions::SetModelPath>(e, H{o}, value);
}
TORVI_API char* ConfigureOptions_get_ModelPath(TorviHandle o, TorviErrorSlot e) {
  return Invoke<&ConfigureOptions::GetModelPath>(e, H{o});
}
TORVI_API void ConfigureOptions_set_Language(TorviHandle o, const wchar_t* value, TorviErrorSlot e) {
  Invoke<&ConfigureOptions::SetLanguage>(e, H{o}, value);
}
TORVI_API char* ConfigureOptions_get_Language(TorviHandle o, TorviErrorSlot e) {
  return Invoke<&ConfigureOptions::GetLanguage>(e, H{o});
}
TORVI_API void ConfigureOptions_set_AutoRotate(TorviHandle o, TorviBool value, TorviErrorSlot e) {
  Invoke<&ConfigureOptions::SetAutoRotate>(e, H{o}, value);
}
TORVI_API TorviBool ConfigureOptions_get_AutoRotate(TorviHandle o, TorviErrorSlot e) {
  return Invoke<&ConfigureOptions::GetAutoRotate>(e, H{o});
}

TORVI_API TorviHandle OcrScanner_Create(TorviErrorSlot e) { return Invoke<&New<OcrScanner>>(e); }
TORVI_API void OcrScanner_ConfigureDependencies(TorviHandle s, TorviHandle options, TorviErrorSlot e) {
  Invoke<&NLOcrScanner::ConfigureDependencies>(e, H{s}, H{options});
}
TORVI_API TorviBool OcrScanner_ScanF(TorviHandle s, const wchar_t* path, TorviErrorSlot e) {
  return Invoke<&NLOcrScanner::ScanF, ErrorText::Full>(e, H{s}, path);
}
TORVI_API TorviBool OcrScanner_ScanSI(TorviHandle s, TorviHandle stream, int32_t formatCode, TorviErrorSlot e) {
  return Invoke<&NLOcrScanner::ScanSI, ErrorText::Full>(e, H{s}, H{stream}, formatCode);
}
TORVI_API TorviHandle OcrScanner_get_Text(TorviHandle s, TorviErrorSlot e) {
  return Invoke<&OcrScanner::GetText>(e, H{s});
}
TORVI_API void OcrScanner_Dispose(TorviHandle s, TorviErrorSlot e) { Invoke<&OcrScanner::Dispose>(e, H{s}); }

TORVI_API char* IOCRText_ToString(TorviHandle t, TorviErrorSlot e) { return Invoke<&IOCRText::ToString>(e, H{t}); }
TORVI_API TorviIntPtrArray IOCRText_get_Blocks(TorviHandle t, TorviErrorSlot e) {
  return Invoke<&IOCRText::GetBlocks>(e, H{t});
}

TORVI_API char* IOCRTextBlock_get_Text(TorviHandle b, TorviErrorSlot e) {
  return Invoke<&IOCRTextBlock::GetText>(e, H{b});
}
TORVI_API float IOCRTextBlock_get_Confidence(TorviHandle b, TorviErrorSlot e) {
  return Invoke<&IOCRTextBlock::GetConfidence>(e, H{b});
}
TORVI_API int32_t IOCRTextBlock_get_Level(TorviHandle b, TorviErrorSlot e) {
  return Invoke<&IOCRTextBlock::GetLevel>(e, H{b});
}
TORVI_API TorviBool IOCRTextBlock_get_IsTruncated(TorviHandle b, TorviErrorSlot e) {
  return Invoke<&IOCRTextBlock::GetIsTruncated>(e, H{b});
}
TORVI_API TorviHandle IOCRTextBlock_get_Box(TorviHandle b, TorviErrorSlot e) {
  return Invoke<&IOCRTextBlock::GetBox>(e, H{b});
}
TORVI_API TorviIntPtrArray IOCRTextBlock_get_TextBlock(TorviHandle b, TorviErrorSlot e) {
  return Invoke<&IOCRTextBlock::GetTextBlock>(e, H{b});
}

TORVI_API TorviHandle VisualTextAligner_Create(TorviHandle t, TorviErrorSlot e) {
  return Invoke<&NLVisualTextAligner::Create>(e, H{t});
}
TORVI_API char* VisualTextAligner_ToString(TorviHandle a, TorviErrorSlot e) {
  return Invoke<&VisualTextAligner::ToString>(e, H{a});
}
TORVI_API TorviIntPtrArray VisualTextAligner_get_Blocks(TorviHandle a, TorviErrorSlot e) {
  return Invoke<&VisualTextAligner::GetBlocks>(e, H{a});
}

}  // extern "C"
