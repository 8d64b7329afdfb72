// A text-heavy letter page at 300 dpi (60 lines of 80 characters of 10-point DejaVu
// Sans) drawn through the drawing surface, beside the same text drawn by cairo itself.
// The "ratio" counter is surface time over cairo time (target: within 1.3).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <string>

#include "fonts/lookup/font_provider.h"
#include "fonts/metrics/sized_font.h"
#include "foundation/errors.h"
#include "platform/skia/sk_typeface.h"
#include "rendering/surface/drawing_surface.h"

namespace {

using namespace torvi;

constexpr int kWidth = 2550;
constexpr int kHeight = 3300;
constexpr float kSize = 10 * 300 / 72.0f;
constexpr int kLines = 60;

std::string Line(int i) {
  static const char* words[] = {"the",   "quick",   "brown",   "fox",   "jumps", "over", "lazy",       "dog",
                                "while", "reading", "scanned", "pages", "of",    "text", "recognition"};
  std::string s;
  for (int w = i; s.size() < 80; ++w) s += std::string(words[w % 15]) + " ";
  return s.substr(0, 80);
}

// The page's face: DejaVu Sans at a size, as the font provider serves it.
std::unique_ptr<fonts::SizedFont> PageFont(float size) {
  fonts::ProvidedFont face = fonts::FontProvider::Shared().Find(u"DejaVu Sans", 0);
  if (!face) throw InvalidOperationException("DejaVu Sans is not installed.");
  return std::make_unique<fonts::SizedFont>(size, 0, face.font, false, false, false);
}

double SurfaceOnce() {
  imaging::GroupElement root;
  for (int i = 0; i < kLines; ++i) {
    const std::string line = Line(i);
    root.AddChild(std::make_unique<imaging::TextRunElement>(
        PageFont(kSize), imaging::ArgbColor::Black(), imaging::ArgbColor::Empty(), PointF{150, 200 + i * kSize * 1.2f},
        std::u16string(line.begin(), line.end()), 0));
  }
  const auto start = std::chrono::steady_clock::now();
  sk::Bitmap bitmap;
  bitmap.TryAllocPixels(sk::ImageInfo::MakeN32Premul(kWidth, kHeight));
  rendering::BitmapCanvas canvas(bitmap);
  canvas.Canvas()->Clear(0xFFFFFFFF);
  rendering::DrawingSurface surface;
  surface.RenderFitted(&root, {kWidth, kHeight}, canvas.Canvas(), 0, 0, kWidth, kHeight);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double CairoOnce() {
  const auto start = std::chrono::steady_clock::now();
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(target);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kSize);
  for (int i = 0; i < kLines; ++i) {
    cairo_move_to(cr, 150, 200 + i * kSize * 1.2f);
    cairo_show_text(cr, Line(i).c_str());
  }
  cairo_surface_flush(target);
  cairo_destroy(cr);
  cairo_surface_destroy(target);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_TextPageSurfaceVersusCairo(benchmark::State& state) {
  double surface = 0;
  double cairo = 0;
  for (auto _ : state) {
    surface += SurfaceOnce();
    cairo += CairoOnce();
  }
  state.counters["ratio"] = cairo > 0 ? surface / cairo : 0;
  state.counters["surface_ms"] = benchmark::Counter(surface * 1000 / static_cast<double>(state.iterations()));
  state.counters["cairo_ms"] = benchmark::Counter(cairo * 1000 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TextPageSurfaceVersusCairo)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
