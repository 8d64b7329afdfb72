// The late-bound members of the plain values the exports hand out: the geometry values
// (block boxes among them) and colours.

#include "export/latebound/registration.h"
#include "foundation/values/color.h"
#include "foundation/values/geometry.h"

namespace torvi::exports::latebound {
namespace {

const Registration<Point> kPointMembers([](auto& type) { type.Field(u"X", &Point::x).Field(u"Y", &Point::y); });
const Registration<PointF> kPointFMembers([](auto& type) { type.Field(u"X", &PointF::x).Field(u"Y", &PointF::y); });
const Registration<Size> kSizeMembers([](auto& type) {
  type.Field(u"Width", &Size::width).Field(u"Height", &Size::height);
});
const Registration<SizeF> kSizeFMembers([](auto& type) {
  type.Field(u"Width", &SizeF::width).Field(u"Height", &SizeF::height);
});
const Registration<Rectangle> kRectangleMembers([](auto& type) {
  type.Field(u"X", &Rectangle::x)
      .Field(u"Y", &Rectangle::y)
      .Field(u"Width", &Rectangle::width)
      .Field(u"Height", &Rectangle::height)
      .Property(u"Right", [](const Rectangle& r) { return Right(r); })
      .Property(u"Bottom", [](const Rectangle& r) { return Bottom(r); })
      .Method(u"Contains",
              [](const Rectangle& r, std::int32_t x, std::int32_t y) {
                return Contains(r, Point{x, y});
              })
      .Method(u"Contains", [](const Rectangle& r, Point p) { return Contains(r, p); })
      .Method(u"Contains", [](const Rectangle& r, const Rectangle& inner) { return Contains(r, inner); });
});
const Registration<RectangleF> kRectangleFMembers([](auto& type) {
  type.Field(u"X", &RectangleF::x)
      .Field(u"Y", &RectangleF::y)
      .Field(u"Width", &RectangleF::width)
      .Field(u"Height", &RectangleF::height);
});

// Colour channels are bytes of the ARGB word, read as ints; ToArgb gives the word as
// the signed int callers compare against.
std::int32_t Channel(const Color& color, int shift) {
  return static_cast<std::int32_t>((color.ToArgb() >> shift) & 0xFF);
}

const Registration<Color> kColorMembers([](auto& type) {
  type.Property(u"A", [](const Color& c) { return Channel(c, 24); })
      .Property(u"R", [](const Color& c) { return Channel(c, 16); })
      .Property(u"G", [](const Color& c) { return Channel(c, 8); })
      .Property(u"B", [](const Color& c) { return Channel(c, 0); })
      .Property(u"IsEmpty", &Color::IsEmpty)
      .Method(u"ToArgb", [](const Color& c) { return static_cast<std::int32_t>(c.ToArgb()); });
});

}  // namespace
}  // namespace torvi::exports::latebound
