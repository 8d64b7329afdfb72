// Scans with the stand-in engine from the default model folder: pages turned on their
// head, four scanners at once, and many scans in one process.

#include <fstream>
#include <thread>

#include "export/ocr/nl_ocr.h"
#include "foundation/text/utf.h"
#include "platform/engine/contract/engine_contract.h"
#include "scan_fixture.h"
#include "torvi/torvi.h"

namespace torvi::scan::testing {
namespace {

std::shared_ptr<ocr::OcrScanner> DefaultScanner(bool autoRotate, std::u16string language = u"english") {
  ocr::ConfigureOptions options(text::Utf8ToUtf16(DefaultModelDir().string()), language);
  options.SetAutoRotate(autoRotate);
  auto scanner = std::make_shared<ocr::OcrScanner>();
  scanner->ConfigureDependencies(options);
  return scanner;
}

std::string ScanText(ocr::OcrScanner& scanner, const fs::path& image) {
  exports::NLOcrScanner::ScanF(scanner, image.wstring().c_str());
  return Utf8(scanner.GetText()->ToString());
}

const std::string& Paragraph() {
  static const std::string text = ReadText(SamplesDir() / "paragraph.txt");
  return text;
}

using StandInScan = ScanTest;

TEST_F(StandInScan, AutoRotateDecidesWhetherATurnedPageIsReadRight) {
  struct Row {
    const char* image;
    bool autoRotate;
    bool readRight;
  };
  for (const Row row : {Row{"paragraph-upside-down.png", true, true}, Row{"paragraph-turned-right.png", true, true},
                        Row{"paragraph-upside-down.png", false, false}}) {
    SCOPED_TRACE(std::string(row.image) + (row.autoRotate ? " turned back" : " as it stands"));
    auto scanner = DefaultScanner(row.autoRotate);
    const double accuracy = WordAccuracy(Paragraph(), ScanText(*scanner, SamplesDir() / row.image));
    if (row.readRight) {
      EXPECT_GE(accuracy, 0.95);
    } else {
      EXPECT_LT(accuracy, 0.5);
    }
  }
  EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

// Every language of the default model folder reads a page of its own prose
// (tests/scan/data/make_language_pages.sh), one after the other on one thread, so the
// engine's per-thread models are switched and evicted on the way.
TEST_F(StandInScan, EveryLanguageReadsAPageOfItsOwnProse) {
  const fs::path pages = fs::path(TORVI_SOURCE_DIR) / "tests/scan/data/languages";
  for (const auto& [language, folder] : contract::kLanguageFolders) {
    SCOPED_TRACE(std::string(language));
    const std::string expected = ReadText(pages / (std::string(folder) + ".txt"));
    auto scanner = DefaultScanner(false, text::Utf8ToUtf16(language));
    const std::string read = ScanText(*scanner, pages / (std::string(folder) + ".png"));
    if (folder == "zh" || folder == "ja") {
      EXPECT_GE(CharacterAccuracy(expected, read), 0.9) << read;
    } else {
      EXPECT_GE(WordAccuracy(expected, read), 0.95) << read;
    }
  }
  EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

TEST_F(StandInScan, FourScannersOnFourThreadsEachReadTheirPage) {
  const std::vector<fs::path> images = {SamplesDir() / "paragraph.png", SamplesDir() / "paragraph.jpg",
                                        SamplesDir() / "paragraph.gif", SamplesDir() / "paragraph.tif"};
  std::vector<double> accuracy(images.size());
  std::vector<std::string> failures(images.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < images.size(); ++i) {
    threads.emplace_back([&, i] {
      try {
        auto scanner = DefaultScanner(false);
        for (int round = 0; round < 2; ++round) accuracy[i] = WordAccuracy(Paragraph(), ScanText(*scanner, images[i]));
      } catch (...) {
        failures[i] = FullTextOf(std::current_exception());
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (std::size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(failures[i], "") << images[i];
    EXPECT_GE(accuracy[i], 0.95) << images[i];
  }
  EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

// Resident set size in KiB, from the kernel's account of this process.
long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return -1;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // freed memory sits in quarantine: resident size grows by design
#else
constexpr bool kSanitized = false;
#endif

// Many real scans in one process, each result read and every handle and text freed:
// once the engine's model is loaded, memory stays flat.
TEST_F(StandInScan, ManyScansInOneProcessKeepMemoryFlat) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's quarantine keeps freed memory resident";
  char* error = nullptr;
  const std::wstring models = DefaultModelDir().wstring();
  const std::wstring image = (SamplesDir() / "paragraph.png").wstring();
  const TorviHandle options = ConfigureOptions_CreateML(models.c_str(), L"english", &error);
  const TorviHandle scanner = OcrScanner_Create(&error);
  OcrScanner_ConfigureDependencies(scanner, options, &error);
  ASSERT_EQ(error, nullptr) << error;

  long settled = 0;
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(OcrScanner_ScanF(scanner, image.c_str(), &error), 1) << error;
    const TorviHandle text = OcrScanner_get_Text(scanner, &error);
    char* recognised = IOCRText_ToString(text, &error);
    ASSERT_NE(recognised, nullptr);
    EXPECT_GE(WordAccuracy(Paragraph(), recognised), 0.95);
    Torvi_FreeHGlobal(recognised);
    Torvi_FreeHandle(text);
    if (i == 9) settled = ResidentKiB();
  }
  // Twenty scans after the first ten may not add more than a few pages' worth.
  EXPECT_LT(ResidentKiB() - settled, 8 * 1024) << "KiB after ten scans: " << settled;
  Torvi_FreeAllAllocated();
}

}  // namespace
}  // namespace torvi::scan::testing
