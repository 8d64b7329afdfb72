/*
 * Exercises the element tree on its own, without drawing: visitors walk it through Accept, and
 * clones are compared with their source by pointer and by value. Ownership runs downwards from
 * group to child, with a parent pointer leading back, and the tests check that link after cloning.
 * A shared element lets one picture appear at several places. The later tests push the limits kept
 * by WalkGuard, for nesting depth and for the number of elements in one walk, whose element limit
 * is state shared between tests.
 */
#include "rendering/elements/drawing_element.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_font.h"
#include "foundation/errors.h"
#include "imaging/image/image_formats.h"
#include "rendering/elements/text_run_element.h"
#include "rendering/elements/walk_guard.h"

namespace torvi::imaging {
namespace {

std::unique_ptr<PathElement> Line(float x0, float y0, float x1, float y1) {
  return std::make_unique<PathElement>(VectorPath::FromPoints(PointF{x0, y0}, PointF{x1, y1}));
}

// Records the walk as text.
class Recorder final : public ElementVisitor {
 public:
  void BeginGroup(GroupElement& g) override { log += "[" + std::to_string(g.ChildCount()); }
  void EndGroup(GroupElement&) override { log += "]"; }
  void VisitText(TextRunElement&) override { log += "T"; }
  void VisitPath(PathElement&) override { log += "P"; }
  void VisitImage(ImageElement&) override { log += "I"; }
  std::string log;
};

// Five elements: the root, an inner group with one path, an image without data and a text run.
// Other tests rely on this count and on the order of the root's three children.
std::unique_ptr<GroupElement> SampleTree() {
  auto root = std::make_unique<GroupElement>();
  root->transform = std::make_unique<Matrix2D>(2, 0, 0, 2, 5, 5);
  root->clip = VectorPath::FromRectangle(0, 0, 50, 50);
  auto inner = std::make_unique<GroupElement>();
  auto path = Line(0, 0, 10, 0);
  path->pen = std::make_shared<Pen>(std::make_shared<SolidBrush>(ArgbColor::Black()), 2);
  path->brush = std::make_shared<SolidBrush>(ArgbColor::White());
  path->transform = std::make_unique<Matrix2D>(1, 0, 0, 1, 3, 4);
  inner->AddChild(std::move(path));
  root->AddChild(std::move(inner));
  root->AddChild(std::make_unique<ImageElement>(nullptr, RectangleF{0, 0, 1, 1}));
  root->AddChild(std::make_unique<TextRunElement>(testing::FakeFont::Make(), ArgbColor::Black(), ArgbColor::Black(),
                                                  PointF{1, 2}, u"ab", 0));
  return root;
}

TEST(ElementTreeTest, GroupsRenderTheirChildrenInOrderBetweenBeginAndEnd) {
  auto root = SampleTree();
  Recorder recorder;
  root->Accept(recorder);
  // Each bracket opens with the group's child count: the root has 3 children, and its inner group
  // has 1, the path. The image and the text follow after the inner group has ended.
  EXPECT_EQ(recorder.log, "[3[1P]IT]");
}

TEST(ElementTreeTest, ChildrenAddedDuringTheWalkAreRenderedToo) {
  class Grower final : public ElementVisitor {
   public:
    explicit Grower(GroupElement& g) : group(g) {}
    void VisitPath(PathElement&) override {
      // The first and second visits add a path each and the third adds none, so three paths are
      // seen. The walk therefore has to cope with a child list that grows while it is being read.
      if (++paths < 3) group.AddChild(Line(0, 0, 1, 1));
    }
    GroupElement& group;
    int paths = 0;
  };
  GroupElement group;
  group.AddChild(Line(0, 0, 1, 1));
  Grower grower(group);
  group.Accept(grower);
  EXPECT_EQ(grower.paths, 3);
}

TEST(ElementTreeTest, DeepCloneCopiesWhatTheGroupOwnsAndReparentsTheChildren) {
  auto root = SampleTree();
  auto copy = root->CloneGroup(true);
  ASSERT_EQ(copy->ChildCount(), 3);
  // The copied children must point to the new group. A parent pointer taken over from the source
  // would dangle once the source is gone.
  for (const auto& child : copy->GetChildren()) EXPECT_EQ(child->parent, copy.get());
  EXPECT_NE(copy->transform.get(), root->transform.get());
  EXPECT_TRUE(Matrix2D::Equals(copy->transform.get(), root->transform.get()));
  EXPECT_NE(copy->clip.get(), root->clip.get());

  auto& innerCopy = AsGroup(*copy->GetChildren()[0]);
  auto& pathCopy = AsPath(*innerCopy.GetChildren()[0]);
  auto& pathSource = AsPath(*AsGroup(*root->GetChildren()[0]).GetChildren()[0]);
  EXPECT_EQ(pathCopy.parent, &innerCopy);
  // Pen and brush are cloned for the copy, the path and transform too.
  EXPECT_NE(pathCopy.pen.get(), pathSource.pen.get());
  EXPECT_EQ(pathCopy.pen->width, 2);
  EXPECT_NE(pathCopy.brush.get(), pathSource.brush.get());
  EXPECT_NE(pathCopy.path.get(), pathSource.path.get());
  EXPECT_NE(pathCopy.transform.get(), pathSource.transform.get());

  // The text run gets a font of its own with the same size and style.
  auto& runSource = dynamic_cast<TextRunElement&>(*root->GetChildren()[2]);
  auto& runCopy = dynamic_cast<TextRunElement&>(*copy->GetChildren()[2]);
  EXPECT_NE(runCopy.GetFont(), runSource.GetFont());
  EXPECT_EQ(runCopy.GetFont()->Size(), runSource.GetFont()->Size());
  EXPECT_EQ(runCopy.origin.y, 2);

  // Changing the copy leaves the source alone.
  pathCopy.path->Transform(std::make_unique<Matrix2D>(1, 0, 0, 1, 100, 0).get());
  // The translation would have moved this end point from 10 to 110 if source and copy shared a
  // figure.
  EXPECT_EQ(pathSource.path->GetFigures()[0]->GetEndPoint().x, 10);
}

TEST(ElementTreeTest, ShallowCloneHasNoChildren) {
  auto root = SampleTree();
  auto copy = root->CloneContainer(false);
  EXPECT_EQ(copy->ChildCount(), 0);
  EXPECT_EQ(root->ChildCount(), 3);
}

TEST(ElementTreeTest, ASharedElementIsWalkedAndCountedAtEachUseAndHeldOnce) {
  std::shared_ptr<DrawingElement> picture = SampleTree();
  GroupElement root;
  root.AddChild(std::make_unique<SharedElement>(picture));
  // Cloning the sharing element gives a second use of the same picture, not a second picture.
  root.AddChild(root.GetChildren()[0]->Clone());
  Recorder recorder;
  root.Accept(recorder);
  EXPECT_EQ(recorder.log, "[2[3[1P]IT][3[1P]IT]]");
  // The root, and the picture's five elements at each of its two uses.
  EXPECT_EQ(CountElements(root, 100), 11);
  // Counting stops as soon as the limit is passed, so a limit of 3 gives 4. A caller can thus tell
  // a tree of exactly 3 elements from a larger one.
  EXPECT_EQ(CountElements(root, 3), 4);
  // A clone shares the picture rather than copying it, and outlives the tree it came from.
  const auto& clone = dynamic_cast<const SharedElement&>(*root.GetChildren()[1]);
  EXPECT_EQ(&clone.Element(), picture.get());
  // Drops the test's own reference. The picture lives on through the sharing elements, which the
  // count on the next line needs.
  picture.reset();
  EXPECT_EQ(CountElements(clone, 100), 5);
  EXPECT_THROW(SharedElement(nullptr), ArgumentNullException);
}

TEST(ElementTreeTest, FlattenedAndCurvedCopiesShareThePenAndDropClipAndTransform) {
  auto path = std::make_unique<PathElement>(VectorPath::FromRectangle(0, 0, 10, 10));
  path->pen = std::make_shared<Pen>();
  path->clip = VectorPath::FromRectangle(0, 0, 1, 1);
  path->transform = std::make_unique<Matrix2D>(1, 0, 0, 1, 1, 1);
  // Both kinds of copy keep the very same pen object, unlike a deep clone, which makes a new one.
  std::unique_ptr<PathElement> copies[] = {path->Flattened(false), path->WithCurves()};
  for (const auto& copy : copies) {
    EXPECT_EQ(copy->pen.get(), path->pen.get());
    EXPECT_EQ(copy->clip, nullptr);
    EXPECT_EQ(copy->transform, nullptr);
  }
}

TEST(ElementTreeTest, TransformChecksAndCasts) {
  GroupElement group;
  // A missing transform counts as the identity, and so does the default matrix set next.
  EXPECT_FALSE(HasNonIdentityTransform(group));
  group.transform = std::make_unique<Matrix2D>();
  EXPECT_FALSE(HasNonIdentityTransform(group));
  group.transform->Translate(1, 0, Matrix2D::kAppend);
  EXPECT_TRUE(HasNonIdentityTransform(group));
  ImageElement image;
  EXPECT_THROW(AsGroup(image), InvalidCastException);
  EXPECT_THROW(AsPath(group), InvalidCastException);
  ASSERT_EQ(GroupMode::All().size(), 16u);
  for (std::int32_t v = 0; v < 16; ++v) EXPECT_EQ(GroupMode::Of(v).value, v);
  EXPECT_EQ(group.groupMode, 0);
}

TEST(ElementTreeTest, DeeplyNestedGroupsFailWithAClearErrorInsteadOfOverflowing) {
  auto root = std::make_unique<GroupElement>();
  GroupElement* tip = root.get();
  // AddChild returns the added child, so tip moves one level down at each step and the tree
  // becomes a single chain.
  for (int i = 0; i < 300; ++i) tip = &AsGroup(tip->AddChild(std::make_unique<GroupElement>()));
  Recorder recorder;
  EXPECT_THROW(root->Accept(recorder), InvalidOperationException);
  EXPECT_THROW(root->CloneGroup(true), InvalidOperationException);
  // 200 levels are fine, and a failed walk leaves no depth behind.
  auto fine = std::make_unique<GroupElement>();
  tip = fine.get();
  for (int i = 0; i < 200; ++i) tip = &AsGroup(tip->AddChild(std::make_unique<GroupElement>()));
  EXPECT_NO_THROW(fine->Accept(recorder));
  EXPECT_NO_THROW(fine->CloneGroup(true));
  // The depth counter has to be back at zero after the failed walks too, or later walks would
  // start with part of their depth already used up.
  EXPECT_EQ(WalkGuard::Depth(), 0);
}

TEST(ElementTreeTest, AVeryDeepTreeIsFreedWithoutRecursion) {
  auto root = std::make_unique<GroupElement>();
  GroupElement* tip = root.get();
  // With 200000 levels, a destructor that called itself for each child would exhaust the stack.
  // That would end the test program and not throw, so reaching the end is the real check.
  for (int i = 0; i < 200000; ++i) tip = &AsGroup(tip->AddChild(std::make_unique<GroupElement>()));
  tip->AddChild(Line(0, 0, 1, 1));
  EXPECT_NO_THROW(root.reset());
}

TEST(ElementTreeTest, AWalkThatGrowsWithoutEndStopsAtTheElementBudget) {
  class Runaway final : public ElementVisitor {
   public:
    explicit Runaway(GroupElement& g) : group(g) {}
    // Each visited image adds another one, so this walk has no natural end and the element budget
    // must stop it.
    void VisitImage(ImageElement&) override { group.AddChild(std::make_unique<ImageElement>()); }
    GroupElement& group;
  };
  // The limit outlasts this test, so the previous value is kept and put back at the end. The
  // checks in between are EXPECTs, which do not leave the function on failure, so the restoring
  // line is reached.
  const std::int64_t previous = WalkGuard::SetElementLimit(10000);
  GroupElement group;
  group.AddChild(std::make_unique<ImageElement>());
  Runaway runaway(group);
  EXPECT_THROW(group.Accept(runaway), InvalidOperationException);
  EXPECT_LE(group.ChildCount(), 10002);
  // Each walk has its own budget: walking 6000 elements twice is within 10000.
  GroupElement wide;
  for (int i = 0; i < 6000; ++i) wide.AddChild(std::make_unique<ImageElement>());
  Recorder recorder;
  // The two walks visit more than 12000 elements together, which would exceed the limit if the
  // count carried over from one to the next.
  EXPECT_NO_THROW(wide.RenderChildren(recorder));
  EXPECT_NO_THROW(wide.Accept(recorder));
  WalkGuard::SetElementLimit(previous);
}

TEST(ElementTreeTest, ImageElementsCloneEmptyWithThePlaceholder) {
  ImageElement image(std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3}),
                     RectangleF{1, 2, 3, 4});
  auto empty = image.CloneEmpty();
  // The three original bytes give way to the built-in image, while the destination rectangle is
  // kept.
  EXPECT_EQ(*empty->imageData, ImageFormats::CopyBuiltInBytes());
  EXPECT_EQ(empty->source, nullptr);
  EXPECT_EQ(empty->destination.height, 4);
}

}  // namespace
}  // namespace torvi::imaging
