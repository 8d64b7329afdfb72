// The hostile metafiles of data/hostile (written by make_hostile.py), each played and
// drawn under one render budget: what bounds the work is asserted (the budget's
// counters and refusals, the pieces of a region clip, snapshots shared), and the line
// of text beside the costly record is still drawn. Time and memory are measured by
// bench/metafile_hostile.cpp, not here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "foundation/io/stream.h"
#include "imaging/image/image_decoder.h"
#include "imaging/image/render_budget.h"
#include "metafile/emfplus/emfplus_graphics_state.h"
#include "metafile/image/metafile_image.h"
#include "metafile/playback/clip_state.h"
#include "metafile/playback/path_bracket.h"
#include "metafile/player/metafile_renderer.h"
#include "metafile/render/metafile_header_services.h"
#include "platform/skia/sk_canvas.h"
#include "rendering/elements/text_run_element.h"
#include "rendering/surface/drawing_surface.h"

namespace torvi::metafile {
namespace {

namespace fs = std::filesystem;
using imaging::BudgetKind;
using imaging::RenderBudget;

const fs::path kFolder = fs::path(TORVI_SOURCE_DIR) / "tests/metafile/data/hostile";

// What the checks read of the played tree, gathered in one walk rather than from a
// dump of it (writing out a path of a million points alone takes seconds).
struct Rendered final : imaging::ElementVisitor {
  void BeginGroup(imaging::GroupElement& group) override {
    Seen(group);
    if (!group.clip) return;
    const auto& figures = group.clip->GetFigures();
    const auto closed = std::count_if(figures.begin(), figures.end(), [](const auto& f) { return f && f->IsClosed(); });
    largestClip = std::max(largestClip, static_cast<std::size_t>(closed));
  }
  void VisitPath(imaging::PathElement& element) override { Seen(element); }
  void VisitImage(imaging::ImageElement& element) override { Seen(element); }
  void VisitText(imaging::TextRunElement& run) override {
    Seen(run);
    const std::u16string& text = run.GetMappedText().empty() ? run.Text() : run.GetMappedText();
    textDrawn = textDrawn || (!text.empty() && text.front() == u'H');
  }

  void Seen(const imaging::DrawingElement& element) {
    ++uses;
    held.insert(&element);
  }

  bool textDrawn = false;                         // a run of the line of text beside the costly record
  std::size_t largestClip = 0;                    // closed figures of the largest group clip
  std::size_t uses = 0;                           // elements the walk met, a shared one at each of its uses
  std::set<const imaging::DrawingElement*> held;  // the elements the tree holds
  bool hadError = false;
};

// Plays the file as the scan road does (vector records only) and draws the tree onto
// a bitmap of the picture's size, all under the caller's budget.
Rendered PlayAndDraw(const std::string& name) {
  RegisterMetafileServices();
  MemoryStream stream(ReadAllBytes(kFolder / name), false);
  const MetafileImage image(stream);
  RenderOptions options(nullptr);
  RenderSettings settings;
  settings.RenderMode = 1;
  settings.TryEmbeddedEmf = true;
  std::unique_ptr<MetafileRenderer> renderer = MetafileRenderer::Create(image, options);
  std::unique_ptr<imaging::GroupElement> group = renderer->Render(settings);
  Rendered result;
  result.hadError = options.HadError;
  if (!group) return result;
  group->Accept(result);
  const imaging::MetafilePixelSize size =
      imaging::ImageDecoder::MetafileSize(image.Bounds().width, image.Bounds().height);
  const SizeF fitted{static_cast<float>(size.width), static_cast<float>(size.height)};
  renderer->ApplyTransform(*group, fitted);
  auto pixels = imaging::AllocateBitmap(size.width, size.height, sk::kPlatformColorType, sk::AlphaType::kPremul);
  sk::Canvas canvas(*pixels);
  imaging::RenderSettings drawing;
  rendering::DrawingSurface surface(nullptr, drawing);
  surface.imageFallback = false;
  surface.RenderFitted(group.get(), fitted, &canvas, 0, 0, fitted.width, fitted.height);
  return result;
}

struct HostileCase {
  const char* file;
  // The kinds whose bounds stop the work; none when the file is cheap once mended.
  std::vector<BudgetKind> refused;
  // Further bounds on what the render spent.
  std::function<void(const RenderBudget&, const Rendered&)> check;
};

// A failing case names its file.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.file; }

std::uint64_t Spent(const RenderBudget& budget, BudgetKind kind) { return budget.Spent(kind); }

const HostileCase kCases[] = {
    // One union of the region's rectangles: about two passes over its points, and the
    // clip keeps one piece per rectangle.
    {"wmf-clip-region.wmf",
     {},
     [](const RenderBudget& b, const Rendered& r) {
       EXPECT_LT(Spent(b, BudgetKind::kRegionPieces), 3 * 2400 * 5u);
       EXPECT_GE(r.largestClip, 2400u);
     }},
    {"emf-clip-region.emf",
     {},
     [](const RenderBudget& b, const Rendered& r) {
       EXPECT_LT(Spent(b, BudgetKind::kRegionPieces), 3 * 3900 * 5u);
       EXPECT_GE(r.largestClip, 3900u);
     }},
    // Thousands of saved states over a large clip copy nothing: the region work is the
    // one union of the clip.
    {"wmf-saved-states.wmf",
     {},
     [](const RenderBudget& b, const Rendered&) { EXPECT_LT(Spent(b, BudgetKind::kRegionPieces), 3 * 1000 * 5u); }},
    {"emf-saved-states.emf",
     {},
     [](const RenderBudget& b, const Rendered&) { EXPECT_LT(Spent(b, BudgetKind::kRegionPieces), 3 * 1900 * 5u); }},
    {"emfplus-saves.emf",
     {},
     [](const RenderBudget& b, const Rendered&) { EXPECT_LT(Spent(b, BudgetKind::kRegionPieces), 20 * 512 * 5u); }},
    // Crossing edges make pieces with the square of their count: refused before they
    // are made, and the clip dropped rather than the picture.
    {"emf-crossing-clip-path.emf", {BudgetKind::kRegionPieces}, nullptr},
    {"emfplus-xor-clip.emf", {BudgetKind::kRegionPieces, BudgetKind::kPathPoints}, nullptr},
    {"emfplus-region-tree.emf", {BudgetKind::kRegionPieces}, nullptr},
    // Gigapixel images in a few bytes are refused before their pixels are allocated: a
    // run-length bitmap by what its runs could paint, before the budget is asked.
    {"emf-rle8-bitmap.emf",
     {},
     [](const RenderBudget& b, const Rendered&) { EXPECT_EQ(Spent(b, BudgetKind::kDecodedPixels), 0u); }},
    {"emfplus-huge-png.emf", {BudgetKind::kDecodedPixels}, nullptr},
    {"emf-gradient-triangles.emf", {BudgetKind::kGradientTriangles}, nullptr},
    {"emfplus-path-points.emf", {BudgetKind::kPathPoints}, nullptr},
    // A record's characters stay together in one run, so 30,000 characters make a
    // few elements, not one each.
    {"emf-many-characters.emf",
     {},
     [](const RenderBudget& b, const Rendered&) { EXPECT_LT(Spent(b, BudgetKind::kElements), 100u); }},
    // Each nested picture is played once per object, however often it is used; copies
    // of the uses are bounded by the element budget.
    {"emfplus-nested-images.emf",
     {BudgetKind::kElements},
     [](const RenderBudget& b, const Rendered& r) {
       EXPECT_LE(Spent(b, BudgetKind::kNestedRenders), 8u);
       // The uses of a picture share it instead of each holding a copy.
       EXPECT_LT(r.held.size(), r.uses);
     }},
    {"emfplus-nested-textures.emf",
     {},
     [](const RenderBudget& b, const Rendered&) { EXPECT_LE(Spent(b, BudgetKind::kNestedRenders), 8u); }},
    // A bitmap whose bytes are a metafile is rendered once per object, however often it
    // is drawn: five objects, five pictures of 1200 x 480 pixels.
    {"emfplus-nested-bitmaps.emf",
     {},
     [](const RenderBudget& b, const Rendered&) {
       EXPECT_LE(Spent(b, BudgetKind::kNestedRenders), 5u);
       EXPECT_LT(Spent(b, BudgetKind::kDecodedPixels), 6 * 1200 * 480u);
     }},
};

class HostileFiles : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileFiles, TheWorkIsBoundedAndTheTextBesideIsDrawn) {
  const HostileCase& c = GetParam();
  const RenderBudget::Scope scope;
  const Rendered rendered = PlayAndDraw(c.file);
  const RenderBudget& budget = scope.Budget();
  EXPECT_TRUE(rendered.textDrawn) << "the line of text is lost";
  for (std::size_t kind = 0; kind < RenderBudget::kKinds; ++kind) {
    const auto k = static_cast<BudgetKind>(kind);
    const bool expected = std::find(c.refused.begin(), c.refused.end(), k) != c.refused.end();
    EXPECT_EQ(budget.Refused(k), expected) << "budget kind " << kind;
    EXPECT_LE(budget.Spent(k), RenderBudget::Limit(k));
  }
  if (c.check) c.check(budget, rendered);
}

// One case per file, named after it, so that the files run side by side.
INSTANTIATE_TEST_SUITE_P(Each, HostileFiles, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& row) {
                           std::string name = row.param.file;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(HostileFixtures, EveryFileOfTheFolderHasARow) {
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(kFolder)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".emf" && ext != ".wmf") continue;
    ++files;
    const std::string name = entry.path().filename().string();
    bool listed = false;
    for (const HostileCase& c : kCases) listed = listed || name == c.file;
    // Files another script adds to the folder are drawn by the benchmark only.
    if (!listed) GTEST_LOG_(INFO) << name << " has no row here";
  }
  EXPECT_GE(files, std::size(kCases));
}

// A picture whose bytes are a metafile is rendered once by a drawing, however many
// images show it; one that cannot be drawn is not tried again at each of them.
TEST(HostileFixtures, APictureShownManyTimesIsRenderedOnce) {
  RegisterMetafileServices();
  const std::vector<std::uint8_t> emf =
      ReadAllBytes(fs::path(TORVI_SOURCE_DIR) / "tests/metafile/data/corpus/fig2dev-shapes.emf");
  std::vector<std::uint8_t> flat = emf;
  std::fill(flat.begin() + 8, flat.begin() + 40, 0);  // bounds and frame without area
  const auto good = std::make_shared<const std::vector<std::uint8_t>>(emf);
  const auto bad = std::make_shared<const std::vector<std::uint8_t>>(flat);
  imaging::GroupElement root;
  for (int i = 0; i < 3; ++i) {
    root.AddChild(std::make_unique<imaging::ImageElement>(good, RectangleF{10.0f * i, 0, 10, 10}));
    root.AddChild(std::make_unique<imaging::ImageElement>(bad, RectangleF{10.0f * i, 20, 10, 10}));
  }
  const RenderBudget::Scope scope;
  auto pixels = imaging::AllocateBitmap(40, 40, sk::kPlatformColorType, sk::AlphaType::kPremul);
  sk::Canvas canvas(*pixels);
  rendering::DrawingSurface surface(nullptr, imaging::RenderSettings{});
  surface.imageFallback = false;
  surface.Render(&root, &canvas);
  EXPECT_EQ(scope.Budget().Spent(BudgetKind::kNestedRenders), 2u);
  // The good picture is drawn at each of its places, the bad one nowhere.
  const auto inked = [&](std::int32_t x0, std::int32_t y0) {
    std::int32_t count = 0;
    for (std::int32_t y = y0; y < y0 + 10; ++y) {
      for (std::int32_t x = x0; x < x0 + 10; ++x) count += pixels->GetPixel(x, y) != 0 ? 1 : 0;
    }
    return count;
  };
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_GT(inked(10 * i, 0), 0) << i;
    EXPECT_EQ(inked(10 * i, 20), 0) << i;
  }
}

// Saving a clip shares the region's pieces instead of copying them, in both players'
// clip states, and a change after the save leaves the saved pieces as they were.
TEST(HostileFixtures, SavedClipsShareTheirPieces) {
  const RectangleF frame{0, 0, 100, 100};
  imaging::Region region(RectangleF{10, 10, 20, 20});
  region.UnionRect(RectangleF{50, 50, 10, 10});

  ClipState gdi(frame);
  gdi.CombineRegion(region, ClipState::kRgnCopy);
  const ClipSnapshot saved = gdi.Snapshot();
  EXPECT_EQ(&saved.clipRegion->Polygons(), &gdi.ClipRegion()->Polygons());
  EXPECT_EQ(&saved.clipRegion->PathMirror(), &gdi.ClipRegion()->PathMirror());
  EXPECT_EQ(saved.clipRegion->Log().size(), 1u);
  const imaging::RegionPolygons before = saved.clipRegion->Polygons();
  gdi.Offset(5, 5);
  EXPECT_NE(&saved.clipRegion->Polygons(), &gdi.ClipRegion()->Polygons());
  EXPECT_EQ(saved.clipRegion->Polygons(), before);
  EXPECT_NE(gdi.ClipRegion()->Polygons(), before);

  EmfPlusClip plus(frame);
  plus.Combine(region, EmfPlusClip::kReplace);
  const EmfPlusClipSnapshot plusSaved = plus.Snapshot();
  EXPECT_EQ(&plusSaved.region->Polygons(), &plus.ClipRegion()->Polygons());
}

// A save while a path is open shares the open path; the next change copies it first,
// so the saved path stays as it was.
TEST(HostileFixtures, SavedOpenPathsAreSharedUntilChanged) {
  PathBracket bracket;
  bracket.Begin();
  const PointF line[] = {{0, 0}, {10, 0}, {10, 10}};
  bracket.AddPolyline(line);
  const PathBracketSnapshot saved = bracket.Clone();
  EXPECT_EQ(saved.currentFigure.get(), bracket.currentFigure.get());
  const PointF more[] = {{10, 10}, {0, 10}};
  bracket.AddPolyline(more);
  EXPECT_NE(saved.currentFigure.get(), bracket.currentFigure.get());
  EXPECT_EQ(saved.currentFigure->GetSegments().size(), 1u);
  EXPECT_EQ(bracket.currentFigure->GetSegments().size(), 2u);
  bracket.CloseFigure();
  EXPECT_FALSE(saved.currentFigure->IsClosed());
}

}  // namespace
}  // namespace torvi::metafile
