/*
 * Pushes a fixed set of logical points through page transforms and compares the device points with
 * expectations worked out from the mapping formula, so sign, scale and origin errors show up as
 * wrong coordinates. Most cases build a transform from picture and device sizes, choose the map
 * mode, then set extents and origins; the mode comes first because fixed modes keep their own
 * extents. The EMF variant scales by the reference device's pixels per millimetre, the WMF variant
 * by points times a device scale around the picture origin. A counting listener checks which calls
 * announce a change, and other cases cover refused input and saved state.
 */
#include "metafile/playback/page_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "metafile/playback/emf_page_transform.h"
#include "metafile/playback/wmf_page_transform.h"

namespace torvi::metafile {
namespace {

using imaging::Matrix2D;

// Counts transform notices so a test can tell a call that was ignored from one that took effect.
// Clip notices are dropped on purpose and never disturb the count.
struct CountingListener final : DrawingStateListener {
  int changes = 0;
  void ClipChanged() override {}
  void TransformChanged() override { ++changes; }
};

// The origin exposes a wrong offset by itself, the negative coordinates expose a lost sign, and
// the fractional point exposes rounding to whole units.
const PointF kLogicalPoints[] = {{0, 0}, {250, 100}, {-40, 75}, {1000, -300}, {3.5f, -0.25f}};

// The tolerance grows with the expected point and is shared by both axes: for (100, -40) it is
// 0.141, so a large value on one axis also loosens the check on the other.
void ExpectMapsTo(const PageTransform& t, PointF logical, PointF expected, const std::string& what) {
  const PointF device = t.GetTransform()->TransformPoint(logical);
  const double tolerance = 1e-3 * (1 + std::fabs(expected.x) + std::fabs(expected.y));
  EXPECT_NEAR(device.x, expected.x, tolerance) << what << " x of (" << logical.x << ", " << logical.y << ")";
  EXPECT_NEAR(device.y, expected.y, tolerance) << what << " y of (" << logical.x << ", " << logical.y << ")";
}

// The fixed modes, in millimetres per logical unit.
struct UnitMode {
  std::int32_t mode;
  const char* name;
  double millimeters;
};
// The English and twips values derive from 25.4 mm to the inch: low English is a hundredth of an
// inch, 0.254 mm, and a twip is 1/1440 inch, about 0.0176 mm.
const UnitMode kUnitModes[] = {
    {kMapLoMetric, "low metric", 0.1},       {kMapHiMetric, "high metric", 0.01}, {kMapLoEnglish, "low English", 0.254},
    {kMapHiEnglish, "high English", 0.0254}, {kMapTwips, "twips", 25.4 / 1440},
};

// EMF: a logical unit is a physical length on the reference device, y grows upwards.
TEST(EmfPageTransformTest, FixedModesMapPhysicalLengthsToReferencePixels) {
  const Size pixels{1000, 800};
  const Size millimeters{250, 200};
  for (const UnitMode& unit : kUnitModes) {
    EmfPageTransform t(pixels, millimeters, {250000, 200000});
    t.SetMapMode(unit.mode);
    const PointF windowOrg{10, -20};
    const PointF viewportOrg{5, 7};
    t.SetWindowOrg(windowOrg);
    t.SetViewportOrg(viewportOrg);
    const double pxPerMmX = 1000.0 / 250;
    const double pxPerMmY = 800.0 / 200;
    for (PointF p : kLogicalPoints) {
      // The window origin is taken off before scaling and the viewport origin added after it, in
      // pixels. For low metric at 4 pixels per mm, (250, 100) gives x = 5 + 240 * 0.1 * 4 = 101
      // and y = 7 - 120 * 0.1 * 4 = -41.
      const PointF expected{static_cast<float>(viewportOrg.x + (p.x - windowOrg.x) * unit.millimeters * pxPerMmX),
                            static_cast<float>(viewportOrg.y - (p.y - windowOrg.y) * unit.millimeters * pxPerMmY)};
      ExpectMapsTo(t, p, expected, unit.name);
    }
  }
}

TEST(EmfPageTransformTest, TextModeIsDevicePixels) {
  EmfPageTransform t({1000, 800}, {250, 200}, {250000, 200000});
  EXPECT_EQ(t.GetMapMode(), kMapText);
  for (PointF p : kLogicalPoints) ExpectMapsTo(t, p, p, "text");
  auto world = std::make_shared<Matrix2D>(2, 0, 0, 3, 7, 9);
  // Mode 4 replaces the world transform. Text mode adds no page scaling here, so the result is the
  // world matrix alone: (250, 100) becomes (507, 309).
  t.ModifyWorldTransform(world, 4);
  for (PointF p : kLogicalPoints) ExpectMapsTo(t, p, world->TransformPoint(p), "text with world");
}

TEST(EmfPageTransformTest, LowMetricEdgeCase) {
  EmfPageTransform t({1000, 800}, {250, 200}, {250000, 200000});
  t.SetMapMode(kMapLoMetric);
  // The window is the physical size in logical units, 250 mm / 0.1 mm = 2500, and the viewport is
  // the pixel size with its height negated to turn y upwards. Hence 250 * 1000 / 2500 = 100 and
  // 100 * -800 / 2000 = -40.
  EXPECT_EQ(t.WindowExt(), (SizeF{2500, 2000}));
  EXPECT_EQ(t.ViewportExt(), (SizeF{1000, -800}));
  ExpectMapsTo(t, {250, 100}, {100, -40}, "low metric");
}

// Each axis has its own scale, viewport extent over window extent, and a negative ratio mirrors
// that axis. In the "flip y" case (250, 100) goes to x = 50 + 240 * 5 = 1250 and y = 60 + 90 * -4
// = -300.
TEST(PageTransformTest, AnisotropicWindowAndViewport) {
  struct Case {
    const char* name;
    SizeF window;
    SizeF viewport;
    PointF windowOrg;
    PointF viewportOrg;
  };
  const Case cases[] = {
      {"stretch", {200, 100}, {1000, 400}, {0, 0}, {0, 0}},
      {"flip y", {200, 100}, {1000, -400}, {10, 10}, {50, 60}},
      {"flip both, shrink", {-400, 300}, {100, -50}, {-5, 8}, {640, 480}},
      {"unit window", {1, 1}, {3, 7}, {2, 2}, {0, 0}},
  };
  for (const Case& c : cases) {
    EmfPageTransform t({1000, 800}, {250, 200}, {250000, 200000});
    t.SetMapMode(kMapAnisotropic);
    t.SetWindowExt(c.window);
    t.SetViewportExt(c.viewport);
    t.SetWindowOrg(c.windowOrg);
    t.SetViewportOrg(c.viewportOrg);
    for (PointF p : kLogicalPoints) {
      const PointF expected{c.viewportOrg.x + (p.x - c.windowOrg.x) * c.viewport.width / c.window.width,
                            c.viewportOrg.y + (p.y - c.windowOrg.y) * c.viewport.height / c.window.height};
      ExpectMapsTo(t, p, expected, c.name);
    }
  }
}

TEST(EmfPageTransformTest, IsotropicKeepsTheAspect) {
  EmfPageTransform iso({1000, 800}, {250, 200}, {250000, 200000});
  iso.SetMapMode(kMapIsotropic);
  iso.SetWindowExt({200, 100});
  iso.SetViewportExt({1000, 1000});
  // The requested square viewport would scale x by 5 and y by 10. The smaller scale wins, so the
  // height shrinks to 500 and the picture still fits inside the requested area.
  EXPECT_EQ(iso.ViewportExt(), (SizeF{1000, 500}));
  // One logical unit is as long on both axes.
  const auto m = iso.GetTransform();
  EXPECT_FLOAT_EQ(std::fabs(m->M11()), std::fabs(m->M22()));

  EmfPageTransform aniso({1000, 800}, {250, 200}, {250000, 200000});
  aniso.SetMapMode(kMapAnisotropic);
  aniso.SetWindowExt({200, 100});
  aniso.SetViewportExt({1000, 1000});
  // The same calls in anisotropic mode leave the request alone, which shows that the adjustment
  // belongs to the isotropic mode and not to the setter in general.
  EXPECT_EQ(aniso.ViewportExt(), (SizeF{1000, 1000}));
}

// Isotropic mode starts as 0.1 mm units when the device's pixel and physical aspects
// agree; WMF's starts as low metric.
TEST(PageTransformTest, IsotropicModeMapsPhysicalLengths) {
  EmfPageTransform emf({1000, 800}, {250, 200}, {250000, 200000});
  emf.SetMapMode(kMapIsotropic);
  WmfPageTransform wmf({0, 0}, {1000, 500}, {2, 2}, {1280, 1024});
  wmf.SetMapMode(kMapIsotropic);
  // At 72 points to the inch, 0.1 mm is about 0.2835 points. With the device scale of 2, (250,
  // 100) lands near (141.7, -56.7), while the EMF transform gives 0.4 pixels per unit and (100,
  // -40).
  const double wmfPoints = 0.1 / 25.4 * 72;
  for (PointF p : kLogicalPoints) {
    ExpectMapsTo(emf, p, {static_cast<float>(p.x * 0.1 * 4), static_cast<float>(-p.y * 0.1 * 4)}, "emf isotropic");
    ExpectMapsTo(wmf, p, {static_cast<float>(p.x * wmfPoints * 2), static_cast<float>(-p.y * wmfPoints * 2)},
                 "wmf isotropic");
  }
}

TEST(EmfPageTransformTest, DegenerateHeadersAndExtentsStayFinite) {
  // Zero sizes everywhere: the isotropic factor is undefined and is not applied.
  EmfPageTransform zero({0, 0}, {0, 0}, {0, 0});
  zero.SetMapMode(kMapIsotropic);
  zero.SetWindowExt({0, 0});
  zero.SetViewportExt({0, 5});
  EXPECT_TRUE(std::isfinite(zero.ViewportExt().width) && std::isfinite(zero.ViewportExt().height));
  // A viewport without width has no usable mapping, so asking for the matrix throws instead of
  // returning a degenerate one. The extents themselves can still be read.
  EXPECT_THROW(zero.GetTransform(), InvalidOperationException);  // zero viewport width

  EmfPageTransform t({1000, 800}, {250, 200}, {250000, 200000});
  t.SetMapMode(kMapAnisotropic);
  // Extents with a zero or non-finite side are refused and the old ones kept, as GDI
  // refuses them.
  t.SetViewportExt({100, 100});
  // Equal extents give a scale of 1, so any refused value that leaked through would move the point
  // checked after the loop.
  t.SetWindowExt({100, 100});
  for (const SizeF bad : {SizeF{100, 0}, SizeF{0, 50}, SizeF{std::numeric_limits<float>::infinity(), 5},
                          SizeF{5, std::numeric_limits<float>::quiet_NaN()}}) {
    t.SetViewportExt(bad);
    t.SetWindowExt(bad);
    EXPECT_EQ(t.ViewportExt(), (SizeF{100, 100}));
    EXPECT_EQ(t.WindowExt(), (SizeF{100, 100}));
  }
  ExpectMapsTo(t, {123, 50}, {123, 50}, "refused extents");
  // This width is tiny but neither zero nor infinite, so it is accepted as an extent. The trouble
  // comes in the division: 100 / 1e-45 exceeds the float range of about 3.4e38, so x collapses to
  // 0 while y still scales by 100, from 50 to 5000.
  t.SetWindowExt({1e-45f, 1});  // a scale beyond float counts as 0
  ExpectMapsTo(t, {123, 50}, {0, 5000}, "tiny window width");
  t.SetWindowExt({1, 1});
  // The infinite coordinate must not reach the matrix. The point maps as it would with a zero
  // origin, at 100 device units per logical unit.
  t.SetWindowOrg({std::numeric_limits<float>::infinity(), 0});
  ExpectMapsTo(t, {2, 3}, {200, 300}, "infinite origin");
}

TEST(PageTransformTest, NonFiniteWorldTransformIsLeftOut) {
  EmfPageTransform t({1000, 800}, {250, 200}, {250000, 200000});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  t.ModifyWorldTransform(std::make_shared<Matrix2D>(nan, 0, 0, 1, 0, 0), 4);
  ExpectMapsTo(t, {4, 5}, {4, 5}, "NaN world");
  // 3e38 fits in a float, but multiplied by the page scale of 100 set below it does not. Checking
  // the world matrix alone would miss this; the combined matrix has to be checked too.
  t.ModifyWorldTransform(std::make_shared<Matrix2D>(3e38f, 0, 0, 1, 0, 0), 4);
  t.SetMapMode(kMapAnisotropic);
  t.SetWindowExt({1, 1});
  t.SetViewportExt({100, 1});
  // Each part is finite but their product is not: the page mapping alone remains.
  ExpectMapsTo(t, {4, 5}, {400, 5}, "overflowing world");
}

// Mode 1 resets to identity and accepts a null matrix, 2 applies the given matrix before the
// current one, 3 applies it after, and 4 replaces the current one. Other modes throw.
TEST(PageTransformTest, WorldTransformModes) {
  EmfPageTransform t({1000, 800}, {250, 200}, {250000, 200000});
  CountingListener listener;
  t.AddListener(&listener);
  auto scale2 = std::make_shared<Matrix2D>(2, 0, 0, 2, 0, 0);
  auto shift10 = std::make_shared<Matrix2D>(1, 0, 0, 1, 10, 0);
  t.ModifyWorldTransform(scale2, 4);
  t.ModifyWorldTransform(shift10, 2);  // the shift acts first, then the scale doubles it
  ExpectMapsTo(t, {0, 0}, {20, 0}, "prepend");
  // Reusing the same matrix object also tests aliasing. Had the prepend above written into it, its
  // offset would now be 20 and the append below would give 30 instead of 10.
  t.ModifyWorldTransform(scale2, 4);
  t.ModifyWorldTransform(shift10, 3);
  ExpectMapsTo(t, {0, 0}, {10, 0}, "append");
  EXPECT_EQ(scale2->M11(), 2);  // the matrix given by mode 4 is not changed by later modes
  EXPECT_EQ(scale2->Dx(), 0);
  t.ModifyWorldTransform(nullptr, 1);
  ExpectMapsTo(t, {3, 4}, {3, 4}, "identity");
  EXPECT_EQ(listener.changes, 5);
  EXPECT_THROW(t.ModifyWorldTransform(shift10, 5), InvalidOperationException);
  EXPECT_THROW(t.ModifyWorldTransform(shift10, 0), InvalidOperationException);
  // The bad modes are rejected before anything changes, so listeners hear nothing about them.
  EXPECT_EQ(listener.changes, 5);
  ExpectMapsTo(t, {3, 4}, {3, 4}, "unchanged after a bad mode");
}

TEST(PageTransformTest, SetMapModeRules) {
  EmfPageTransform t({1000, 800}, {250, 200}, {250000, 200000});
  CountingListener listener;
  t.AddListener(&listener);
  t.SetMapMode(kMapAnisotropic);
  t.SetWindowExt({300, 300});
  EXPECT_EQ(listener.changes, 2);
  t.SetMapMode(kMapAnisotropic);  // the current mode: nothing
  // GDI's map modes run from 1 to 8. Values outside that range are ignored without a notice or an
  // exception, unlike a bad world transform mode.
  t.SetMapMode(0);
  t.SetMapMode(9);
  EXPECT_EQ(listener.changes, 2);
  EXPECT_EQ(t.WindowExt(), (SizeF{300, 300}));
  t.SetMapMode(kMapLoMetric);
  t.SetWindowExt({5, 5});  // fixed modes keep their extents but still tell the listeners
  EXPECT_EQ(t.WindowExt(), (SizeF{2500, 2000}));
  EXPECT_EQ(listener.changes, 4);
  t.SetMapMode(kMapAnisotropic);  // keeps the extents of the mode before
  EXPECT_EQ(t.WindowExt(), (SizeF{2500, 2000}));
  // The negative height survives the switch, so y keeps growing upwards until a new viewport
  // extent is set.
  EXPECT_EQ(t.ViewportExt(), (SizeF{1000, -800}));
  t.RemoveListener(&listener);
  t.SetMapMode(kMapText);
  // The fifth notice came from the return to anisotropic mode; the change to text mode follows the
  // removal and is not counted.
  EXPECT_EQ(listener.changes, 5);
}

TEST(PageTransformTest, SnapshotAndCopyFromRestoreTheMapping) {
  EmfPageTransform t({1000, 800}, {250, 200}, {250000, 200000});
  t.SetMapMode(kMapAnisotropic);
  t.SetWindowExt({10, 20});
  t.SetViewportExt({30, 40});
  t.SetWindowOrg({1, 2});
  t.SetViewportOrg({3, 4});
  t.ModifyWorldTransform(std::make_shared<Matrix2D>(1, 0, 0, 1, 5, 6), 4);
  // The snapshot has to stay independent of the live transform: the appended scale below must not
  // reach the saved world matrix. With the values set above, (7, 8) is shifted to (12, 14) by the
  // world and then mapped to (36, 28) by the page.
  const PageTransformState saved = t.Snapshot();
  const PointF before = t.GetTransform()->TransformPoint({7, 8});
  t.SetMapMode(kMapHiEnglish);
  t.SetWindowOrg({100, 100});
  t.ModifyWorldTransform(std::make_shared<Matrix2D>(3, 0, 0, 3, 0, 0), 3);
  CountingListener listener;
  t.AddListener(&listener);
  t.CopyFrom(saved);
  // Restoring the whole state counts as one change, not one for each restored value.
  EXPECT_EQ(listener.changes, 1);
  EXPECT_EQ(t.GetMapMode(), kMapAnisotropic);
  EXPECT_EQ(t.WindowExt(), (SizeF{10, 20}));
  EXPECT_EQ(t.ViewportExt(), (SizeF{30, 40}));
  EXPECT_EQ(t.WindowOrg(), (PointF{1, 2}));
  EXPECT_EQ(t.ViewportOrg(), (PointF{3, 4}));
  EXPECT_EQ(t.GetTransform()->TransformPoint({7, 8}), before);
}

TEST(PageTransformTest, ScalingRecords) {
  EmfPageTransform t({1000, 800}, {250, 200}, {250000, 200000});
  t.SetMapMode(kMapAnisotropic);
  t.SetWindowExt({100, 60});
  t.SetViewportExt({100, 60});
  // The fields run y denominator, y numerator, x denominator, x numerator. So the width becomes
  // 100 * 3 / 4 = 75 and the height 60 * 1 / 2 = 30.
  t.ScaleWindowExt({2, 1, 4, 3});
  EXPECT_EQ(t.WindowExt(), (SizeF{75, 30}));
  t.ScaleViewportExt({1, 2, 1, 3});
  EXPECT_EQ(t.ViewportExt(), (SizeF{300, 120}));
  // A zero denominator, or a scale that leaves a side zero, is refused.
  for (const ExtentScale bad : {ExtentScale{0, 1, 1, 1}, ExtentScale{1, 1, 0, 1}, ExtentScale{1, 0, 1, 1}}) {
    // The bad values spoil one axis each, yet both sides must stay as they were: a scale is
    // refused as a whole, never applied to the good axis alone.
    t.ScaleWindowExt(bad);
    t.ScaleViewportExt(bad);
    EXPECT_EQ(t.WindowExt(), (SizeF{75, 30}));
    EXPECT_EQ(t.ViewportExt(), (SizeF{300, 120}));
  }
  // Offsets add up from the initial zero origin: 5 + 1 = 6 and 6 + 1 = 7.
  t.OffsetWindowOrg({5, 6});
  t.OffsetWindowOrg({1, 1});
  t.OffsetViewportOrg({-2, -3});
  EXPECT_EQ(t.WindowOrg(), (PointF{6, 7}));
  EXPECT_EQ(t.ViewportOrg(), (PointF{-2, -3}));
}

// WMF: a logical unit is a physical length in points, times the device scale.
TEST(WmfPageTransformTest, FixedModesMapPhysicalLengthsToPoints) {
  const PointF scale{1.5f, 2};
  const PointF origin{10, 20};
  for (const UnitMode& unit : kUnitModes) {
    WmfPageTransform t(origin, {1000, 500}, scale, {1280, 1024});
    t.SetMapMode(unit.mode);
    const double points = unit.millimeters / 25.4 * 72;
    for (PointF p : kLogicalPoints) {
      // The picture origin serves as both window and viewport origin, so it maps to itself. For
      // low metric, (250, 100) gives x = 10 + 240 * 0.28346 * 1.5, about 112.05, and y = 20 - 80 *
      // 0.28346 * 2, about -25.35.
      const PointF expected{static_cast<float>(origin.x + (p.x - origin.x) * points * scale.x),
                            static_cast<float>(origin.y - (p.y - origin.y) * points * scale.y)};
      ExpectMapsTo(t, p, expected, unit.name);
    }
  }
}

// These are exact float comparisons, so rewriting a constant's expression in a way that rounds
// differently fails here. A twip, for instance, is 72 / 1440 = 0.05 points.
TEST(WmfPageTransformTest, ConstantsArePointsPerUnit) {
  EXPECT_EQ(WmfPageTransform::kTwips, 0.05f);
  EXPECT_EQ(WmfPageTransform::kHiEnglish, 0.072000004f);
  EXPECT_EQ(WmfPageTransform::kLoEnglish, 0.71999997f);
  EXPECT_EQ(WmfPageTransform::kHiMetric, 0.028346457f);
  EXPECT_EQ(WmfPageTransform::kLoMetric, 0.28346458f);
}

TEST(WmfPageTransformTest, DefaultTextAndIsotropic) {
  WmfPageTransform t({10, 20}, {1000, 500}, {1.5f, 2}, {1280, 1024});
  // Anisotropic over the picture: logical units are device units.
  for (PointF p : kLogicalPoints) ExpectMapsTo(t, p, p, "default");
  // Unlike the default mode, text mode applies the device scale around the picture origin: (250,
  // 100) becomes (370, 180).
  t.SetMapMode(kMapText);
  for (PointF p : kLogicalPoints) {
    ExpectMapsTo(t, p, {10 + (p.x - 10) * 1.5f, 20 + (p.y - 20) * 2}, "text");
  }
  t.SetMapMode(kMapIsotropic);  // set up as low metric
  EXPECT_EQ(t.WindowExt(), (SizeF{1280 / WmfPageTransform::kLoMetric, 1024 / WmfPageTransform::kLoMetric}));
  const SizeF viewport = t.ViewportExt();
  t.SetWindowExt({100, 100});
  const float r = std::fabs(viewport.width / viewport.height);
  EXPECT_FLOAT_EQ(std::fabs(t.WindowExt().width / t.WindowExt().height), r);
  // WMF fits the window extent to the viewport's aspect and leaves the viewport alone, whereas the
  // EMF transform adjusts the viewport.
  EXPECT_EQ(t.ViewportExt(), viewport);
  // The side the extent is longer on against the viewport's aspect (here 0.9375) stays;
  // the other is stretched to the aspect, keeping its sign.
  ASSERT_FLOAT_EQ(r, 0.9375f);
  // 150 / 150 = 1 is above 0.9375, so the width stays and the height becomes 150 / 0.9375 = 160.
  t.SetWindowExt({150, 150});
  EXPECT_EQ(t.WindowExt(), (SizeF{150, 160}));
  t.SetWindowExt({1500, -100});
  EXPECT_EQ(t.WindowExt(), (SizeF{1500, -1600}));
  // 30 / 600 = 0.05 is below 0.9375, so here the height stays and the width becomes 600 * 0.9375 =
  // 562.5, still negative.
  t.SetWindowExt({-30, 600});
  EXPECT_EQ(t.WindowExt(), (SizeF{-562.5f, 600}));
}

TEST(WmfPageTransformTest, ViewportRecordsHaveNoEffect) {
  WmfPageTransform t({0, 0}, {1000, 500}, {1, 1}, {1280, 1024});
  CountingListener listener;
  t.AddListener(&listener);
  t.SetViewportExt({5, 5});
  t.SetViewportOrg({7, 7});
  t.OffsetViewportOrg({1, 1});
  // The ignored viewport calls must also stay silent, so listeners do no work for a mapping that
  // has not moved.
  EXPECT_EQ(listener.changes, 0);
  EXPECT_EQ(t.ViewportExt(), (SizeF{1000, 500}));
  EXPECT_EQ(t.ViewportOrg(), (PointF{0, 0}));
  t.SetWindowExt({2000, 1000});
  ExpectMapsTo(t, {2000, 1000}, {1000, 500}, "window extent");
  t.ScaleViewportExt({1, 2, 1, 2});  // anisotropic: the scaling record does apply
  EXPECT_EQ(t.ViewportExt(), (SizeF{2000, 1000}));
  // The two notices come from the window extent and the viewport scaling.
  EXPECT_EQ(listener.changes, 2);
  t.SetMapMode(kMapTwips);
  const SizeF fixed = t.ViewportExt();
  // In a fixed mode the scaling record loses its effect as well, because the extents belong to the
  // mode.
  t.ScaleViewportExt({1, 2, 1, 2});
  EXPECT_EQ(t.ViewportExt(), fixed);
}

}  // namespace
}  // namespace torvi::metafile
