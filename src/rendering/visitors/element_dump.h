#pragma once
// A plain-text listing of a drawing element tree: one line per element, indented two
// spaces per level of depth. Every line starts with the element kind (group, path,
// text, image) and lists only what the element carries:
//
//   group transform=[1 0 0 1 10 20] clip={alternate: closed(0.00,0.00 L 5.00,0.00 ...)}
//     path fill=winding pen=(1.00 #FF000000 solid) brush=(solid #FFFF0000) figures={closed(...)}
//     text "Hello" font="DejaVu Sans" size=12.00 style=0 at=(3.00,4.00) color=#FF000000
//     image 4x3px dest=[0.00 0.00 4.00 3.00] bytes=70
//
// Numbers have two decimals (matrices four), colours are #AARRGGBB, and figures list
// their points with L before polyline vertices and C before each cubic's three points.
// The listing is stable, so tests compare whole playbacks against committed text
// files instead of pixels.

#include <string>

#include "imaging/drawing/brush.h"
#include "imaging/drawing/pen.h"
#include "imaging/drawing/vector_path.h"
#include "rendering/elements/drawing_element.h"

namespace torvi::imaging {

// The listing of the tree under root (root included), lines joined by '\n' with a
// final '\n'. The walk keeps its own stack, so any nesting depth is fine.
std::string DumpElementTree(const DrawingElement& root);

// The pieces the listing is made of, for tests that look at one value.
std::string DumpPath(const VectorPath& path);  // "alternate: closed(...) open(...)"
std::string DumpPen(const Pen& pen);           // "1.00 #FF000000 solid"
std::string DumpBrush(const Brush& brush);     // "solid #FFFF0000"
std::string DumpMatrix(const Matrix2D& m);     // "[m11 m12 m21 m22 dx dy]"

}  // namespace torvi::imaging
