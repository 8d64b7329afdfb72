// The device context of a playback: defaults, object selection, pens and brushes of
// the moment, saved states (relative and absolute restores), and the clip in device
// coordinates under every region mode.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/errors.h"
#include "imaging/drawing/path_bounds.h"
#include "imaging/drawing/region.h"
#include "metafile/gdi/region_object.h"
#include "metafile/gdi/sk_path_figure_writer.h"
#include "metafile/image/metafile_image.h"
#include "metafile/playback/device_context.h"
#include "metafile/playback/playback_context.h"
#include "metafile_builder.h"

namespace torvi::metafile {
namespace {

using imaging::ArgbColor;
using imaging::Region;
using testing::Bytes;

// An image and its stream, kept together.
struct TestImage {
  // Members are initialised in the order they are declared, so the stream has to stay above the
  // image that is constructed from it.
  MemoryStream stream;
  MetafileImage image;
  explicit TestImage(std::vector<std::uint8_t> bytes) : stream(std::move(bytes)), image(stream) {}
  // The factories hand out pointers, so the stream and the image keep their addresses when a
  // fixture takes the picture over.
  static std::unique_ptr<TestImage> Emf() { return std::make_unique<TestImage>(testing::BuildEmf({})); }
  // A placeable WMF whose bounds are (0, 0, 100, 100).
  static std::unique_ptr<TestImage> Square() {
    return std::make_unique<TestImage>(testing::BuildPlaceableWmf({{0, 0, 100, 100}, 1440, false}));
  }
  // The count goes into the header's object field, which sets how many slots a WMF playback's
  // table starts with.
  static std::unique_ptr<TestImage> Wmf(std::uint16_t objects) {
    return std::make_unique<TestImage>(testing::StandardWmfHeader(objects).Data());
  }
};

// A playback ready for use, with short names for its parts. The order of the members matters: the
// context is built on the image, and the references and the frame are taken from the context.
struct Fixture {
  explicit Fixture(std::unique_ptr<TestImage> picture = TestImage::Emf()) : image(std::move(picture)) {}
  std::unique_ptr<TestImage> image;
  PlaybackContext context{image->image, true, nullptr};
  DeviceContext& dc = context.GetDeviceContext();
  GdiObjectTable& table = context.ObjectTable();
  // Copied before a test sets any clip, so it can serve as the full frame in later area sums.
  RectangleF frame = dc.ClipState.FrameRect();

  // The table's Add takes no index of its own, so the object has to carry its index before it goes
  // in.
  std::int32_t Add(std::shared_ptr<GdiObject> object, std::int32_t index) {
    object->SetIndex(index);
    return table.Add(std::move(object));
  }
};

// The net area of a region's polygons (holes count negative), in device units.
double AreaOf(const Region* region) {
  // No region at all gives -1, which keeps "no clip set" apart from an empty clip, whose area is
  // 0.
  if (!region) return -1;
  double area = 0;
  for (const auto& polygon : region->Polygons()) {
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const auto& a = polygon[i];
      const auto& b = polygon[(i + 1) % polygon.size()];
      // The shoelace sum: each edge adds a signed cross product, so a hole wound the other way
      // subtracts. The factors are widened to double first, because products of scaled coordinates
      // could overflow an integer.
      area += static_cast<double>(a.x) * static_cast<double>(b.y) - static_cast<double>(b.x) * static_cast<double>(a.y);
    }
  }
  // Half the sum is the area in scaled units; both axes carry kScale, hence the division by its
  // square. The absolute value comes last, after holes have been taken off.
  return std::fabs(area / 2) / (Region::kScale * Region::kScale);
}

// Counts notifications only. It is registered by raw pointer, so a test removes it before it goes
// out of scope.
struct CountingListener final : DrawingStateListener {
  int clipChanges = 0;
  int transformChanges = 0;
  void ClipChanged() override { ++clipChanges; }
  void TransformChanged() override { ++transformChanges; }
};

// Claims the pen kind without being a PenObject, so selecting it gets as far as the cast and fails
// there.
class KindTwoButNotAPen final : public GdiObject {
 public:
  std::int32_t Kind() const override { return kGdiPen; }
};
// A kind that selection has no case for, which leads to a different exception from a failed cast.
class UnknownKind final : public GdiObject {
 public:
  std::int32_t Kind() const override { return 3; }
};

TEST(DeviceContextTest, DefaultsAfterConstruction) {
  Fixture f;
  EXPECT_EQ(f.dc.BackgroundColor->Value(), 0xFFFFFFFFu);
  EXPECT_EQ(f.dc.TextColor->Value(), 0xFF000000u);
  // The numbers are the usual GDI ones: an opaque background (2), the copy-pen raster operation
  // (13) and the alternate fill mode (1).
  EXPECT_EQ(f.dc.BackgroundMode, 2);
  EXPECT_EQ(f.dc.Rop2, 13);
  EXPECT_EQ(f.dc.PolyFillMode, 1);
  EXPECT_EQ(f.dc.ArcDirection, 1);
  EXPECT_EQ(f.dc.TextAlign, 0);
  // Without a clip there is neither a region nor a path; both appear only once a clip is set.
  EXPECT_FALSE(f.dc.ClipState.ClipRegion());
  EXPECT_FALSE(f.dc.ClipState.GetClipPath());
  auto pen = f.dc.GetPen();
  ASSERT_TRUE(pen);
  EXPECT_EQ(pen->width, 0);  // the default pen is cosmetic: a hairline
  EXPECT_EQ(pen->startCap, 2);
  EXPECT_EQ(pen->endCap, 2);
  EXPECT_EQ(pen->lineJoin, imaging::kJoinRound);
  auto brush = std::dynamic_pointer_cast<imaging::SolidBrush>(f.dc.GetBrush());
  ASSERT_TRUE(brush);
  EXPECT_EQ(brush->GetColor()->Value(), 0xFFFFFFFFu);
  // The default font resolves through the last-resort resolver.
  EXPECT_EQ(f.dc.GetFont().emSize, 12);
  // The stock objects are in the table before any object of the file is added.
  EXPECT_EQ(f.table.KeyCount(), 20);
}

TEST(DeviceContextTest, SelectObjectByKind) {
  Fixture f;
  auto pen = std::make_shared<PenObject>();
  pen->color = ArgbColor::Make(0xFFFF0000);
  auto brush = std::make_shared<SolidBrushObject>(ArgbColor::Make(0xFF00FF00));
  auto font = std::make_shared<FontObject>(f.context.FontSource());
  // A negative height is a GDI character height; its size without the sign becomes the em size,
  // here 30.
  font->height = -30;
  f.Add(pen, 1);
  f.Add(brush, 2);
  f.Add(font, 3);
  f.Add(std::make_shared<RegionObject>(), 4);
  f.Add(std::make_shared<KindTwoButNotAPen>(), 5);
  f.Add(std::make_shared<UnknownKind>(), 6);

  // Reading the font before the selection fills the cache. Without this call the check for 30
  // further down would pass even if SelectObject left an old font in place.
  EXPECT_EQ(f.dc.GetFont().emSize, 12);
  f.dc.SelectObject(1);
  f.dc.SelectObject(2);
  f.dc.SelectObject(3);
  EXPECT_EQ(f.dc.SelectedPen, pen);
  EXPECT_EQ(f.dc.SelectedBrush, brush);
  EXPECT_EQ(f.dc.SelectedFont, font);
  // The caches follow the new selection.
  EXPECT_EQ(std::dynamic_pointer_cast<imaging::SolidBrush>(f.dc.GetPen()->GetBrush())->GetColor()->Value(),
            0xFFFF0000u);
  EXPECT_EQ(f.dc.GetFont().emSize, 30);

  // Regions, palettes, placeholders, missing and emptied indexes change nothing.
  for (std::int32_t index : {4, static_cast<std::int32_t>(0x8000000F), static_cast<std::int32_t>(0x80000012), 99}) {
    f.dc.SelectObject(index);
  }
  // The pen stays selected after its slot is emptied, because the context shares ownership of it.
  // Selecting the empty slot is then ignored like any missing index.
  f.table.Remove(1);
  f.dc.SelectObject(1);
  EXPECT_EQ(f.dc.SelectedPen, pen);
  EXPECT_EQ(f.dc.SelectedBrush, brush);
  // An object that lies about its kind fails the cast, and a kind nobody handles is an invalid
  // operation. Neither may disturb the current selection, which the pen check after them confirms.
  EXPECT_THROW(f.dc.SelectObject(5), InvalidCastException);
  EXPECT_THROW(f.dc.SelectObject(6), InvalidOperationException);
  EXPECT_EQ(f.dc.SelectedPen, pen);

  // BrushOfObject is stricter than SelectObject: a missing index throws here, since the caller
  // needs a brush back, and index 3 is a font and fails the cast.
  EXPECT_THROW(f.dc.BrushOfObject(99), InvalidOperationException);
  EXPECT_THROW(f.dc.BrushOfObject(3), InvalidCastException);
  EXPECT_EQ(f.dc.BrushOfObject(2), brush->Brush());
}

// Hatch and monochrome pattern objects hold no final colours. BrushOfObject combines them with the
// background mode, background colour and text colour at the time of the call, so one object gives
// different brushes as the context changes.
TEST(DeviceContextTest, PensAndBrushesTakeTheColoursOfTheMoment) {
  Fixture f;
  f.Add(std::make_shared<HatchBrushObject>(3, ArgbColor::Make(0xFFFF0000)), 1);
  f.dc.BackgroundColor = ArgbColor::Make(0xFF0000FF);
  auto opaque = std::dynamic_pointer_cast<imaging::HatchBrush>(f.dc.BrushOfObject(1));
  ASSERT_TRUE(opaque);
  EXPECT_EQ(opaque->HatchStyle(), 3);
  EXPECT_EQ(opaque->GetForegroundColor()->Value(), 0xFFFF0000u);
  EXPECT_EQ(opaque->GetBackgroundColor()->Value(), 0xFF0000FFu);
  f.dc.BackgroundMode = DeviceContext::kTransparent;
  // Transparent mode keeps the colour's red, green and blue and clears only the alpha. The hatch
  // brush doesn't take this value; its background becomes transparent white.
  EXPECT_EQ(f.dc.GetBackgroundColor()->Value(), 0x000000FFu);
  auto transparent = std::dynamic_pointer_cast<imaging::HatchBrush>(f.dc.BrushOfObject(1));
  ASSERT_TRUE(transparent);
  EXPECT_EQ(transparent->GetBackgroundColor()->Value(), 0x00FFFFFFu);

  // Three arbitrary bytes are enough, as the test only checks that the brush holds the same shared
  // buffer and never decodes it as an image.
  auto bytes = std::make_shared<const PatternBrushObject::Bytes>(PatternBrushObject::Bytes{1, 2, 3});
  f.Add(std::make_shared<MonochromePatternBrushObject>(bytes), 2);
  f.dc.BackgroundMode = DeviceContext::kOpaque;
  f.dc.TextColor = ArgbColor::Make(0xFF112233);
  auto mono = std::dynamic_pointer_cast<imaging::TextureBrush>(f.dc.BrushOfObject(2));
  ASSERT_TRUE(mono && mono->RemapTable());
  ASSERT_EQ(mono->RemapTable()->size(), 2u);
  // Black pixels of the pattern take the text colour and white ones the background colour, which
  // is still the blue set earlier.
  EXPECT_EQ((*mono->RemapTable())[0].oldColor, 0xFF000000u);
  EXPECT_EQ((*mono->RemapTable())[0].newColor, 0xFF112233u);
  EXPECT_EQ((*mono->RemapTable())[1].oldColor, 0xFFFFFFFFu);
  EXPECT_EQ((*mono->RemapTable())[1].newColor, 0xFF0000FFu);
  EXPECT_EQ(mono->ImageBytes(), bytes);

  // A pattern pixel covers one device pixel at any zoom of the page transform.
  PageTransform& page = f.dc.GetPageTransform();
  page.SetMapMode(kMapAnisotropic);
  // A window of 100 units on a viewport of 400 x 200 zooms by 4 across and 2 down; unequal factors
  // reveal axes that have been mixed up.
  page.SetWindowExt({100, 100});
  page.SetViewportExt({400, 200});
  auto pattern = std::dynamic_pointer_cast<imaging::TextureBrush>(f.dc.BrushOfObject(2));
  const auto pageMatrix = page.GetTransform();
  // What remains after the zoom is undone is the image's resolution over 96: 101.6 / 96, about
  // 1.06, across and about 1.13 down.
  const float sx = f.image->image.DpiX() / 96, sy = f.image->image.DpiY() / 96;
  for (PointF p : {PointF{0, 0}, PointF{3, 5}, PointF{-8, 2}}) {
    // Pattern space to logical, then logical to device: the scaling alone is left.
    const PointF device = pageMatrix->TransformPoint(pattern->GetTransform().TransformPoint(p));
    EXPECT_NEAR(device.x, p.x * sx, 1e-3);
    EXPECT_NEAR(device.y, p.y * sy, 1e-3);
  }
  // A zero extent is refused: the pattern keeps the mapping it had.
  page.SetViewportExt({0, 200});
  EXPECT_TRUE(f.dc.BrushOfObject(2));

  // A null pen means that nothing is stroked. It has two separate causes here, the no-operation
  // raster mode and the selected NULL_PEN, so the copy mode is put back before the second is
  // tried.
  f.dc.Rop2 = DeviceContext::kRop2NoOperation;
  EXPECT_FALSE(f.dc.GetPen());
  f.dc.Rop2 = DeviceContext::kRop2CopyPen;
  f.table.AddStockObjects();                                 // no effect on a full table's stock slots
  f.dc.SelectObject(static_cast<std::int32_t>(0x80000008));  // NULL_PEN
  EXPECT_FALSE(f.dc.GetPen());
}

TEST(DeviceContextTest, ArcSweepAndFillRules) {
  Fixture f;
  // An EMF maps counterclockwise to 1 and clockwise to 0. The WMF context below gives 2 for the
  // same clockwise setting, so the result depends on the file's form as well as on the direction.
  EXPECT_EQ(f.dc.ArcSweepMode(), 1);
  f.dc.ArcDirection = DeviceContext::kClockwise;
  EXPECT_EQ(f.dc.ArcSweepMode(), 0);
  auto wmf = TestImage::Wmf(2);
  PlaybackContext wmfContext(wmf->image, false, nullptr);
  wmfContext.GetDeviceContext().ArcDirection = DeviceContext::kClockwise;
  EXPECT_EQ(wmfContext.GetDeviceContext().ArcSweepMode(), 2);
  // The two keys come from the header's object count. The slots exist but are empty, and no stock
  // objects are added as they are for the EMF fixture.
  EXPECT_EQ(wmfContext.ObjectTable().KeyCount(), 2);
  EXPECT_FALSE(wmfContext.ObjectTable().Get(0));
  EXPECT_EQ(DeviceContext::FillRuleOfMode(1), 0);
  EXPECT_EQ(DeviceContext::FillRuleOfMode(2), 1);
  // Only the two GDI fill modes have a rule; any other value is refused rather than taken as a
  // default.
  EXPECT_THROW(DeviceContext::FillRuleOfMode(3), InvalidOperationException);
}

// Sets up a state, saves it, changes every part of it and checks what comes back. A new field of
// the context needs an entry in all three places; the arc direction is the one field expected to
// keep its later value.
TEST(DeviceContextTest, SaveAndRestoreBringBackTheStateButNotTheArcDirection) {
  Fixture f;
  auto pen = std::make_shared<PenObject>();
  f.Add(pen, 1);
  CountingListener listener;
  f.dc.ClipState.AddListener(&listener);
  f.dc.GetPageTransform().AddListener(&listener);

  f.dc.IntersectClipRect({10, 10, 50, 50});
  // Held for the identity check after the restore: the same path object has to return, not just an
  // equal one.
  const ClipPathRef savedPath = f.dc.ClipState.GetClipPath();
  f.dc.GetPageTransform().SetWindowOrg({5, 5});
  f.dc.TextColor = ArgbColor::Make(0xFF123456);
  f.dc.CurrentPosition = {7, 8};
  f.dc.PathBracket.open = true;
  ASSERT_TRUE(f.context.SaveState());

  f.dc.SelectObject(1);
  f.dc.TextColor = ArgbColor::Make(0xFFABCDEF);
  f.dc.BackgroundMode = 1;
  f.dc.Rop2 = 11;
  f.dc.PolyFillMode = 2;
  f.dc.TextAlign = 24;
  f.dc.CharacterExtra = 3;
  f.dc.CurrentPosition = {1, 1};
  f.dc.ArcDirection = DeviceContext::kClockwise;
  // Takes 25 off the clip of 2500, so the area check at the end can tell the saved clip from the
  // changed one.
  f.dc.ExcludeClipRect({20, 20, 5, 5});
  f.dc.GetPageTransform().SetMapMode(kMapLoMetric);
  f.dc.GetPageTransform().SetWindowOrg({0, 0});
  f.dc.PathBracket.open = false;
  f.dc.PathBracket.finishedPath = std::make_shared<imaging::VectorPath>();

  // Taken right before the restore, since the changes above have already raised both counters.
  const int clipBefore = listener.clipChanges, transformBefore = listener.transformChanges;
  f.context.RestoreState();
  EXPECT_EQ(f.context.SavedStateCount(), 0);
  EXPECT_GT(listener.clipChanges, clipBefore);
  EXPECT_GT(listener.transformChanges, transformBefore);
  // The new pen was selected after the save, so the default pen has to be back.
  EXPECT_NE(f.dc.SelectedPen, pen);
  EXPECT_EQ(f.dc.TextColor->Value(), 0xFF123456u);
  EXPECT_EQ(f.dc.BackgroundMode, 2);
  EXPECT_EQ(f.dc.Rop2, 13);
  EXPECT_EQ(f.dc.PolyFillMode, 1);
  EXPECT_EQ(f.dc.TextAlign, 0);
  EXPECT_EQ(f.dc.CharacterExtra, 0);
  EXPECT_EQ(f.dc.CurrentPosition, (PointF{7, 8}));
  EXPECT_EQ(f.dc.GetPageTransform().GetMapMode(), kMapText);
  EXPECT_EQ(f.dc.GetPageTransform().WindowOrg(), (PointF{5, 5}));
  EXPECT_TRUE(f.dc.PathBracket.open);
  // The path finished after the save is dropped together with the closed bracket.
  EXPECT_FALSE(f.dc.PathBracket.finishedPath);
  // The clip path of that moment comes back without being rebuilt.
  EXPECT_EQ(f.dc.ClipState.GetClipPath(), savedPath);
  EXPECT_NEAR(AreaOf(f.dc.ClipState.ClipRegion()), 2500, 1e-3);
  EXPECT_EQ(f.dc.ArcDirection, DeviceContext::kClockwise);

  // Nothing saved: nothing changes.
  f.dc.TextColor = ArgbColor::Make(0xFF000001);
  f.context.RestoreState();
  // On an empty stack the relative form reports failure by returning false, and the call without a
  // level simply does nothing.
  EXPECT_FALSE(f.context.RestoreState(-1));
  EXPECT_EQ(f.dc.TextColor->Value(), 0xFF000001u);
  // The listener is destroyed before the fixture, so both senders have to let go of it here.
  f.dc.ClipState.RemoveListener(&listener);
  f.dc.GetPageTransform().RemoveListener(&listener);
}

// A positive level names a saved state counted from 1, and a negative one counts back from the
// newest. With three saved, -1 is level 3 and -3 is level 1. Restoring level n also discards the
// states above it, leaving n - 1 on the stack.
TEST(PlaybackContextTest, RestoreDcByRelativeAndAbsoluteLevels) {
  struct Case {
    const char* name;
    // The level as passed to RestoreState.
    std::int32_t savedDc;
    bool restored;
    std::int32_t textAlign;  // the value of the state restored (level n saved n)
    std::int32_t left;       // states on the stack afterwards
  };
  const Case cases[] = {
      {"relative -1", -1, true, 3, 2},   {"relative -3", -3, true, 1, 0}, {"relative -2", -2, true, 2, 1},
      {"absolute 1", 1, true, 1, 0},     {"absolute 3", 3, true, 3, 2},   {"absolute 2", 2, true, 2, 1},
      {"too far back", -4, false, 9, 3}, {"not saved", 4, false, 9, 3},   {"zero", 0, false, 9, 3},
  };
  for (const Case& c : cases) {
    Fixture f;
    for (std::int32_t level = 1; level <= 3; ++level) {
      // Each saved state is marked with its own level, so the alignment after a restore tells
      // which one was used.
      f.dc.TextAlign = level;
      f.context.SaveState();
    }
    // A value that no saved state holds; it survives only when the restore is refused.
    f.dc.TextAlign = 9;
    EXPECT_EQ(f.context.RestoreState(c.savedDc), c.restored) << c.name;
    EXPECT_EQ(f.dc.TextAlign, c.textAlign) << c.name;
    EXPECT_EQ(f.context.SavedStateCount(), c.left) << c.name;
  }
}

// A file could save without end, so the stack has a fixed limit. The save beyond it returns false
// and leaves the states already there untouched.
TEST(PlaybackContextTest, SavedStatesAreCapped) {
  Fixture f;
  for (std::int32_t i = 0; i < PlaybackContext::kMaxSavedStates; ++i) ASSERT_TRUE(f.context.SaveState());
  EXPECT_FALSE(f.context.SaveState());
  EXPECT_EQ(f.context.SavedStateCount(), PlaybackContext::kMaxSavedStates);
  // Disposing drops saved states that were never restored.
  f.context.Dispose();
  EXPECT_EQ(f.context.SavedStateCount(), 0);
}

// ---- clip ----

std::unique_ptr<imaging::VectorPath> RectPath(RectangleF r) { return imaging::VectorPath::FromRectangle(r); }

// With no clip set, intersecting yields the rectangle itself, 30 x 40 = 1200. Excluding needs
// something to cut from and takes the frame, so the frame's area less 1200 remains.
TEST(ClipStateTest, ClipRectanglesOnAFreshContext) {
  {
    Fixture f;
    f.dc.IntersectClipRect({10, 20, 30, 40});
    EXPECT_NEAR(AreaOf(f.dc.ClipState.ClipRegion()), 1200, 1e-3);
    // Compute takes a pointer to a non-const path while the clip hands out a const one, hence the
    // cast.
    const RectangleF b =
        imaging::PathBounds::Compute(const_cast<imaging::VectorPath*>(f.dc.ClipState.GetClipPath().get()), 0, false);
    EXPECT_EQ(b, (RectangleF{10, 20, 30, 40}));
  }
  {
    Fixture f;
    f.dc.ExcludeClipRect({10, 20, 30, 40});
    EXPECT_NEAR(AreaOf(f.dc.ClipState.ClipRegion()), f.frame.width * f.frame.height - 1200, 1e-3);
  }
}

TEST(ClipStateTest, SelectClipRegionUnderEveryMode) {
  // The path (50, 50, 100, 100) half overlaps the frame (0, 0, 100, 100); on an existing
  // clip (0, 0, 60, 60) it overlaps 10 x 10.
  struct Case {
    std::int32_t mode;
    // A fresh context counts as unclipped for AND, so the path stays whole even outside the frame.
    // The other combining modes start from the frame: OR gives 10000 + 10000 - 2500 = 17500 and
    // XOR leaves the shared 2500 out twice, 15000. The unknown mode leaves no region, which AreaOf
    // reports as -1.
    double freshArea;     // no clip before
    // The clip of 3600 shares 100 with the path: OR gives 3600 + 10000 - 100 = 13500, XOR 13400
    // and DIFF 3500.
    double existingArea;  // with the clip (0, 0, 60, 60)
  };
  const Case cases[] = {
      {1, 10000, 100},    // AND: the path alone; the overlap
      {2, 17500, 13500},  // OR: frame united with the path
      {3, 15000, 13400},  // XOR
      {4, 7500, 3500},    // DIFF: frame (or clip) minus the path
      {5, 10000, 10000},  // COPY
      {6, -1, 3600},      // unknown: no change
  };
  for (const Case& c : cases) {
    for (bool existing : {false, true}) {
      Fixture f(TestImage::Square());
      // The fresh areas in the table are worked out for exactly this frame, so any other one stops
      // the test here.
      ASSERT_EQ(f.frame, (RectangleF{0, 0, 100, 100}));
      if (existing) f.dc.IntersectClipRect({0, 0, 60, 60});
      CountingListener listener;
      // Registered after the first clip is set, so only SelectClipRegion is counted. Each mode
      // notifies exactly once, the unknown one included.
      f.dc.ClipState.AddListener(&listener);
      auto path = RectPath({50, 50, 100, 100});
      f.dc.SelectClipRegion(*path, c.mode);
      EXPECT_NEAR(AreaOf(f.dc.ClipState.ClipRegion()), existing ? c.existingArea : c.freshArea, 1e-3)
          << "mode " << c.mode << (existing ? " on a clip" : " fresh");
      EXPECT_EQ(listener.clipChanges, 1) << c.mode;
      f.dc.ClipState.RemoveListener(&listener);
    }
  }
}

TEST(ClipStateTest, ClipStaysInDeviceCoordinatesAcrossTransformChanges) {
  Fixture f;
  PageTransform& page = f.dc.GetPageTransform();
  page.SetMapMode(kMapAnisotropic);
  page.SetWindowExt({100, 100});
  page.SetViewportExt({200, 200});
  const auto first = page.GetTransform();
  f.dc.IntersectClipRect({10, 10, 20, 20});  // device (20, 20, 40, 40) under x2
  // The expected rectangle is mapped by the transform itself, so the test doesn't depend on how
  // exactly the page scale is reached.
  const RectangleF device = first->TransformRectBounds({10, 10, 20, 20});
  EXPECT_NEAR(AreaOf(f.dc.ClipState.ClipRegion()), device.width * device.height, 1e-2);

  // Changes both the zoom and the origin, so a clip kept in logical units would move and the
  // overlap below would come out wrong.
  page.SetViewportExt({100, 100});
  page.SetWindowOrg({-10, -10});  // logical (0, 0) now lands at device (10, 10)
  const auto second = page.GetTransform();
  // The stored clip did not move; the new rectangle is mapped by the new transform.
  f.dc.IntersectClipRect({20, 20, 100, 100});
  const RectangleF next = second->TransformRectBounds({20, 20, 100, 100});
  // The overlap is worked out by hand in device units. With the old clip at (20, 20, 40, 40) and
  // the new rectangle at (30, 30, 100, 100), it runs from 30 to 60 on both axes, an area of 900.
  const float left = std::max(device.x, next.x), top = std::max(device.y, next.y);
  const float right = std::min(device.x + device.width, next.x + next.width);
  const float bottom = std::min(device.y + device.height, next.y + next.height);
  EXPECT_NEAR(AreaOf(f.dc.ClipState.ClipRegion()), (right - left) * (bottom - top), 1e-2);

  // An offset is moved by the scale of the transform only, not by its origin.
  const double areaBefore = AreaOf(f.dc.ClipState.ClipRegion());
  const RectangleF before =
      imaging::PathBounds::Compute(const_cast<imaging::VectorPath*>(f.dc.ClipState.GetClipPath().get()), 0, false);
  f.dc.OffsetClip({5, 0});
  const RectangleF after =
      imaging::PathBounds::Compute(const_cast<imaging::VectorPath*>(f.dc.ClipState.GetClipPath().get()), 0, false);
  // The difference of two mapped points cancels the origin: (5, 0) lands at 15 and (0, 0) at 10,
  // so the clip must move by 5. Mapping the offset as a point would move it by 15.
  const PointF unit = second->TransformPoint({5, 0});
  const PointF zero = second->TransformPoint({0, 0});
  EXPECT_NEAR(after.x - before.x, unit.x - zero.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
  EXPECT_NEAR(AreaOf(f.dc.ClipState.ClipRegion()), areaBefore, 1e-3);
  // A zero offset has no expectation after it; the call only has to return.
  f.dc.OffsetClip({0, 0});
}

TEST(ClipStateTest, MetaRegionEmptyClipAndFarPaths) {
  {
    Fixture f;
    f.dc.IntersectClipRect({0, 0, 50, 50});
    CountingListener listener;
    f.dc.ClipState.AddListener(&listener);
    const ClipPathRef path = f.dc.ClipState.GetClipPath();
    // The current clip becomes the meta region and the clip itself is cleared. What is visible
    // stays the same, so listeners aren't told and the cached path object is kept.
    f.dc.ClipState.SetMetaRegion();
    EXPECT_FALSE(f.dc.ClipState.ClipRegion());
    EXPECT_EQ(listener.clipChanges, 0);
    EXPECT_EQ(f.dc.ClipState.GetClipPath(), path);  // the effective clip did not change
    f.dc.IntersectClipRect({25, 25, 100, 100});
    // The effective region is the meta region cut with the clip: (0, 0, 50, 50) and (25, 25, 100,
    // 100) share 25 x 25 = 625.
    auto effective = f.dc.ClipState.EffectiveRegion();
    EXPECT_NEAR(AreaOf(effective.get()), 625, 1e-3);
    // A reset removes only the clip. The meta region stays, so the effective area returns to 2500
    // and not to the whole frame.
    f.dc.ClipState.ResetClip();
    EXPECT_NEAR(AreaOf(f.dc.ClipState.EffectiveRegion().get()), 2500, 1e-3);
    f.dc.ClipState.RemoveListener(&listener);
  }
  {
    Fixture f;
    f.dc.IntersectClipRect({0, 0, 10, 10});
    // The two squares don't touch. The result has to be an empty clip that hides everything, which
    // is not the same as having no clip.
    f.dc.IntersectClipRect({50, 50, 10, 10});
    EXPECT_TRUE(f.dc.ClipState.IsEmpty());
  }
  {
    // A clip reaching past 4000000 is cut to the frame before it becomes a path.
    Fixture f;
    // A square of 10000000 units around the origin covers the whole frame, so cutting it leaves
    // exactly the frame.
    auto huge = RectPath({-5000000, -5000000, 10000000, 10000000});
    f.dc.SelectClipRegion(*huge, ClipState::kRgnCopy);
    const RectangleF b =
        imaging::PathBounds::Compute(const_cast<imaging::VectorPath*>(f.dc.ClipState.GetClipPath().get()), 0, false);
    EXPECT_EQ(b, f.frame);
  }
}

TEST(SkPathFigureWriterTest, WritesFiguresAsMovesLinesCubicsAndCloses) {
  imaging::VectorPath path;
  auto closed = std::make_shared<imaging::PathFigure>();
  closed->AddSegment(std::make_shared<imaging::PolylineSegment>(std::vector<PointF>{{0, 0}, {10, 0}}));
  closed->AddSegment(
      std::make_shared<imaging::BezierSegment>(PointF{10, 0}, PointF{12, 4}, PointF{8, 8}, PointF{0, 10}));
  closed->SetClosed(true);
  // A figure without segments must leave no trace, not even a close, although it is marked closed.
  auto empty = std::make_shared<imaging::PathFigure>();
  empty->SetClosed(true);
  auto open = std::make_shared<imaging::PathFigure>();
  open->AddSegment(std::make_shared<imaging::BezierSegment>(PointF{1, 1}, PointF{2, 2}, PointF{3, 3}, PointF{4, 4}));
  path.AddFigure(closed);
  path.AddFigure(empty);
  path.AddFigure(open);
  const sk::Path out = SkPathFigureWriter::ToSkPath(path);
  using V = sk::PathVerb;
  const std::vector<V> verbs(out.Verbs().begin(), out.Verbs().end());
  // Five verbs come from the closed figure and two from the open one, which begins with its own
  // move and ends without a close.
  EXPECT_EQ(verbs, (std::vector<V>{V::kMove, V::kLine, V::kLine, V::kCubic, V::kClose, V::kMove, V::kCubic}));
}

}  // namespace
}  // namespace torvi::metafile

namespace torvi::metafile {
namespace {

// Keeps whatever it is given, null elements included, so a test can look at what arrived and in
// what order.
struct RecordingSink final : ElementSink {
  std::vector<std::unique_ptr<imaging::DrawingElement>> elements;
  std::vector<std::unique_ptr<imaging::GroupElement>> groups;
  int resets = 0;
  void Reset() override { ++resets; }
  void AddElement(std::unique_ptr<imaging::DrawingElement> e) override { elements.push_back(std::move(e)); }
  void AddGroup(std::unique_ptr<imaging::GroupElement> g) override { groups.push_back(std::move(g)); }
};

TEST(PlaybackContextTest, SinksReceiveEveryElementInRegistrationOrder) {
  auto image = TestImage::Emf();
  PlaybackContext context(image->image, true, nullptr);
  auto first = std::make_unique<RecordingSink>();
  auto second = std::make_unique<RecordingSink>();
  // Ownership moves into the context with AddSink, so these plain pointers are the only way left
  // to look at the sinks; they may be used only while the context lives.
  RecordingSink* a = first.get();
  RecordingSink* b = second.get();
  context.AddSink(std::move(first));
  context.AddSink(std::move(second));
  ASSERT_EQ(context.SinkCount(), 3);  // after the context's own tree builder

  auto element = std::make_unique<imaging::PathElement>(imaging::VectorPath::FromRectangle({1, 2, 3, 4}));
  // The address is noted before the element is moved away, to tell the original from a copy later.
  const imaging::DrawingElement* original = element.get();
  context.AddElement(std::move(element));
  auto group = std::make_unique<imaging::GroupElement>();
  group->AddChild(std::make_unique<imaging::PathElement>());
  context.AddGroup(std::move(group));
  // A null element is passed on like any other, so making copies for the earlier sinks has to cope
  // with null.
  context.AddElement(nullptr);
  context.ResetSinks();

  // The element and the null; the group arrives through its own call and isn't counted here.
  ASSERT_EQ(a->elements.size(), 2u);
  ASSERT_EQ(b->elements.size(), 2u);
  // The last sink gets the element itself, the ones before it deep copies.
  EXPECT_EQ(b->elements[0].get(), original);
  ASSERT_TRUE(a->elements[0]);
  EXPECT_NE(a->elements[0].get(), original);
  auto* copy = dynamic_cast<imaging::PathElement*>(a->elements[0].get());
  // The copy must have a path with the rectangle's one figure, which an element copied without its
  // contents would lack.
  ASSERT_TRUE(copy && copy->path);
  EXPECT_EQ(copy->path->FigureCount(), 1);
  EXPECT_FALSE(a->elements[1]);
  ASSERT_EQ(a->groups.size(), 1u);
  // The first sink's group is a copy and the last one's the original, and both must hold the
  // child; sharing or moving it would leave one of them empty.
  EXPECT_EQ(a->groups[0]->ChildCount(), 1);
  EXPECT_EQ(b->groups[0]->ChildCount(), 1);
  EXPECT_EQ(a->resets, 1);
  EXPECT_EQ(b->resets, 1);
}

}  // namespace
}  // namespace torvi::metafile
