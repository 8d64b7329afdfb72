// EMF+ files of our own generator scanned through the C exports: an EMF+-only file and a
// dual file, each holding a paragraph of English text drawn by EMF+ string records.

#include <vector>

#include "export/helper.h"
#include "foundation/text/utf.h"
#include "metafile/metafile_header_services.h"
#include "metafile/render/metafile_renderer.h"
#include "scan_fixture.h"
#include "torvi/torvi.h"

namespace torvi::scan::testing {
namespace {

using EmfPlusScan = ScanTest;

std::string TextOf(TorviHandle scanner) {
  char* error = nullptr;
  const TorviHandle text = OcrScanner_get_Text(scanner, &error);
  char* all = IOCRText_ToString(text, &error);
  EXPECT_EQ(error, nullptr) << error;
  std::string read = all ? all : "";
  if (all) Torvi_FreeHGlobal(all);
  return read;
}

TEST_F(EmfPlusScan, ParagraphsDrawnByEmfPlusReadBack) {
  metafile::RegisterMetafileServices();
  ocr::ConfigureOptions options(text::Utf8ToUtf16(DefaultModelDir().string()), u"english");
  auto scannerObject = std::make_shared<ocr::OcrScanner>();
  scannerObject->ConfigureDependencies(options);
  const TorviHandle scanner = exports::Helper<ocr::OcrScanner>::ObjectToPtr(scannerObject);
  const fs::path folder = fs::path(TORVI_SOURCE_DIR) / "tests/metafile/data/emfplus";
  for (const char* name : {"emfplus-text.emf", "emfplus-dual-text.emf"}) {
    SCOPED_TRACE(name);
    const fs::path file = folder / name;
    const std::string expected = ReadText(folder / (std::string(name) + ".txt"));
    char* error = nullptr;
    const std::wstring path = file.wstring();
    ASSERT_EQ(OcrScanner_ScanF(scanner, path.c_str(), &error), 1) << error;
    const std::string read = TextOf(scanner);
    EXPECT_GE(WordAccuracy(expected, read), 0.95) << read;
  }
  Torvi_FreeHandle(scanner);
  EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

}  // namespace
}  // namespace torvi::scan::testing
