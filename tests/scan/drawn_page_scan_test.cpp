// A page of English drawn as text runs by the drawing surface, saved as PNG and read
// back through the scan road (its PNG work file) by the stand-in engine.

#include <fstream>
#include <sstream>

#include "export/ocr/nl_ocr.h"
#include "fonts/lookup/font_provider.h"
#include "fonts/metrics/sized_font.h"
#include "foundation/errors.h"
#include "foundation/text/utf.h"
#include "rendering/paint/brush_paint.h"
#include "rendering/surface/drawing_surface.h"
#include "scan_fixture.h"

namespace torvi::scan::testing {
namespace {

// The page's face: DejaVu Sans at a size, as the font provider serves it.
std::unique_ptr<fonts::SizedFont> PageFont(float size) {
  fonts::ProvidedFont face = fonts::FontProvider::Shared().Find(u"DejaVu Sans", 0);
  if (!face) throw InvalidOperationException("DejaVu Sans is not installed.");
  return std::make_unique<fonts::SizedFont>(size, 0, face.font, false, false, false);
}

using DrawnPageScan = ScanTest;

TEST_F(DrawnPageScan, TextRunsDrawnByTheSurfaceReadBack) {
  const std::string text = ReadText(SamplesDir() / "paragraph.txt");
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  ASSERT_GE(lines.size(), 3u);
  // 12-point text at 300 dpi on a page 2000 pixels wide.
  const float size = 12 * 300 / 72.0f;
  imaging::GroupElement root;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    root.AddChild(std::make_unique<imaging::TextRunElement>(
        PageFont(size), imaging::ArgbColor::Black(), imaging::ArgbColor::Empty(),
        PointF{100, 200 + static_cast<float>(i) * size * 1.5f}, std::u16string(lines[i].begin(), lines[i].end()), 0));
  }
  const int width = 2000;
  const int height = 200 + static_cast<int>(static_cast<float>(lines.size()) * size * 1.5f) + 100;
  sk::Bitmap page;
  ASSERT_TRUE(page.TryAllocPixels(sk::ImageInfo::MakeN32Premul(width, height)));
  rendering::BitmapCanvas canvas(page);
  canvas.Canvas()->Clear(0xFFFFFFFF);
  rendering::DrawingSurface surface;
  surface.RenderFitted(&root, {static_cast<float>(width), static_cast<float>(height)}, canvas.Canvas(), 0, 0,
                       static_cast<float>(width), static_cast<float>(height));
  const auto png = rendering::EncodePng(page);
  ASSERT_FALSE(png.empty());
  const fs::path file = fs::current_path() / "drawn-page.png";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  ocr::ConfigureOptions options(text::Utf8ToUtf16(DefaultModelDir().string()), u"english");
  auto scanner = std::make_shared<ocr::OcrScanner>();
  scanner->ConfigureDependencies(options);
  exports::NLOcrScanner::ScanF(*scanner, file.wstring().c_str());
  const std::string read = Utf8(scanner->GetText()->ToString());
  EXPECT_GE(WordAccuracy(text, read), 0.95) << read;
  fs::remove(file);
  EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{});
}

}  // namespace
}  // namespace torvi::scan::testing
