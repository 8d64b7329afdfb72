// The hostile text and paint files of data/hostile (made by make_hostile_text_paint.py):
// what bounds the work each once multiplied, and what each still draws. Time and memory
// are the benchmark's to measure; these tests count what the work is made of.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/io/stream.h"
#include "imaging/image/bitmap.h"
#include "metafile/gdi/font_resolver.h"
#include "metafile/image/metafile_image.h"
#include "metafile/player/metafile_renderer.h"
#include "metafile/player/render_settings.h"
#include "metafile/render/metafile_header_services.h"
#include "rendering/elements/text_run_element.h"
#include "rendering/surface/bitmap_canvas.h"
#include "rendering/surface/drawing_surface.h"

namespace torvi::metafile {
namespace {

std::vector<std::uint8_t> Fixture(const std::string& name) {
  return ReadAllBytes(std::filesystem::path(TORVI_SOURCE_DIR) / "tests/metafile/data/hostile" / name);
}

// The file drawn onto a bitmap as a scan draws it.
imaging::Bitmap Draw(const std::string& name) {
  RegisterMetafileServices();
  MemoryStream stream(Fixture(name), false);
  return imaging::Bitmap(stream, true);
}

// The text of every run in the tree, in drawing order.
class TextCollector final : public imaging::ElementVisitor {
 public:
  void VisitText(imaging::TextRunElement& run) override {
    text += run.GetMappedText().empty() ? run.Text() : run.GetMappedText();
    ++runs;
  }
  std::u16string text;
  std::int32_t runs = 0;
};

// The vector playback alone (no raster fallback), with its options' error flag and the
// text of its runs.
struct Played {
  std::unique_ptr<imaging::GroupElement> tree;
  bool hadError = false;
  std::u16string text;
  std::int32_t runs = 0;
};

Played Play(const std::string& name) {
  MemoryStream stream(Fixture(name), false);
  const MetafileImage image(stream);
  RenderOptions options(std::make_shared<InstalledFontResolver>());
  RenderSettings settings;
  settings.RenderMode = 1;
  Played played;
  played.tree = MetafileRenderer::Create(image, options)->Render(settings);
  played.hadError = options.HadError;
  if (played.tree) {
    TextCollector collector;
    played.tree->Accept(collector);
    played.text = std::move(collector.text);
    played.runs = collector.runs;
  }
  return played;
}

// Pixels darker than mid-grey inside the box.
int DarkPixels(const imaging::Bitmap& bitmap, int left, int top, int right, int bottom) {
  int dark = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const std::uint32_t c = bitmap.GetPixel(x, y);
      if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 128) ++dark;
    }
  }
  return dark;
}

TEST(HostileTextPaint, EachFileDrawsWithItsWorkBoundedByWhatItHolds) {
  struct Case {
    const char* file;
    std::int32_t runs;       // text runs in the tree: at most one per string and font
    std::size_t codePoints;  // what they hold between them
    int ink;                 // dark pixels the picture has at least
  } cases[] = {
      // 64,000 characters of one record and one font: one run, not one a character.
      {"long-text-run.emf", 1, 64000, 1000},
      // 16,000 characters of one word in a box one unit wide: a line, and a run, each,
      // clipped to the box.
      {"long-word.emf", 16000, 16000, 0},
      // A driver string places each glyph on its own: one run a glyph.
      {"fallback-driver-string.emf", 6000, 6000, 1000},
      {"reserved-slots.emf", 0, 0, 1000},
      {"gradient-triangles.emf", 0, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Played played = Play(c.file);
    ASSERT_NE(played.tree, nullptr);
    EXPECT_FALSE(played.hadError);
    EXPECT_EQ(played.runs, c.runs);
    EXPECT_EQ(played.text.size(), c.codePoints);

    // Drawn as a scan draws it: a picture.
    const imaging::Bitmap bitmap = Draw(c.file);
    ASSERT_NE(bitmap.Pixels(), nullptr);
    EXPECT_GE(DarkPixels(bitmap, 0, 0, bitmap.Width(), bitmap.Height()), c.ink);
  }
}

TEST(HostileTextPaint, FallbackFacesOfADriverStringAreLookedUpOnce) {
  // 6,000 ideographs the string's font lacks, a run each: one lookup for their block.
  const Played played = Play("fallback-driver-string.emf");
  ASSERT_NE(played.tree, nullptr);
  sk::Bitmap bitmap;
  ASSERT_TRUE(bitmap.TryAllocPixels(sk::ImageInfo::MakeN32Premul(1200, 480)));
  rendering::BitmapCanvas canvas(bitmap);
  canvas.Canvas()->Clear(0xFFFFFFFF);
  rendering::DrawingSurface surface;
  surface.RenderFitted(played.tree.get(), {1200, 480}, canvas.Canvas(), 0, 0, 1200, 480);
  EXPECT_EQ(surface.FallbackLookups(), 1);
}

TEST(HostileTextPaint, AHatchStyleWithoutAPatternFillsSolidAndKeepsTheTextBesideIt) {
  struct Case {
    const char* file;
    int boxX, boxY;      // inside the hatched rectangle, in pixels
    std::uint32_t fill;  // the hatch colour
    int textLeft, textTop, textRight, textBottom;
  } cases[] = {
      {"bad-hatch.wmf", 100, 100, 0xFF800000, 220, 60, 600, 120},
      {"bad-hatch-emfplus.emf", 120, 100, 0xFF000080, 240, 30, 1100, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Played played = Play(c.file);
    ASSERT_NE(played.tree, nullptr);
    EXPECT_TRUE(played.hadError);
    EXPECT_EQ(played.text, u"Readable text beside the brush");

    const imaging::Bitmap bitmap = Draw(c.file);
    ASSERT_NE(bitmap.Pixels(), nullptr);
    EXPECT_EQ(bitmap.GetPixel(c.boxX, c.boxY), c.fill);
    EXPECT_GT(DarkPixels(bitmap, c.textLeft, c.textTop, c.textRight, c.textBottom), 300);
  }
}

}  // namespace
}  // namespace torvi::metafile
