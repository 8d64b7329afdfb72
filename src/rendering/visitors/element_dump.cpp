/*
 * Writes a tree of drawing elements as a text listing, one line per element, indented by depth.
 * DumpElementTree walks the tree and hands each element to ElementLine, which picks a line writer
 * by the element's type; those writers assemble their text from DumpPath, DumpPen, DumpBrush and
 * DumpMatrix. Numbers with fractions go through Num for a fixed number of decimals, and many
 * attributes appear only when they differ from their default.
 */
#include "rendering/visitors/element_dump.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "fonts/metrics/sized_font.h"
#include "foundation/io/stream.h"
#include "foundation/text/utf.h"
#include "imaging/drawing/argb_color.h"
#include "imaging/drawing/path_gradient_brush.h"
#include "imaging/image/image_formats.h"
#include "imaging/image/image_info.h"
#include "rendering/elements/text_run_element.h"

namespace torvi::imaging {
namespace {

// The fold appends the parts from left to right. Each part must be something std::string::append
// takes as its one argument, so numbers are first turned into text by Num or std::to_string.
template <typename... Parts>
std::string Cat(const Parts&... parts) {
  std::string out;
  (out.append(parts), ...);
  return out;
}

// A fixed-point number; -0 prints as 0 so that signs of zero never change a listing.
std::string Num(double v, int decimals = 2) {
  // The C library may print a NaN with a sign or in another form, so these values get fixed
  // spellings before snprintf is reached.
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // The largest float fits: a sign, 39 digits, the point and four decimals make 45 characters.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  std::string text(buffer);
  // The printed digits are checked, not v, because rounding can also produce a zero: -0.001 prints
  // as "-0.00" and becomes "0.00", while -0.01 keeps its sign.
  bool zero = true;
  for (char c : text) {
    if (c >= '1' && c <= '9') zero = false;
  }
  if (zero && !text.empty() && text[0] == '-') text.erase(0, 1);
  return text;
}

std::string Point(PointF p) { return Cat(Num(p.x), ",", Num(p.y)); }

std::string Rect(RectangleF r) { return Cat("[", Num(r.x), " ", Num(r.y), " ", Num(r.width), " ", Num(r.height), "]"); }

std::string Color(const ArgbColor* color) {
  if (color == nullptr) return "none";
  char buffer[16];
  // Eight digits with leading zeros keep the width constant: a value of 0xFF prints as
  // "#000000FF".
  std::snprintf(buffer, sizeof buffer, "#%08X", static_cast<unsigned>(color->Value()));
  return buffer;
}

std::string Quoted(std::u16string_view text) {
  const std::string utf8 = text::Utf16ToUtf8(text);
  std::string out = "\"";
  // Taking the bytes as unsigned keeps those of 0x80 and above from comparing as negative, and so
  // below 0x20. They are copied unchanged, while a line feed becomes \x0A and keeps the listing to
  // one line per element.
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return Cat(out, "\"");
}

class FigureWriter final : public PathVisitor {
 public:
  explicit FigureWriter(std::string& out) : out_(out) {}

  bool BeginFigure(PathFigure& figure) override {
    if (!first_) out_ += ' ';
    first_ = false;
    out_ += figure.IsClosed() ? "closed(" : "open(";
    spaced_ = false;
    haveStart_ = false;
    return true;
  }
  bool EndFigure(PathFigure&) override {
    out_ += ')';
    return true;
  }
  bool VisitPolyline(PolylineSegment& segment) override {
    const auto& points = segment.Points().Items();
    if (points.empty()) {
      // A segment without points shows as a bare L and leaves the end point as it was.
      Separator();
      out_ += "L";
      return true;
    }
    // A segment that starts where the previous one ended does not repeat that point.
    std::size_t from = 0;
    // The figure's first point is written bare, as its start. A later segment that begins
    // elsewhere keeps from at 0, so its first point is listed after the L. The comparison is
    // exact, so two points that print alike can still both appear.
    if (!haveStart_) {
      Separator();
      out_ += Point(points[0]);
      from = 1;
    } else if (points[0].x == last_.x && points[0].y == last_.y) {
      from = 1;
    }
    if (from < points.size()) {
      Separator();
      out_ += "L";
      for (std::size_t i = from; i < points.size(); ++i) out_ += Cat(" ", Point(points[i]));
    }
    last_ = points.back();
    haveStart_ = true;
    return true;
  }
  bool VisitBezier(BezierSegment& segment) override {
    const auto points = segment.Points();
    // The start point is written only when it does not continue from last_; the curve itself lists
    // its two control points and its end.
    if (!haveStart_ || points[0].x != last_.x || points[0].y != last_.y) {
      Separator();
      out_ += Point(points[0]);
    }
    Separator();
    out_ += Cat("C ", Point(points[1]), " ", Point(points[2]), " ", Point(points[3]));
    last_ = points[3];
    haveStart_ = true;
    return true;
  }

 private:
  void Separator() {
    // The space goes before an item, not after it, so none follows the opening bracket or precedes
    // the closing one. BeginFigure resets the flag for each figure.
    if (spaced_) out_ += ' ';
    spaced_ = true;
  }

  std::string& out_;
  PointF last_{};
  bool first_ = true;
  bool spaced_ = false;
  bool haveStart_ = false;
};

std::string DashName(std::int32_t style) {
  switch (style) {
    case kDashSolid: return "solid";
    case kDashDash: return "dash";
    case kDashDot: return "dot";
    case kDashDashDot: return "dashdot";
    case kDashDashDotDot: return "dashdotdot";
    case kDashCustom: return "custom";
    default: return Cat("style", std::to_string(style));
  }
}

std::string ImageLine(const ImageElement& image) {
  std::string line = "image";
  const std::size_t length = image.imageData ? image.imageData->size() : 0;
  if (length == 0) {
    line += " empty";
  } else {
    // Detecting the format or reading the header can throw on damaged data; catching it here lets
    // the rest of the tree still be listed. The size is appended only after both succeed, so a
    // failure leaves just "unreadable".
    try {
      const std::int32_t format = ImageFormats::DetectImageFormat(*image.imageData);
      MemoryStream stream(*image.imageData, false);
      const ImageInfo info = ImageInfoReader::ReadImageInfo(stream, format);
      line += Cat(" ", std::to_string(info.width), "x", std::to_string(info.height), "px");
    } catch (const std::exception&) {
      line += " unreadable";
    }
  }
  line += Cat(" dest=", Rect(image.destination));
  if (image.source && !image.source->ShowsWholePicture()) line += " source=part";
  line += Cat(" bytes=", std::to_string(length));
  return line;
}

std::string TextLine(const TextRunElement& run) {
  auto& mutableRun = const_cast<TextRunElement&>(run);  // the mapped text is cached on first read
  const std::u16string& mapped = mutableRun.GetMappedText();
  // The mapped text is preferred; the run's own text stands in when the mapping is empty.
  std::string line = Cat("text ", Quoted(mapped.empty() ? run.Text() : mapped));
  if (const TextRunFont* font = run.GetFont()) {
    // Only a SizedFont gives a family name here; other fonts are listed by size and style alone.
    if (const auto* sized = dynamic_cast<const fonts::SizedFont*>(font)) {
      line += Cat(" font=", Quoted(sized->Font().familyName));
    }
    line += Cat(" size=", Num(font->Size()), " style=", std::to_string(font->Style()));
  } else {
    line += " font=none";
  }
  line += Cat(" at=(", Point(run.origin), ")");
  if (!run.positions.empty()) {
    line += " positions=[";
    for (std::size_t i = 0; i < run.positions.size(); ++i) line += Cat(i ? " " : "", Point(run.positions[i]));
    line += "]";
  }
  line += Cat(" color=", Color(run.FillColor().get()));
  // An outline colour with value 0 is left out, just like a missing one.
  if (run.OutlineColor() && run.OutlineColor()->Value() != 0) line += Cat(" outline=", Color(run.OutlineColor().get()));
  if (run.horizontalScale != 1.0f) line += Cat(" xscale=", Num(run.horizontalScale));
  if (run.underlineStyle != 0) line += Cat(" underline=", std::to_string(run.underlineStyle));
  if (run.RightToLeft()) line += " rtl";
  if (run.transform && !run.transform->IsIdentity()) line += Cat(" transform=", DumpMatrix(*run.transform));
  if (run.clip) line += Cat(" clip={", DumpPath(*run.clip), "}");
  return line;
}

std::string PathLine(const PathElement& element) {
  std::string line = "path";
  if (element.transform && !element.transform->IsIdentity()) line += Cat(" transform=", DumpMatrix(*element.transform));
  if (element.clip) line += Cat(" clip={", DumpPath(*element.clip), "}");
  // Pen and brush may be null and then print as none, but the path is dereferenced, so it must be
  // set.
  line += Cat(" pen=", (element.pen ? Cat("(", DumpPen(*element.pen), ")") : std::string("none")));
  line += Cat(" brush=", (element.brush ? Cat("(", DumpBrush(*element.brush), ")") : std::string("none")));
  line += Cat(" path={", DumpPath(*element.path), "}");
  return line;
}

std::string GroupLine(const GroupElement& group) {
  std::string line = "group";
  // Listed even when it is the identity, unlike the transform of a path or a text run.
  if (group.transform) line += Cat(" transform=", DumpMatrix(*group.transform));
  if (group.clip) line += Cat(" clip={", DumpPath(*group.clip), "}");
  if (group.frame) line += Cat(" frame=", Rect(group.frame->GetRect()));
  if (group.groupMode != 0) line += Cat(" mode=", std::to_string(group.groupMode));
  return line;
}

std::string ElementLine(const DrawingElement& element) {
  if (const auto* group = dynamic_cast<const GroupElement*>(&element)) return GroupLine(*group);
  if (const auto* path = dynamic_cast<const PathElement*>(&element)) return PathLine(*path);
  if (const auto* text = dynamic_cast<const TextRunElement*>(&element)) return TextLine(*text);
  if (const auto* image = dynamic_cast<const ImageElement*>(&element)) return ImageLine(*image);
  // Tested after the group, so that a group which is also a container gets its fuller line.
  if (dynamic_cast<const ElementContainer*>(&element) != nullptr) return "container";
  return "element";
}

}  // namespace

std::string DumpMatrix(const Matrix2D& m) {
  // The four factors get more decimals than the offsets because small scales matter: 0.0049 would
  // print as 0.00 with two. The identity gives "[1.0000 0.0000 0.0000 1.0000 0.00 0.00]".
  return Cat("[", Num(m.M11(), 4), " ", Num(m.M12(), 4), " ", Num(m.M21(), 4), " ", Num(m.M22(), 4), " ",
             Num(m.Dx(), 2), " ", Num(m.Dy(), 2), "]");
}

std::string DumpPen(const Pen& pen) {
  std::string text = Cat(Num(pen.width), " ");
  const Brush* brush = pen.GetBrush().get();
  if (brush == nullptr) {
    text += "nobrush";
  } else if (brush->Kind() == kSolidBrush) {
    text += Color(static_cast<const SolidBrush*>(brush)->GetColor().get());
  } else {
    text += Cat("{", DumpBrush(*brush), "}");
  }
  text += Cat(" ", DashName(pen.GetDashStyle()));
  if (pen.GetDashStyle() == kDashCustom && pen.GetDashPattern()) {
    text += "[";
    bool first = true;
    for (float v : *pen.GetDashPattern()) {
      if (!first) text += " ";
      first = false;
      text += Num(v);
    }
    text += "]";
  }
  if (pen.lineJoin != kJoinMiter) text += Cat(" join=", std::to_string(pen.lineJoin));
  if (pen.startCap != 0 || pen.endCap != 0)
    text += Cat(" caps=", std::to_string(pen.startCap), "/", std::to_string(pen.endCap));
  return text;
}

std::string DumpBrush(const Brush& brush) {
  // The casts below are unchecked and rely on Kind matching the brush's class. A kind without a
  // case prints as its number.
  switch (brush.Kind()) {
    case kSolidBrush: return Cat("solid ", Color(static_cast<const SolidBrush&>(brush).GetColor().get()));
    case kHatchBrush: {
      const auto& hatch = static_cast<const HatchBrush&>(brush);
      return Cat("hatch ", std::to_string(hatch.HatchStyle()), " ", Color(hatch.GetForegroundColor().get()), " on ",
                 Color(hatch.GetBackgroundColor().get()));
    }
    case kTextureBrush: {
      const auto& texture = static_cast<const TextureBrush&>(brush);
      std::string text = Cat("texture bytes=", std::to_string(texture.ImageBytes() ? texture.ImageBytes()->size() : 0),
                             " wrap=", std::to_string(texture.GetWrapMode()));
      if (const Matrix2D* m = texture.PeekTransform(); m != nullptr && !m->IsIdentity()) {
        text += Cat(" transform=", DumpMatrix(*m));
      }
      return text;
    }
    case kLinearGradientBrush: {
      const auto& gradient = static_cast<const GradientBrush&>(brush);
      std::string text = Cat("linear ", Color(gradient.GetStartColor().get()), " to ",
                             Color(gradient.GetEndColor().get()), " rect=", Rect(gradient.Rect()));
      if (const Matrix2D* m = gradient.PeekTransform(); m != nullptr && !m->IsIdentity()) {
        text += Cat(" transform=", DumpMatrix(*m));
      }
      return text;
    }
    case kPathGradientBrush: return "pathgradient";
    default: return Cat("kind", std::to_string(brush.Kind()));
  }
}

std::string DumpPath(const VectorPath& path) {
  std::string text = path.fillMode == 1 ? "winding:" : "alternate:";
  // A path without figures ends here, as in "alternate: empty".
  if (path.FigureCount() == 0) return Cat(text, " empty");
  text += ' ';
  // The writer appends straight to text, so the figures follow the fill rule in the same string.
  FigureWriter writer(text);
  for (const auto& figure : path.GetFigures()) {
    if (figure) figure->Accept(writer);
  }
  return text;
}

std::string DumpElementTree(const DrawingElement& root) {
  std::string out;
  // (element, depth); children are pushed in reverse so they come off in order.
  std::vector<std::pair<const DrawingElement*, std::size_t>> stack{{&root, 0}};
  while (!stack.empty()) {
    // The pair is copied before pop_back, which would leave a reference to it dangling. Using a
    // stack of its own, the walk does not recurse however deep the tree is.
    const auto [element, depth] = stack.back();
    stack.pop_back();
    if (const auto* shared = dynamic_cast<const SharedElement*>(element)) {
      // A shared element gets no line of its own: what it refers to takes its place at the same
      // depth. Being pushed last, it is also popped next, which keeps the order among siblings.
      stack.emplace_back(&shared->Element(), depth);
      continue;
    }
    out.append(depth * 2, ' ');
    out += ElementLine(*element);
    out += '\n';
    if (const auto* container = dynamic_cast<const ElementContainer*>(element)) {
      const auto& children = container->GetChildren();
      for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Null children are skipped and leave no line.
        if (*it) stack.emplace_back(it->get(), depth + 1);
      }
    }
  }
  return out;
}

}  // namespace torvi::imaging
