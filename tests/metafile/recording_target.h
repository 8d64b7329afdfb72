/*
 * Overrides the drawing calls of a target so that each one adds its text to a single vector, in
 * the order the calls arrive. Most overrides pass their arguments to Shape, Points or Lists, and
 * the others build their line themselves. All numbers with fractions go through Number, mostly by
 * way of Point and Rect, so a change to one of these formatters changes the text that tests expect
 * from many calls. No override calls the base class version.
 */
#pragma once
// A drawing target that writes one line per call, so player tests can compare what a
// record sequence asked to draw without rendering anything. Numbers are printed with
// up to three decimals.

#include <cstdio>
#include <string>
#include <vector>

#include "metafile/gdi/region_object.h"
#include "metafile/target/drawing_target.h"

namespace torvi::metafile::testing {

class RecordingTarget : public DrawingTarget {
 public:
  using DrawingTarget::DrawingTarget;

  // Grows with each call and is not emptied here, so a target used for two playbacks holds the
  // lines of both.
  std::vector<std::string> calls;

  // All calls, one per line.
  std::string Text() const {
    // Each line ends in a newline, the last one too: two calls give "FillPath\nStrokePath\n", and
    // no calls give an empty string.
    std::string text;
    for (const auto& call : calls) text += call + "\n";
    return text;
  }

  void BeginPlayback() override { calls.push_back("BeginPlayback"); }
  // The start and end points follow the box, as in "DrawArc [0,0 10x5] (10,2.5) (0,2.5)".
  void DrawArc(RectangleF r, PointF s, PointF e) override { Shape("DrawArc", r, {s, e}); }
  void DrawChord(RectangleF r, PointF s, PointF e) override { Shape("DrawChord", r, {s, e}); }
  void DrawEllipse(RectangleF r) override { Shape("DrawEllipse", r, {}); }
  void DrawText(PointF reference, const std::u16string& text, const PointList* advances, std::int32_t graphicsMode,
                float xScale, float yScale, const imaging::VectorPath* clip) override {
    std::string utf8;
    for (char16_t unit : text) utf8 += unit < 0x80 ? static_cast<char>(unit) : '?';
    std::string line = "DrawText " + Point(reference) + " \"" + utf8 + "\" mode=" + std::to_string(graphicsMode) +
                       " scale=" + Number(xScale) + "," + Number(yScale);
    // A null list and an empty one stay distinct: null adds nothing, while an empty list adds "
    // advances=" with no points after it.
    if (advances != nullptr) {
      line += " advances=";
      for (PointF advance : advances->Items()) line += Point(advance) + ";";
    }
    // Only the presence of a clip is noted, not its outline.
    if (clip != nullptr) line += " clipped";
    calls.push_back(line);
  }
  void FillRectangle(RectangleF r) override { Shape("FillRectangle", r, {}); }
  void DrawRegion(const RegionObject& region, std::shared_ptr<imaging::Pen> pen,
                  std::shared_ptr<imaging::Brush> brush) override {
    // The region is reduced to its number of rectangles, and a null pen or brush simply leaves its
    // word out.
    calls.push_back("DrawRegion rects=" + std::to_string(region.rectangles.size()) + (pen ? " pen" : "") +
                    (brush ? " brush" : ""));
  }
  void LineTo(PointF p) override { calls.push_back("LineTo " + Point(p)); }
  void DrawPie(RectangleF r, PointF s, PointF e) override { Shape("DrawPie", r, {s, e}); }
  void DrawPolyBezier(std::span<const PointF> points) override { Points("DrawPolyBezier", points); }
  void DrawPolygon(std::span<const PointF> points) override { Points("DrawPolygon", points); }
  void DrawPolyline(std::span<const PointF> points) override { Points("DrawPolyline", points); }
  void DrawPolyPolygon(const PointLists& lists) override { Lists("DrawPolyPolygon", lists); }
  void DrawPolyPolyline(const PointLists& lists) override { Lists("DrawPolyPolyline", lists); }
  void DrawRectangle(RectangleF r) override { Shape("DrawRectangle", r, {}); }
  void DrawRoundRect(RectangleF r, SizeF corner) override {
    // The corner size is written as a point, so a corner of 2 by 3 appears as "(2,3)" after the
    // box.
    Shape("DrawRoundRect", r, {{corner.width, corner.height}});
  }
  void SetPixel(PointF p, std::uint32_t argb) override {
    char colour[16];
    // Padded to eight digits so that a zero alpha stays visible: 0x00FF0000 prints as "00FF0000".
    std::snprintf(colour, sizeof colour, "%08X", argb);
    calls.push_back("SetPixel " + Point(p) + " " + colour);
  }
  void DrawImage(RectangleF source, RectangleF destination, ImageBytes image) override {
    // Only the length of the image data is written; two images of equal length give the same line.
    calls.push_back("DrawImage " + Rect(source) + " -> " + Rect(destination) +
                    " bytes=" + std::to_string(image.size()));
  }
  void DrawImageRop(RectangleF source, RectangleF destination, ImageBytes image, std::int32_t rop) override {
    char code[16];
    // %X takes an unsigned value, hence the cast; a negative code such as -1 prints as "FFFFFFFF".
    std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(rop));
    calls.push_back("DrawImageRop " + Rect(source) + " -> " + Rect(destination) +
                    " bytes=" + std::to_string(image.size()) + " rop=" + code);
  }
  void FillOpaqueRectangle(RectangleF r) override { Shape("FillOpaqueRectangle", r, {}); }
  // The matrix is left out of the line, so calls that differ only in it read the same.
  void DrawImageTransformed(RectangleF source, RectangleF destination, const imaging::Matrix2D&,
                            ImageBytes image) override {
    calls.push_back("DrawImageTransformed " + Rect(source) + " -> " + Rect(destination) +
                    " bytes=" + std::to_string(image.size()));
  }
  void FillPath() override { calls.push_back("FillPath"); }
  void StrokePath() override { calls.push_back("StrokePath"); }
  void StrokeAndFillPath() override { calls.push_back("StrokeAndFillPath"); }
  void SelectClipPath(std::int32_t mode) override { calls.push_back("SelectClipPath " + std::to_string(mode)); }
  // Takes ownership, so the element is destroyed when the call returns; the line tells only
  // whether there was one.
  void AddElement(std::unique_ptr<imaging::DrawingElement> element) override {
    calls.push_back(element ? "AddElement" : "AddElement none");
  }

  // Prints three decimals, then strips trailing zeros and a bare point: 1.25 goes from "1.250" to
  // "1.25", and 10 from "10.000" to "10.", then "10". The point stops the loop before it reaches
  // the zeros of the whole part.
  static std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string result = text;
    while (result.back() == '0') result.pop_back();
    if (result.back() == '.') result.pop_back();
    // A tiny negative such as -0.0001 rounds to "-0.000" and is stripped to "-0"; writing "0"
    // keeps rounding noise out of comparisons.
    return result == "-0" ? "0" : result;
  }
  // Built by appending: gcc 12 warns (falsely) about overlapping copies in a chain of
  // "literal" + string.
  static std::string Point(PointF p) {
    std::string text = "(";
    text.append(Number(p.x)).append(",").append(Number(p.y)).append(")");
    return text;
  }
  // Gives the position, then the size rather than the far corner: "[10,20 201x101]".
  static std::string Rect(RectangleF r) {
    std::string text = "[";
    text.append(Number(r.x)).append(",").append(Number(r.y)).append(" ");
    text.append(Number(r.width)).append("x").append(Number(r.height)).append("]");
    return text;
  }

 private:
  void Shape(const char* name, RectangleF r, std::vector<PointF> points) {
    std::string line = std::string(name) + " " + Rect(r);
    for (PointF p : points) line.append(" ").append(Point(p));
    calls.push_back(line);
  }
  // An empty span leaves just the name on the line.
  void Points(const char* name, std::span<const PointF> points) {
    std::string line = name;
    for (PointF p : points) line.append(" ").append(Point(p));
    calls.push_back(line);
  }
  // Each list gets its own braces, even an empty one, so the number of lists can be read from the
  // line: "DrawPolyPolygon {(0,0)(1,0)} {}".
  void Lists(const char* name, const PointLists& lists) {
    std::string line = name;
    for (const auto& list : lists) {
      line += " {";
      for (PointF p : list) line += Point(p);
      line += "}";
    }
    calls.push_back(line);
  }
};

}  // namespace torvi::metafile::testing
