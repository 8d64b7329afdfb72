// The EMF+ graphics state: world and page transforms, the clip in device pixels, and
// save, restore and containers.

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <limits>

#include "emfplus_builder.h"
#include "metafile/emfplus/emfplus_context.h"
#include "metafile/emfplus/emfplus_graphics_state.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::metafile {
namespace {

using imaging::Matrix2D;

// Counts the notifications from the clip and the transforms, so a test can tell a change that was
// announced from a call that changed nothing.
class CountingListener final : public DrawingStateListener {
 public:
  void ClipChanged() override { ++clip; }
  void TransformChanged() override { ++transform; }
  int clip = 0;
  int transform = 0;
};

class EmfPlusGraphicsStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One listener is registered with both sources. Counting starts here, so the totals in the
    // tests cover only the calls that the tests make.
    state().Clip().AddListener(&listener);
    state().Transforms().AddListener(&listener);
  }
  EmfPlusGraphicsState& state() { return context.GraphicsState(); }
  // The clip's bounds in device pixels, or none.
  std::optional<RectangleF> ClipBounds() {
    // A missing region means that drawing is not limited, which is different from a region that
    // covers nothing. The first gives nullopt, the second a zero rectangle.
    const imaging::Region* region = state().Clip().ClipRegion();
    if (!region) return std::nullopt;
    // The extremes start inverted, so the first point replaces all four. If there are no points
    // they stay inverted, which the check after the loop uses to recognise an empty region.
    float left = std::numeric_limits<float>::max(), top = left, right = -left, bottom = -left;
    for (const auto& polygon : region->GetPolygons()) {
      for (PointF p : polygon) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
      }
    }
    if (left > right) return RectangleF{};
    return RectangleF{left, top, right - left, bottom - top};
  }
  // Goes through the combined matrix, so the result contains the world transform followed by the
  // page scale.
  PointF Map(PointF p) { return state().Transforms().GetCombined().TransformPoint(p); }

  // Must stay declared before the context, which is constructed from it; members are initialised
  // in declaration order.
  RenderOptions options{nullptr};
  EmfPlusContext context{options, RectangleF{0, 0, 200, 100}};
  CountingListener listener;
};

TEST_F(EmfPlusGraphicsStateTest, WorldTransformOrder) {
  EmfPlusTransforms& t = state().Transforms();
  Matrix2D scale;
  scale.ScalePrepend(2, 2);
  Matrix2D translate;
  translate.TranslatePrepend(10, 0);
  t.SetWorld(scale, EmfPlusTransforms::kPrepend);
  t.SetWorld(translate, EmfPlusTransforms::kPrepend);
  // A prepended matrix acts on the point first: (0 + 10) * 2 = 20.
  EXPECT_EQ(Map({0, 0}), (PointF{20, 0}));
  t.SetWorld(Matrix2D(), EmfPlusTransforms::kReset);
  EXPECT_TRUE(t.World().IsIdentity());
  t.SetWorld(scale, EmfPlusTransforms::kPrepend);
  t.SetWorld(translate, EmfPlusTransforms::kAppend);
  // An appended matrix acts last: 0 * 2 + 10 = 10, so the translation is not scaled.
  EXPECT_EQ(Map({0, 0}), (PointF{10, 0}));
  t.SetWorld(Matrix2D(1, 0, 0, 1, 3, 4), EmfPlusTransforms::kSet);
  EXPECT_EQ(Map({1, 1}), (PointF{4, 5}));
  // Six successful SetWorld calls so far, the reset included, with one notification for each.
  EXPECT_EQ(listener.transform, 6);
  // A mode outside the known ones is refused before the world matrix is touched, so the mapping
  // checked next is still that of the last set.
  EXPECT_THROW(t.SetWorld(scale, 5), ArgumentOutOfRangeException);
  EXPECT_EQ(Map({1, 1}), (PointF{4, 5}));
}

TEST_F(EmfPlusGraphicsStateTest, PageTransformScalesAfterTheWorld) {
  EmfPlusTransforms& t = state().Transforms();
  t.SetPage(kUnitMillimeter, 1);
  // A page unit of one millimetre at 96 pixels per inch is 96 / 25.4 = 3.7795277 pixels.
  EXPECT_FLOAT_EQ(t.PageScaleFactor(), 3.7795277f);
  Matrix2D translate;
  translate.TranslatePrepend(10, 0);
  t.SetWorld(translate, EmfPlusTransforms::kSet);
  // The world moves the origin to 10 and the page then scales it to 37.795277. In the opposite
  // order the result would be 10.
  EXPECT_FLOAT_EQ(Map({0, 0}).x, 37.795277f);
  const Matrix2D* cached = &t.GetCombined();
  // Without a change in between, both calls return a reference to the same matrix object.
  EXPECT_EQ(&t.GetCombined(), cached);
  // The whole Flags word is the unit: a high byte is not a unit.
  EXPECT_THROW(t.SetPage(0x0102, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(t.SetPage(7, 1), ArgumentOutOfRangeException);
}

TEST_F(EmfPlusGraphicsStateTest, ClipRectsInDevicePixels) {
  Matrix2D scale;
  scale.ScalePrepend(2, 2);
  state().Transforms().SetWorld(scale, EmfPlusTransforms::kSet);
  state().SetClipRect({5, 5, 10, 10}, EmfPlusClip::kReplace);
  // The rectangle is mapped by the world when it is set: (5, 5, 10, 10) doubles to (10, 10, 20,
  // 20).
  EXPECT_EQ(ClipBounds(), (RectangleF{10, 10, 20, 20}));
  EXPECT_EQ(listener.clip, 1);
  // Maps to (20, 0, 40, 20). The clip covers 10 to 30 on both axes, so the overlap is x 20 to 30
  // and y 10 to 20.
  state().SetClipRect({10, 0, 20, 10}, EmfPlusClip::kIntersect);
  EXPECT_EQ(ClipBounds(), (RectangleF{20, 10, 10, 10}));
  state().SetClipRect({0, 0, 100, 100}, EmfPlusClip::kComplement);  // the rectangle minus the clip
  // The old clip is now a hole inside the 200 by 200 square, so the bounds are those of the square
  // alone.
  EXPECT_EQ(ClipBounds(), (RectangleF{0, 0, 200, 200}));
  EXPECT_THROW(state().SetClipRect({0, 0, 1, 1}, 6), ArgumentOutOfRangeException);

  // Without a clip, intersect starts from the whole plane.
  state().Clip().Reset();
  EXPECT_FALSE(ClipBounds());
  state().SetClipRect({1, 2, 3, 4}, EmfPlusClip::kIntersect);
  // The world scale of 2 outlives the clip reset, hence twice the rectangle that was passed.
  EXPECT_EQ(ClipBounds(), (RectangleF{2, 4, 6, 8}));

  // A clip without area leaves a clip path without figures.
  state().SetClipRect({0, 0, 0, 0}, EmfPlusClip::kReplace);
  EXPECT_TRUE(state().Clip().IsEmpty());
  state().Clip().Reset();
  // After a reset there is no clip path at all, whereas an empty clip has one without figures.
  // Code that draws must keep the two apart.
  EXPECT_FALSE(state().Clip().GetClipPath());
}

TEST_F(EmfPlusGraphicsStateTest, ClipFromRegionAndPathObjects) {
  testing::Bytes root;
  testing::RegionRectNode(root, 0, 0, 10, 10);
  auto region = std::make_shared<imaging::Region>(RectangleF{0, 0, 10, 10});
  context.Objects().Insert(1, region);
  context.Objects().Insert(2, std::shared_ptr<imaging::VectorPath>(imaging::VectorPath::FromRectangle(5, 5, 5, 5)));
  // An object that is neither a region nor a path, for the lookup of a wrong kind below.
  context.Objects().Insert(3, std::make_shared<EmfPlusStringFormat>());
  Matrix2D scale;
  scale.ScalePrepend(2, 2);
  state().Transforms().SetWorld(scale, EmfPlusTransforms::kSet);
  state().SetClipRegion(1, EmfPlusClip::kReplace);
  EXPECT_EQ(ClipBounds(), (RectangleF{0, 0, 20, 20}));
  // The table's region stays as it was: the same record gives the same clip again.
  state().SetClipRegion(1, EmfPlusClip::kReplace);
  // Had the first call scaled the stored region itself, the second would have given 40 by 40.
  EXPECT_EQ(ClipBounds(), (RectangleF{0, 0, 20, 20}));
  state().SetClipPath(2, EmfPlusClip::kIntersect);
  // The path (5, 5, 5, 5) maps to (10, 10, 10, 10), which lies wholly inside the current clip.
  EXPECT_EQ(ClipBounds(), (RectangleF{10, 10, 10, 10}));
  const int changes = listener.clip;
  state().SetClipPath(9, EmfPlusClip::kReplace);  // absent: nothing
  EXPECT_EQ(listener.clip, changes);
  // An absent id is passed over silently, but an id that holds another kind of object throws.
  EXPECT_THROW(state().SetClipRegion(3, EmfPlusClip::kReplace), InvalidCastException);
  EXPECT_THROW(state().SetClipPath(1, EmfPlusClip::kReplace), InvalidCastException);
}

TEST_F(EmfPlusGraphicsStateTest, OffsetClipUsesTheLinearPartOnly) {
  state().SetClipRect({0, 0, 10, 10}, EmfPlusClip::kReplace);
  Matrix2D translate;
  translate.TranslatePrepend(100, 100);
  state().Transforms().SetWorld(translate, EmfPlusTransforms::kSet);
  state().OffsetClip(5, 0);
  // The world's translation by 100 does not enter the offset; only the 5 does.
  EXPECT_EQ(ClipBounds(), (RectangleF{5, 0, 10, 10}));
  Matrix2D scale;
  scale.ScalePrepend(2, 2);
  state().Transforms().SetWorld(scale, EmfPlusTransforms::kSet);
  state().OffsetClip(5, 0);
  // The offset is scaled to 5 * 2 = 10 and added to the earlier 5. The size stays 10, because the
  // clip is moved and not mapped again.
  EXPECT_EQ(ClipBounds(), (RectangleF{15, 0, 10, 10}));
  const int changes = listener.clip;
  state().OffsetClip(0, 0);
  // A zero offset must not notify, since listeners would react to a clip that is the same.
  EXPECT_EQ(listener.clip, changes);
}

TEST_F(EmfPlusGraphicsStateTest, OffsetClipFollowsARotatedWorld) {
  // Set while the world is still the identity, so the clip is a square of 10 device pixels and the
  // later matrix affects only the offset.
  state().SetClipRect({0, 0, 10, 10}, EmfPlusClip::kReplace);
  // A quarter turn with unequal scales: each term of the linear part is told apart.
  state().Transforms().SetWorld(Matrix2D(0, 2, -3, 0, 40, 40), EmfPlusTransforms::kSet);
  state().OffsetClip(5, 1);
  // (5, 1) maps to (5 * 0 + 1 * -3, 5 * 2 + 1 * 0).
  EXPECT_EQ(ClipBounds(), (RectangleF{-3, 10, 10, 10}));
}

// Combine modes 2 to 4 (0, 1 and 5 above): the area tells union from xor, the bounds
// exclude from complement.
TEST_F(EmfPlusGraphicsStateTest, ClipCombineModes) {
  struct Case {
    std::int32_t mode;
    RectangleF bounds;
    double area;
  };
  // The squares are 100 each and share 5 * 10 = 50. Union is 100 + 100 - 50 = 150, xor 150 - 50 =
  // 100, and exclude leaves 50 of the first.
  const Case cases[] = {
      {EmfPlusClip::kUnion, {0, 0, 15, 10}, 150},
      {EmfPlusClip::kXor, {0, 0, 15, 10}, 100},
      {EmfPlusClip::kExclude, {0, 0, 5, 10}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Replacing the clip first makes each row independent of the one before it.
    state().SetClipRect({0, 0, 10, 10}, EmfPlusClip::kReplace);
    state().SetClipRect({5, 0, 10, 10}, c.mode);
    EXPECT_EQ(ClipBounds(), c.bounds);
    double area = 0;
    for (const auto& polygon : state().Clip().ClipRegion()->GetPolygons()) {
      // Shoelace sum over neighbouring points. There is no step from the last point to the first,
      // so the closing edge counts only where a polygon repeats its first point. Writing i + 1 <
      // size also keeps an empty polygon from wrapping the unsigned index.
      for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {
        area += double{polygon[i].x} * polygon[i + 1].y - double{polygon[i + 1].x} * polygon[i].y;
      }
    }
    // The sign is dropped after all polygons are added, so polygons wound in opposite directions
    // subtract from each other.
    EXPECT_DOUBLE_EQ(std::fabs(area) / 2, c.area);
  }
}

TEST_F(EmfPlusGraphicsStateTest, SaveRestoreAndContainers) {
  state().SetClipRect({0, 0, 10, 10}, EmfPlusClip::kReplace);
  state().Save(1);
  Matrix2D scale;
  scale.ScalePrepend(3, 3);
  state().Transforms().SetWorld(scale, EmfPlusTransforms::kSet);
  state().SetClipRect({0, 0, 5, 5}, EmfPlusClip::kReplace);
  // Containers share the stack with plain saves and differ only in the call that ends them.
  state().Save(2);  // a container
  state().Transforms().SetPage(kUnitInch, 1);
  state().Clip().Reset();

  // Back to 1: both entries leave the stack and the state of save 1 returns.
  state().Restore(1);
  EXPECT_EQ(state().SaveStack().Size(), 0u);
  EXPECT_TRUE(state().Transforms().World().IsIdentity());
  EXPECT_EQ(state().Transforms().PageScaleFactor(), 1);  // the page's factor comes back with it
  EXPECT_EQ(ClipBounds(), (RectangleF{0, 0, 10, 10}));

  // A container restores its own state, the inner save's included.
  state().Save(5);
  state().Save(6);
  state().SetClipRect({1, 1, 1, 1}, EmfPlusClip::kIntersect);
  // Takes off entry 6 alone and undoes the intersection made after it; entry 5 stays.
  state().EndContainer(6);
  EXPECT_EQ(state().SaveStack().Size(), 1u);
  EXPECT_EQ(ClipBounds(), (RectangleF{0, 0, 10, 10}));

  // An unknown index empties the stack and changes nothing else.
  state().Transforms().SetWorld(scale, EmfPlusTransforms::kSet);
  state().Restore(7);
  EXPECT_EQ(state().SaveStack().Size(), 0u);
  // Entry 5 was saved with an identity world. The factor 3 shows that no state was taken from the
  // discarded entry.
  EXPECT_EQ(state().Transforms().World().M11(), 3);
}

TEST_F(EmfPlusGraphicsStateTest, TreeBuilderFollowsClipAndTransform) {
  auto element = [] { return std::make_unique<imaging::PathElement>(imaging::VectorPath::FromRectangle(0, 0, 1, 1)); };
  ElementTreeBuilder& builder = state().TreeBuilder();
  builder.AddElement(element());
  state().SetClipRect({0, 0, 50, 50}, EmfPlusClip::kReplace);
  // An inch is 96 pixels, so half an inch per unit gives 48.
  state().Transforms().SetPage(kUnitInch, 0.5f);  // 48 pixels per unit
  builder.AddElement(element());
  const auto& clipGroups = builder.Root()->GetChildren();
  // The element added before the clip and the one added after it end up under separate children of
  // the root.
  ASSERT_EQ(clipGroups.size(), 2u);
  auto* second = dynamic_cast<imaging::GroupElement*>(clipGroups[1].get());
  ASSERT_TRUE(second && second->clip);
  // The transform group sits inside the clip group, because the clip is already in device pixels
  // and must not be transformed.
  ASSERT_EQ(second->GetChildren().size(), 1u);
  auto* transformGroup = dynamic_cast<imaging::GroupElement*>(second->GetChildren()[0].get());
  ASSERT_TRUE(transformGroup && transformGroup->transform);
  EXPECT_EQ(transformGroup->transform->M11(), 48);

  // Everything is dropped while the clip is empty.
  state().SetClipRect({0, 0, 0, 0}, EmfPlusClip::kReplace);
  builder.AddElement(element());
  EXPECT_EQ(builder.Root()->GetChildren().size(), 2u);
}

TEST_F(EmfPlusGraphicsStateTest, SaveStackIsCapped) {
  // Saves 0 to kMaxDepth + 49. The first 50 fall out, leaving 50 to kMaxDepth + 49.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(EmfPlusSaveStack::kMaxDepth) + 50; ++i) state().Save(i);
  EXPECT_EQ(state().SaveStack().Size(), EmfPlusSaveStack::kMaxDepth);
  // The oldest entries gave way; the newest are there.
  state().Restore(static_cast<std::int32_t>(EmfPlusSaveStack::kMaxDepth) + 40);
  // Entry kMaxDepth + 40 leaves together with the nine above it, ten in all.
  EXPECT_EQ(state().SaveStack().Size(), EmfPlusSaveStack::kMaxDepth - 10);
  // Index 10 was among the dropped entries, so it counts as unknown and empties the stack.
  state().Restore(10);
  EXPECT_EQ(state().SaveStack().Size(), 0u);
}

}  // namespace
}  // namespace torvi::metafile
