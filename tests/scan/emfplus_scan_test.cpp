// EMF+ files scanned through the C exports: an EMF+-only file and a dual file of our own
// generator, each holding a paragraph of English text drawn by EMF+ string records, and a
// dual file LibreOffice wrote.

#include <vector>

#include "export/helper.h"
#include "foundation/text/utf.h"
#include "metafile/player/metafile_renderer.h"
#include "metafile/render/metafile_header_services.h"
#include "scan_fixture.h"
#include "torvi/torvi.h"

namespace torvi::scan::testing {
namespace {

using EmfPlusScan = ScanTest;

TEST_F(EmfPlusScan, ParagraphsDrawnByEmfPlusReadBack) {
  metafile::RegisterMetafileServices();
  ocr::ConfigureOptions options(text::Utf8ToUtf16(DefaultModelDir().string()), u"english");
  auto scannerObject = std::make_shared<ocr::OcrScanner>();
  scannerObject->ConfigureDependencies(options);
  const TorviHandle scanner = exports::Helper<ocr::OcrScanner>::ObjectToPtr(scannerObject);
  const fs::path data = fs::path(TORVI_SOURCE_DIR) / "tests/metafile/data";
  // Ours, and the dual file LibreOffice wrote, whose text its EMF+ records draw.
  for (const char* name :
       {"emfplus/emfplus-text.emf", "emfplus/emfplus-dual-text.emf", "corpus/libreoffice-letter.emf"}) {
    SCOPED_TRACE(name);
    const fs::path file = data / name;
    const std::string expected = ReadText(data / (std::string(name) + ".txt"));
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
