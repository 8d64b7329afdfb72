// WMF and EMF files of the tool-made corpus scanned through the C exports, by path and
// as a stream: the players draw them onto a bitmap and the stand-in engine reads it.

#include <algorithm>
#include <fstream>
#include <sstream>

#include "export/helper.h"
#include "foundation/text/utf.h"
#include "metafile/render/metafile_header_services.h"
#include "scan_fixture.h"
#include "torvi/torvi.h"

namespace torvi::scan::testing {
namespace {

using MetafileScan = ScanTest;

fs::path MetafileCorpus() { return fs::path(TORVI_SOURCE_DIR) / "tests/metafile/data/corpus"; }

TEST_F(MetafileScan, TextBearingMetafilesReadBack) {
  // The library registers its players when it loads; this program links the layers.
  metafile::RegisterMetafileServices();
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(MetafileCorpus())) {
    // The expected text of a.emf is a.emf.txt.
    const fs::path inner = entry.path().stem().extension();
    if (entry.path().extension() == ".txt" && (inner == ".emf" || inner == ".wmf")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  // The letter from LibreOffice (EMF and WMF), Inkscape, and libEMF in a metric and an
  // anisotropic mapping whose y axes point up.
  ASSERT_GE(files.size(), 5u);

  ocr::ConfigureOptions options(text::Utf8ToUtf16(DefaultModelDir().string()), u"english");
  auto scannerObject = std::make_shared<ocr::OcrScanner>();
  scannerObject->ConfigureDependencies(options);
  const TorviHandle scanner = exports::Helper<ocr::OcrScanner>::ObjectToPtr(scannerObject);
  for (const fs::path& expectedFile : files) {
    const fs::path file = expectedFile.parent_path() / expectedFile.stem();
    SCOPED_TRACE(file.filename().string());
    const std::string expected = ReadText(expectedFile);
    char* error = nullptr;
    const std::wstring path = file.wstring();
    ASSERT_EQ(OcrScanner_ScanF(scanner, path.c_str(), &error), 1) << error;
    const std::string byPath = TextOf(scanner);
    EXPECT_GE(WordAccuracy(expected, byPath), 0.95) << byPath;

    // The stream road draws the same picture; one file shows it, so the test costs one
    // scan per file.
    if (file != files.front().parent_path() / files.front().stem()) continue;
    std::vector<std::uint8_t> bytes = ReadAllBytes(file);
    const TorviHandle stream = Torvi_CreateStream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    ASSERT_NE(stream, 0);
    ASSERT_EQ(OcrScanner_ScanSI(scanner, stream, 0, &error), 1) << error;
    EXPECT_EQ(TextOf(scanner), byPath);
    Torvi_FreeHandle(stream);
  }
  Torvi_FreeHandle(scanner);
  EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

}  // namespace
}  // namespace torvi::scan::testing
