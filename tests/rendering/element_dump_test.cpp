/*
 * Builds a tree with groups, paths, text and images and compares its DumpElementTree listing with
 * the exact expected text. Each nesting level indents by two spaces, so the string fixes the
 * structure as well as the values. A second tree uses one picture twice through SharedElement and
 * expects the full listing at both places.
 */
#include "rendering/visitors/element_dump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "byte_builder.h"
#include "fake_font.h"
#include "rendering/elements/text_run_element.h"

namespace torvi::imaging {
namespace {

TEST(ElementDump, ListsEveryKindWithWhatItCarries) {
  GroupElement root;
  // The offset of -0.001 rounds to zero at two decimals and must be listed as 0.00, without a
  // minus sign.
  root.transform = std::make_unique<Matrix2D>(2, 0, 0, 2, 10, -0.001f);
  root.clip = VectorPath::FromRectangle(0, 0, 50, 40);

  auto shape = std::make_unique<PathElement>();
  auto figure = std::make_shared<PathFigure>();
  figure->AddLine(PointF{1, 2}, PointF{3.456f, 4});
  // The first point repeats the end of the line before it. The listing shows it once, as the
  // line's end, and the curve adds its other three points.
  figure->AddBeziers(std::vector<PointF>{{3.456f, 4}, {5, 6}, {7, 8}, {9, 10}});
  shape->path->AddFigure(figure);
  shape->path->AddFigure(PathFigure::FromRectangle(0, 0, 5, 5));
  shape->path->fillMode = 1;
  auto pen = std::make_shared<Pen>(std::make_shared<SolidBrush>(ArgbColor::Make(0xFF102030)), 2.5f);
  pen->SetDashStyle(kDashDot);
  shape->pen = pen;
  shape->brush = std::make_shared<HatchBrush>(3, ArgbColor::Black(), ArgbColor::White());
  auto inner = std::make_unique<GroupElement>();
  inner->AddChild(std::move(shape));
  root.AddChild(std::move(inner));

  // Both points are equal, and the line of zero length must still be listed.
  auto custom = std::make_unique<PathElement>(VectorPath::FromPoints(PointF{0, 0}, PointF{0, 0}));
  auto dashed = std::make_shared<Pen>(std::make_shared<SolidBrush>(ArgbColor::Black()), 1);
  // A pattern set by hand is listed as custom, followed by its own numbers.
  dashed->SetDashPattern(std::make_shared<const FloatList>(FloatList{3, 1}));
  custom->pen = dashed;
  root.AddChild(std::move(custom));

  // The quotes and the line break check the escaping: a quote gets a backslash and the line break
  // becomes \x0A, which keeps the element on one line.
  auto run = std::make_unique<TextRunElement>(testing::FakeFont::Make({.size = 12}), ArgbColor::Make(0xFF0000FF),
                                              ArgbColor::Empty(), PointF{3, 4}, u"Say \"hi\"\n", 0);
  root.AddChild(std::move(run));
  // The 90 bytes are 54 bytes of BMP headers plus three rows of 4 × 3 = 12 bytes, which need no
  // padding.
  root.AddChild(std::make_unique<ImageElement>(
      std::make_shared<const std::vector<std::uint8_t>>(torvi::testing::Bmp24(4, 3)), RectangleF{0, 0, 4, 3}));
  root.AddChild(std::make_unique<ImageElement>());

  const std::string expected =
      "group transform=[2.0000 0.0000 0.0000 2.0000 10.00 0.00] clip={alternate: closed(0.00,0.00 L 50.00,0.00 "
      "50.00,40.00 0.00,40.00)}\n"
      "  group\n"
      "    path pen=(2.50 #FF102030 dot) brush=(hatch 3 #FF000000 on #FFFFFFFF) path={winding: open(1.00,2.00 L "
      "3.46,4.00 C 5.00,6.00 7.00,8.00 9.00,10.00) closed(0.00,0.00 L 5.00,0.00 5.00,5.00 0.00,5.00)}\n"
      "  path pen=(1.00 #FF000000 custom[3.00 1.00]) brush=none path={alternate: open(0.00,0.00 L 0.00,0.00)}\n"
      "  text \"Say \\\"hi\\\"\\x0A\" size=12.00 style=0 at=(3.00,4.00) color=#FF0000FF\n"
      "  image 4x3px dest=[0.00 0.00 4.00 3.00] bytes=90\n"
      "  image empty dest=[0.00 0.00 0.00 0.00] bytes=0\n";
  EXPECT_EQ(DumpElementTree(root), expected);

  // A shared element is listed as the element it shares, at each of its uses.
  auto picture = std::make_shared<GroupElement>();
  picture->AddChild(std::make_unique<ImageElement>());
  GroupElement uses;
  uses.AddChild(std::make_unique<SharedElement>(picture));
  // Adds the same picture again, so the expected text holds the same two lines twice and no line
  // for the sharing element itself.
  uses.AddChild(std::make_unique<SharedElement>(picture));
  const std::string use = "  group\n    image empty dest=[0.00 0.00 0.00 0.00] bytes=0\n";
  EXPECT_EQ(DumpElementTree(uses), "group\n" + use + use);
}

}  // namespace
}  // namespace torvi::imaging
