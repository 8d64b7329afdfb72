// Pens, brushes, colour matrices and gradient stops.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/errors.h"
#include "imaging/drawing/brush.h"
#include "imaging/drawing/color_matrix.h"
#include "imaging/drawing/gradient_stops.h"
#include "imaging/drawing/path_gradient_brush.h"
#include "imaging/drawing/pen.h"

namespace torvi::imaging {
namespace {

const ColorRef kRed = ArgbColor::Make(0xFFFF0000);
const ColorRef kBlue = ArgbColor::Make(0xFF0000FF);

// Styles 0 to 4 each select one shared pattern, and 5 means a custom pattern. Style and pattern
// are stored separately, so the later part of the test follows what happens when one is set
// without the other.
TEST(Pen, DashStylesTakeTheSharedPatterns) {
  struct Case {
    std::int32_t style;
    FloatList pattern;
  };
  const Case cases[] = {
      {0, {}}, {1, {3, 1}}, {2, {1, 1}}, {3, {3, 1, 1, 1}}, {4, {3, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    Pen pen;
    pen.SetDashStyle(c.style);
    EXPECT_EQ(pen.GetDashStyle(), c.style);
    EXPECT_EQ(*pen.GetDashPattern(), c.pattern) << c.style;
    EXPECT_EQ(pen.GetDashPattern(), SharedDashPattern(c.style));  // shared, not copied
  }

  Pen pen;
  pen.SetDashStyle(3);
  // Setting a pattern also moves the style, here from 3 to 5.
  pen.SetDashPattern(std::make_shared<const FloatList>(FloatList{2, 2}));
  EXPECT_EQ(pen.GetDashStyle(), 5);
  pen.SetDashStyle(5);  // custom keeps the pattern
  EXPECT_EQ(*pen.GetDashPattern(), (FloatList{2, 2}));

  // An unknown style fails but stays stored, and the pattern is untouched.
  EXPECT_THROW(pen.SetDashStyle(9), ArgumentException);
  EXPECT_EQ(pen.GetDashStyle(), 9);
  EXPECT_EQ(*pen.GetDashPattern(), (FloatList{2, 2}));
  EXPECT_THROW(pen.SetDashStyle(-1), ArgumentException);

  EXPECT_THROW(pen.SetDashPattern(nullptr), ArgumentNullException);
  EXPECT_THROW(pen.SetCompoundArray(nullptr), ArgumentNullException);
}

TEST(Pen, ConstructionAndClone) {
  const Pen plain;
  EXPECT_EQ(plain.GetBrush(), nullptr);
  EXPECT_EQ(plain.width, 1.0f);
  EXPECT_EQ(plain.miterLimit, 10.0f);
  // Unset lists are empty, not null, so they can be read without a check.
  EXPECT_TRUE(plain.GetDashPattern()->empty());
  EXPECT_TRUE(plain.GetCompoundArray()->empty());
  ASSERT_NE(plain.GetDashInfo(), nullptr);
  EXPECT_EQ(plain.GetDashInfo()->mode, 1);
  EXPECT_EQ(plain.GetDashInfo()->lineWidth, 0.75f);
  EXPECT_EQ(plain.GetDashInfo()->startPart.kind, 0);

  // This constructor refuses a missing brush even though a pen built without arguments has none.
  EXPECT_THROW(Pen(nullptr, 2), ArgumentNullException);
  Pen pen(std::make_shared<SolidBrush>(kRed), 2.5f);
  pen.SetDashStyle(1);
  const auto clone = pen.Clone();
  EXPECT_EQ(clone->width, 2.5f);
  // A brush can be changed through its setters, so sharing it would let a new colour on one pen
  // show up in the other.
  EXPECT_NE(clone->GetBrush(), pen.GetBrush());  // the brush is cloned...
  EXPECT_EQ(clone->GetBrush()->Kind(), kSolidBrush);
  EXPECT_EQ(clone->GetDashPattern(), pen.GetDashPattern());  // ...the rest is shared
  EXPECT_EQ(clone->GetDashInfo(), pen.GetDashInfo());

  PenDashInfo info;
  info.startPart.customCap = nullptr;
  info.endPart.kind = 3;
  info.endPart.lengthSize = 2;
  const auto copy = info.Clone();
  copy->endPart.kind = 1;
  EXPECT_EQ(info.endPart.kind, 3);
  EXPECT_EQ(copy->endPart.lengthSize, 2);
}

TEST(Brush, AbsentColoursAreRefused) {
  EXPECT_THROW(SolidBrush(nullptr), ArgumentNullException);
  SolidBrush solid(kRed);
  EXPECT_THROW(solid.SetColor(nullptr), ArgumentNullException);
  // A refused colour leaves the earlier one in place.
  EXPECT_EQ(solid.GetColor()->Value(), 0xFFFF0000u);
  HatchBrush hatch(5, kRed, kBlue);
  EXPECT_THROW(hatch.SetForegroundColor(nullptr), ArgumentNullException);
  EXPECT_THROW(hatch.SetBackgroundColor(nullptr), ArgumentNullException);
  EXPECT_THROW(GradientBrush(RectangleF{0, 0, 1, 1}, nullptr, kBlue), ArgumentNullException);
  GradientBrush gradient(RectangleF{0, 0, 1, 1}, kRed, kBlue);
  EXPECT_THROW(gradient.SetStartColor(nullptr), ArgumentNullException);
  EXPECT_THROW(gradient.SetEndColor(nullptr), ArgumentNullException);
}

TEST(Brush, GradientNeedsARectangleWithArea) {
  // One zero side is enough to be refused. The path gradient brush is more lenient: it accepts a
  // flat path and reports it through HasArea().
  const RectangleF flat[] = {{0, 0, 0, 5}, {0, 0, 5, 0}, {1, 1, 0, 0}};
  for (const RectangleF& r : flat) {
    EXPECT_THROW(GradientBrush(r, kRed, kBlue), ArgumentException);
  }
  const GradientBrush brush(RectangleF{1, 2, 3, 4}, kRed, kBlue);
  EXPECT_EQ(brush.Kind(), kLinearGradientBrush);
  EXPECT_EQ(brush.GetStartColor()->Value(), 0xFFFF0000u);
  EXPECT_EQ(brush.GetEndColor()->Value(), 0xFF0000FFu);
  EXPECT_EQ(brush.Rect().height, 4);
}

TEST(Brush, CloningGivesAnIndependentTransform) {
  TextureBrush texture(std::make_shared<const TextureBrush::Bytes>(TextureBrush::Bytes{1, 2, 3}), kWrapClamp);
  EXPECT_EQ(texture.Opacity(), TextureBrush::kNoOpacity);
  EXPECT_TRUE(texture.GetTransform().IsIdentity());
  auto clone = texture.Clone();
  // The transform belongs to each brush, but the image bytes are one block held by both, as the
  // pointer comparison below shows.
  static_cast<TextureBrush&>(*clone).GetTransform().Scale(2, 2, Matrix2D::kAppend);
  EXPECT_TRUE(texture.GetTransform().IsIdentity());
  EXPECT_EQ(static_cast<TextureBrush&>(*clone).ImageBytes(), texture.ImageBytes());

  // Cloning a brush without a transform gives the source an identity transform.
  const GradientBrush gradient(RectangleF{0, 0, 1, 1}, kRed, kBlue);
  // The pointer has to be read before cloning. Clone() can be called on this const brush and still
  // gives it a transform, and the clone gets one of its own rather than sharing it.
  EXPECT_EQ(gradient.PeekTransform(), nullptr);
  const auto gradientClone = gradient.Clone();
  ASSERT_NE(gradient.PeekTransform(), nullptr);
  EXPECT_NE(static_cast<const GradientBrush&>(*gradientClone).PeekTransform(), gradient.PeekTransform());
}

TEST(PathGradientBrush, CloneCopiesThePathAndHasAreaNeedsWidthAndHeight) {
  auto square = std::shared_ptr<VectorPath>(VectorPath::FromRectangle(0, 0, 4, 4));
  PathGradientBrush brush(square);
  EXPECT_EQ(brush.Kind(), kPathGradientBrush);
  EXPECT_TRUE(brush.HasArea());
  const auto clone = brush.Clone();
  const auto& clonedPath = static_cast<const PathGradientBrush&>(*clone).GetPath();
  EXPECT_NE(clonedPath, square);
  EXPECT_EQ(clonedPath->FigureCount(), 1);

  // HasArea() doesn't demand a path: with none, or with one that has no figures, it answers true.
  // Otherwise the bounding box counts, so the level line below, 5 wide and 0 high, answers false,
  // while the slanted points span a box of 4 by 4.
  EXPECT_TRUE(PathGradientBrush().HasArea());                                // no path
  EXPECT_TRUE(PathGradientBrush(std::make_shared<VectorPath>()).HasArea());  // no figures
  auto line = std::shared_ptr<VectorPath>(VectorPath::FromPoints({0, 0}, {5, 0}));
  EXPECT_FALSE(PathGradientBrush(line).HasArea());
  auto triangle = std::make_shared<VectorPath>();
  auto figure = std::make_shared<PathFigure>();
  figure->AddSegment(std::make_shared<PolylineSegment>(std::vector<PointF>{{0, 0}, {2, 2}, {4, 4}}));
  triangle->AddFigure(figure);
  EXPECT_TRUE(PathGradientBrush(triangle).HasArea());  // a degenerate triangle still has a box
}

TEST(ArgbColor, ValueSemantics) {
  const ArgbColor a(0xFF102030), b(0xFF102030);
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  // The text is the value read as a signed 32-bit number: 0xFF000000 is 4278190080, and less 2^32
  // that makes -16777216.
  EXPECT_EQ(ArgbColor(0xFF000000).ToString(), u"-16777216");
  EXPECT_EQ(a.Red(), 0x10);
  // Empty and fully transparent are different things: white with alpha 0 still counts as a colour
  // after conversion.
  EXPECT_TRUE(ArgbColor::ToPlatformColor(*ArgbColor::Empty()).IsEmpty());
  const Color transparent = ArgbColor::ToPlatformColor(*ArgbColor::TransparentWhite());
  EXPECT_FALSE(transparent.IsEmpty());
  EXPECT_EQ(transparent.ToArgb(), 0x00FFFFFFu);
  EXPECT_EQ(ArgbColor::MonochromePalette()[0]->Value(), 0xFF000000u);
  EXPECT_EQ(ArgbColor::MonochromePalette()[1]->Value(), 0xFFFFFFFFu);
}

TEST(ColorMatrix, IdentityAndProducts) {
  EXPECT_TRUE(ColorMatrix5x5::Identity()->IsIdentity());
  EXPECT_FALSE(ColorMatrix5x5().IsIdentity());

  // A default matrix isn't the identity, as the check above shows, so both matrices start as
  // copies of Identity().
  ColorMatrix5x5 scale = *ColorMatrix5x5::Identity();
  scale.m[0][0] = 2;
  ColorMatrix5x5 shift = *ColorMatrix5x5::Identity();
  shift.m[4][0] = 0.25f;  // adds to red
  ImageColorAttributes attributes;
  EXPECT_EQ(attributes.threshold, -1);
  attributes.ApplyColorMatrix(&scale);
  // The second call multiplies the held matrix by the new one on the right, so the steps take
  // effect in the order of the calls. Row 4 of that product gives 1 x 0.25 = 0.25; in the reverse
  // order the offset is scaled too, 0.25 x 2 = 0.5.
  attributes.ApplyColorMatrix(&shift);
  // The held matrix is scale x shift, not shift x scale.
  const auto expected = ColorMatrix5x5::Multiply(&scale, &shift);
  EXPECT_EQ(attributes.colorMatrix->m, expected->m);
  EXPECT_EQ(attributes.colorMatrix->m[4][0], 0.25f);
  EXPECT_EQ(ColorMatrix5x5::Multiply(&shift, &scale)->m[4][0], 0.5f);
  EXPECT_THROW(attributes.ApplyColorMatrix(nullptr), ArgumentNullException);
  EXPECT_THROW(ColorMatrix5x5::Multiply(nullptr, &scale), ArgumentNullException);
}

// A list that doesn't begin at 0 gets a stop there in the first colour, and one that doesn't end
// at 1 gets a stop there in the last. 0.2 and 0.8 thus become 0, 0.2, 0.8 and 1. Nothing is sorted
// or merged: 0.9 before 0.1 and the doubled 0.5 stay as given.
TEST(GradientStops, NormalisesToZeroAndOne) {
  const Color red = Color::FromArgb(0xFFFF0000), blue = Color::FromArgb(0xFF0000FF);
  struct Case {
    std::vector<float> positions;
    std::vector<float> wantPositions;
    std::vector<std::uint32_t> wantColors;
  };
  // NaN isn't equal to 0, so it gets a leading stop as 0.2 does, and it isn't refused as out of
  // range.
  const float nan = std::nanf("");
  const Case cases[] = {
      {{0, 1}, {0, 1}, {0xFFFF0000, 0xFF0000FF}},
      {{0.2f, 0.8f}, {0, 0.2f, 0.8f, 1}, {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF}},
      {{0.5f, 0.5f}, {0, 0.5f, 0.5f, 1}, {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF}},
      {{0, 0.7f}, {0, 0.7f, 1}, {0xFFFF0000, 0xFF0000FF, 0xFF0000FF}},
      {{0.9f, 0.1f}, {0, 0.9f, 0.1f, 1}, {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF}},
      {{nan, 1}, {0, nan, 1}, {0xFFFF0000, 0xFFFF0000, 0xFF0000FF}},
  };
  for (const Case& c : cases) {
    const std::vector<Color> colors = {red, blue};
    const GradientStops stops(&c.positions, &colors);
    ASSERT_EQ(stops.Positions().size(), c.wantPositions.size());
    for (std::size_t i = 0; i < c.wantPositions.size(); ++i) {
      // NaN isn't equal to itself, so EXPECT_EQ would fail on a right result.
      if (std::isnan(c.wantPositions[i])) {
        EXPECT_TRUE(std::isnan(stops.Positions()[i]));
      } else {
        EXPECT_EQ(stops.Positions()[i], c.wantPositions[i]) << i;
      }
      EXPECT_EQ(stops.Colors()[i].ToArgb(), c.wantColors[i]) << i;
    }
  }
}

TEST(GradientStops, RefusesBadLists) {
  const std::vector<Color> two = {Color::FromArgb(1), Color::FromArgb(2)};
  const std::vector<Color> one = {Color::FromArgb(1)};
  const std::vector<float> threePositions = {0, 0.5f, 1}, onePosition = {0};
  const std::vector<float> empty;
  const std::vector<Color> noColors;
  // Missing lists raise a different exception from lists that are present but unusable. The counts
  // have to match, and even matching lists need at least two stops.
  EXPECT_THROW(GradientStops(nullptr, &two), NullReferenceException);
  EXPECT_THROW(GradientStops(&threePositions, nullptr), NullReferenceException);
  EXPECT_THROW(GradientStops(&threePositions, &two), ArgumentException);
  EXPECT_THROW(GradientStops(&onePosition, &one), ArgumentException);
  EXPECT_THROW(GradientStops(&empty, &noColors), ArgumentException);

  struct OutOfRange {
    std::vector<float> positions;
    std::string tail;
  };
  // The offending number closes the message, whether it's the first stop or the last; comparing
  // the tail alone leaves the wording before it free.
  const OutOfRange bad[] = {{{0, 1.5f}, "1.5"}, {{-0.1f, 1}, "-0.1"}};
  for (const OutOfRange& c : bad) {
    try {
      GradientStops stops(&c.positions, &two);
      ADD_FAILURE() << "no error for " << c.tail;
    } catch (const ArgumentException& e) {
      const std::string message = e.Message();
      EXPECT_EQ(message.substr(message.size() - c.tail.size()), c.tail) << message;
    }
  }
}

}  // namespace
}  // namespace torvi::imaging
