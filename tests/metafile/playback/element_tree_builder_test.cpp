// Where the tree builder puts elements: under the clip and the page transform current
// when they arrive, in drawing order, with groups made only when something is drawn.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/io/stream.h"
#include "golden.h"
#include "imaging/drawing/brush.h"
#include "metafile/image/metafile_image.h"
#include "metafile/playback/device_context.h"
#include "metafile/playback/element_tree_builder.h"
#include "metafile/playback/playback_context.h"
#include "metafile_builder.h"

namespace torvi::metafile {
namespace {

using imaging::GroupElement;
using imaging::PathElement;

struct TreeFixture {
  MemoryStream stream{testing::BuildPlaceableWmf({{0, 0, 200, 100}, 1440, false})};
  MetafileImage image{stream};
  PlaybackContext context{image, true, nullptr};
  DeviceContext& dc = context.GetDeviceContext();
  ElementTreeBuilder& builder = context.TreeBuilder();

  // A rectangle path whose x tells the elements apart.
  void Draw(float x) {
    context.AddElement(std::make_unique<PathElement>(imaging::VectorPath::FromRectangle({x, 0, 1, 1})));
  }
  void DrawGroup(float x) {
    auto group = std::make_unique<GroupElement>();
    group->transform = std::make_unique<imaging::Matrix2D>(1, 0, 0, 1, x, 0);
    group->AddChild(std::make_unique<PathElement>(imaging::VectorPath::FromRectangle({x, 5, 1, 1})));
    context.AddGroup(std::move(group));
  }
  GroupElement& Root() { return *builder.Root(); }
};

GroupElement& Child(const imaging::ElementContainer& parent, std::size_t i) {
  return imaging::AsGroup(*parent.GetChildren().at(i));
}

float XOf(const imaging::DrawingElement& element) {
  return dynamic_cast<const PathElement&>(element).path->GetFigures()[0]->GetEndPoint(true).x;
}

TEST(ElementTreeBuilderTest, ElementsLandUnderTheirClipAndTransformInOrder) {
  TreeFixture f;
  EXPECT_EQ(f.context.SinkCount(), 1);
  EXPECT_EQ(&f.context.Sink(0), &f.builder);
  f.Draw(1);
  f.dc.GetPageTransform().SetMapMode(kMapAnisotropic);
  f.dc.GetPageTransform().SetWindowOrg({10, 0});  // a new transform group, same clip
  f.Draw(2);
  f.dc.IntersectClipRect({0, 0, 150, 90});
  f.dc.IntersectClipRect({5, 5, 100, 80});  // two changes, one clip group
  f.Draw(3);
  f.DrawGroup(4);  // straight into the clip group
  f.Draw(5);       // after the group, in a new transform group
  ASSERT_TRUE(f.context.SaveState());
  f.dc.IntersectClipRect({1000, 1000, 10, 10});  // clipped away entirely
  f.Draw(6);
  f.DrawGroup(7);
  f.context.RestoreState();
  f.Draw(8);

  GroupElement& root = f.Root();
  ASSERT_EQ(root.ChildCount(), 3);
  GroupElement& unclipped = Child(root, 0);
  EXPECT_EQ(unclipped.clip, nullptr);
  ASSERT_EQ(unclipped.ChildCount(), 2);
  EXPECT_EQ(XOf(*Child(unclipped, 0).GetChildren()[0]), 1);
  EXPECT_EQ(XOf(*Child(unclipped, 1).GetChildren()[0]), 2);
  EXPECT_FALSE(imaging::Matrix2D::Equals(Child(unclipped, 0).transform.get(), Child(unclipped, 1).transform.get()));

  GroupElement& clipped = Child(root, 1);
  ASSERT_NE(clipped.clip, nullptr);
  ASSERT_EQ(clipped.ChildCount(), 3);
  EXPECT_EQ(XOf(*Child(clipped, 0).GetChildren()[0]), 3);
  EXPECT_EQ(Child(clipped, 1).ChildCount(), 1);  // the group itself, with its own transform
  EXPECT_EQ(Child(clipped, 1).transform->Dx(), 4);
  EXPECT_EQ(XOf(*Child(clipped, 2).GetChildren()[0]), 5);

  // Nothing of 6 and 7; 8 under the restored clip, in a clip group of its own.
  GroupElement& restored = Child(root, 2);
  ASSERT_NE(restored.clip, nullptr);
  ASSERT_EQ(restored.ChildCount(), 1);
  EXPECT_EQ(XOf(*Child(restored, 0).GetChildren()[0]), 8);

  testing::ExpectGoldenTree("element_tree_builder_order", root);
}

TEST(ElementTreeBuilderTest, ChangesWithoutDrawingLeaveNoEmptyGroups) {
  TreeFixture f;
  f.dc.IntersectClipRect({0, 0, 50, 50});
  f.dc.GetPageTransform().SetWindowOrg({3, 3});
  f.dc.ExcludeClipRect({0, 0, 10, 10});
  EXPECT_EQ(f.Root().ChildCount(), 0);
  f.Draw(1);
  f.dc.GetPageTransform().SetWindowOrg({4, 4});
  f.dc.GetPageTransform().SetWindowOrg({5, 5});
  f.Draw(2);
  ASSERT_EQ(f.Root().ChildCount(), 1);
  EXPECT_EQ(Child(f.Root(), 0).ChildCount(), 2);
  // An empty clip drops everything, and makes no group for it either.
  f.dc.IntersectClipRect({500, 500, 1, 1});
  f.Draw(3);
  f.DrawGroup(4);
  EXPECT_EQ(f.Root().ChildCount(), 1);
}

TEST(ElementTreeBuilderTest, ResetStartsANewRootWithAnOptionalBackground) {
  TreeFixture f;
  f.Draw(1);
  GroupElement* before = f.builder.Root();
  f.context.ResetSinks();
  EXPECT_NE(f.builder.Root(), before);
  EXPECT_EQ(f.Root().ChildCount(), 0);
  f.Draw(2);
  ASSERT_EQ(f.Root().ChildCount(), 1);  // a fresh clip group after the reset

  f.builder.ResetWithBackground(imaging::ArgbColor::TransparentWhite());
  EXPECT_EQ(f.Root().ChildCount(), 0);
  f.builder.ResetWithBackground(imaging::ArgbColor::Make(0xFF102030));
  ASSERT_EQ(f.Root().ChildCount(), 1);
  const auto& background = dynamic_cast<const PathElement&>(*f.Root().GetChildren()[0]);
  EXPECT_EQ(background.pen, nullptr);
  const auto* brush = dynamic_cast<const imaging::SolidBrush*>(background.brush.get());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetColor()->Value(), 0xFF102030u);
  EXPECT_EQ(imaging::DumpPath(*background.path),
            imaging::DumpPath(*imaging::VectorPath::FromRectangle(f.builder.Frame())));
  // The background stays first; drawing goes after it.
  f.Draw(3);
  ASSERT_EQ(f.Root().ChildCount(), 2);
  EXPECT_NE(dynamic_cast<GroupElement*>(f.Root().GetChildren()[1].get()), nullptr);
  // The transform group that EMF+ asks for directly sits in the clip group.
  GroupElement& transform = f.builder.EnsureTransformGroup();
  EXPECT_EQ(&transform, &Child(Child(f.Root(), 1), 0));
}

}  // namespace
}  // namespace torvi::metafile
