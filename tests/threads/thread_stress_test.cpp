// Separate scanners, value handles and metafile renders used from separate threads at
// once, as the README promises callers may: every thread gets the answers it would get
// alone. Under ThreadSanitizer this is the test that finds unguarded shared state.

#include <gtest/gtest.h>

#include <atomic>
#include <cwchar>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "foundation/errors.h"
#include "foundation/io/stream.h"
#include "imaging/image/bitmap.h"
#include "metafile/render/metafile_header_services.h"
#include "torvi/torvi.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceDir() { return TORVI_SOURCE_DIR; }

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Takes an export's UTF-8 result and releases its buffer.
std::string Take(char* text) {
  std::string result = text ? text : "";
  Torvi_FreeHGlobal(text);
  return result;
}

// The error slot's text, cleared for the next call.
std::string TakeError(char*& error) {
  std::string result = Take(error);
  error = nullptr;
  return result;
}

// One scanner on its own thread, from creation to disposal.
std::string ScanOnce(const fs::path& image) {
  char* error = nullptr;
  const std::wstring models = Wide(TORVI_DEFAULT_MODEL_DIR);
  TorviHandle options = ConfigureOptions_CreateML(models.c_str(), L"english", &error);
  ConfigureOptions_set_AutoRotate(options, 0, &error);
  TorviHandle scanner = OcrScanner_Create(&error);
  OcrScanner_ConfigureDependencies(scanner, options, &error);
  if (error) return "configure: " + TakeError(error);
  std::string text;
  const std::wstring path = Wide(image.string());
  if (OcrScanner_ScanF(scanner, path.c_str(), &error)) {
    TorviHandle result = OcrScanner_get_Text(scanner, &error);
    text = Take(IOCRText_ToString(result, &error));
    Torvi_FreeHandle(result);
  }
  if (error) text = "scan: " + TakeError(error);
  OcrScanner_Dispose(scanner, &error);
  Torvi_FreeHandle(scanner);
  Torvi_FreeHandle(options);
  return text;
}

// Numbers formatted and parsed under a culture of the thread's own, and matches
// through the static regex forms, which share one pattern cache between threads.
std::string ValueCalls(const wchar_t* culture, int rounds) {
  char* error = nullptr;
  TorviHandle specific = CultureInfo_CreateSpecificCulture(culture, &error);
  CultureInfo_set_CurrentCulture(specific, &error);
  if (error) return "culture: " + TakeError(error);
  for (int round = 0; round < rounds; ++round) {
    const double value = 1234.5 + round;
    TorviHandle boxed = Double_CreateV(value, &error);
    const std::string text = Take(Double_ToString(boxed, &error));
    Torvi_FreeHandle(boxed);
    const double parsed = Double_Parse(Wide(text).c_str(), &error);
    if (error) return "double: " + TakeError(error);
    if (parsed != value) return "round trip of " + text;
    const std::wstring input = L"item-" + std::to_wstring(round % 20) + L" of list";
    const std::wstring pattern = L"item-(\\d+) of " + std::wstring(round % 3 == 0 ? L"list" : L"l\\w+");
    if (!Regex_IsMatchIP(input.c_str(), pattern.c_str(), &error)) return "no match in round " + std::to_string(round);
    if (error) return "regex: " + TakeError(error);
  }
  Torvi_FreeHandle(specific);
  return "";
}

// A metafile drawn onto a bitmap through the image code, as the scan road draws it.
std::string Render(const fs::path& file) {
  try {
    torvi::MemoryStream stream(torvi::ReadAllBytes(file), false);
    const torvi::imaging::Bitmap bitmap(stream, true);
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return "empty picture of " + file.filename().string();
  } catch (const torvi::Exception& error) {
    return file.filename().string() + ": " + error.Message();
  }
  return "";
}

TEST(ThreadStressTest, ScansValuesAndRendersAtOnceGiveWhatEachGivesAlone) {
  torvi::metafile::RegisterMetafileServices();
  const fs::path corpus = SourceDir() / "tests/metafile/data/corpus";
  const std::vector<fs::path> metafiles = {corpus / "libreoffice-letter.emf", corpus / "libreoffice-text.wmf",
                                           corpus / "inkscape-drawing.emf",   corpus / "gnuplot-plot.emf",
                                           corpus / "fig2dev-shapes.emf",     corpus / "libreoffice-drawing.wmf"};
  const std::vector<const wchar_t*> cultures = {L"en-US", L"de-DE", L"fr-FR", L"ko-KR"};
  constexpr int kScanners = 8;

  std::vector<std::string> scans(kScanners), values(cultures.size()), renders(metafiles.size());
  std::vector<std::thread> threads;
  std::atomic<int> ready{0};
  const int total = kScanners + static_cast<int>(cultures.size() + metafiles.size());
  // Every thread waits for the others, so the work overlaps instead of running in turn.
  auto start = [&ready, total] {
    ++ready;
    while (ready.load() < total) std::this_thread::yield();
  };
  for (int i = 0; i < kScanners; ++i) {
    threads.emplace_back([&, i] {
      start();
      scans[static_cast<std::size_t>(i)] = ScanOnce(SourceDir() / "samples/paragraph.png");
    });
  }
  for (std::size_t i = 0; i < cultures.size(); ++i) {
    threads.emplace_back([&, i] {
      start();
      values[i] = ValueCalls(cultures[i], 200);
    });
  }
  for (std::size_t i = 0; i < metafiles.size(); ++i) {
    threads.emplace_back([&, i] {
      start();
      renders[i] = Render(metafiles[i]);
    });
  }
  for (auto& thread : threads) thread.join();

  for (const std::string& text : scans) EXPECT_NE(text.find("pictures"), std::string::npos) << text;
  for (const std::string& failure : values) EXPECT_EQ(failure, "");
  for (const std::string& failure : renders) EXPECT_EQ(failure, "");
}

}  // namespace
