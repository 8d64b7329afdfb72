/*
 * Carries points and rectangles through row-vector affine transforms, and composes such
 * transforms, using a kind code that selects the shortest formula for the terms in use. An
 * operation updates the elements and then either adjusts the kind by a rule of its own or has
 * GetKind derive it again. The rules may leave a term marked after its value has become 0 or 1,
 * which costs a multiplication but not the result. An unmarked term that is in use would be
 * skipped by TransformPoint, so elements and kind have to change together. Prepending multiplies
 * from the left, appending from the right.
 */
#include "imaging/geometry/matrix2d.h"

#include <bit>
#include <cmath>

#include "foundation/errors.h"
#include "foundation/text/number_format.h"
#include "imaging/geometry/geometry.h"

namespace torvi::imaging {
namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

bool IsZeroPair(float a, float b) { return a == 0 && b == 0; }

}  // namespace

// Without the GetKind call the kind would keep its initial 0, and TransformPoint would return
// points unchanged whatever the elements are.
Matrix2D::Matrix2D(float m11, float m12, float m21, float m22, float dx, float dy)
    : m11_(m11), m12_(m12), m21_(m21), m22_(m22), dx_(dx), dy_(dy) {
  GetKind();
}

// Derives the kind from exact comparisons, with no tolerance: a rounding residue of 1e-17 in m12
// is enough to make the matrix off-diagonal. For example, (2, 0, 0, 2, 5, 0) has no off-diagonal
// term, is not (1, 1) on the diagonal and has a translation, so its kind is 3.
std::int32_t Matrix2D::GetKind() {
  // NaN compares unequal everywhere, so a NaN term always counts as in use.
  const bool noTranslation = dx_ == 0 && dy_ == 0;
  if (m21_ != 0 || m12_ != 0) {
    // Starts from the code with translation and takes the translation bit off below: 7 becomes 6,
    // and 5 becomes 4. One nonzero diagonal term is enough for the full form.
    kind_ = (m11_ != 0 || m22_ != 0) ? 7 : 5;
    if (noTranslation) kind_ -= 1;
    simpleKind_ = -1;
  } else if (m11_ == 1 && m22_ == 1) {
    kind_ = simpleKind_ = noTranslation ? 0 : 1;
  } else {
    kind_ = noTranslation ? 2 : 3;
    simpleKind_ = -1;
  }
  return kind_;
}

// Each case leaves out the terms its kind declares to be 0 or 1, so the result is right only while
// the kind covers the elements. Kinds 4 and 5 have a zero diagonal, which is why x depends on y
// alone and y on x alone.
PointF Matrix2D::TransformPoint(PointF p) const {
  const float x = p.x, y = p.y;
  switch (kind_) {
    case 0: return p;
    case 1: return PointF{x + dx_, y + dy_};
    case 2: return PointF{x * m11_, y * m22_};
    case 3: return PointF{x * m11_ + dx_, y * m22_ + dy_};
    case 4: return PointF{y * m21_, x * m12_};
    case 5: return PointF{y * m21_ + dx_, x * m12_ + dy_};
    case 6: return PointF{x * m11_ + y * m21_, x * m12_ + y * m22_};
    case 7: return PointF{x * m11_ + y * m21_ + dx_, x * m12_ + y * m22_ + dy_};
    default: throw InvalidOperationException("The matrix kind is corrupt.");
  }
}

void Matrix2D::TransformPoints(std::span<PointF> points) const {
  for (PointF& p : points) p = TransformPoint(p);
}

RectangleF Matrix2D::TransformRectBounds(RectangleF r) const {
  const PointF corners[2] = {TransformPoint(PointF{r.x, r.y}), TransformPoint(PointF{r.x + r.width, r.y + r.height})};
  return Geometry::BoundingRect(corners);
}

// An appended translation acts on finished coordinates and is simply added to (dx, dy), while a
// prepended one must first pass through the linear part. With a scale of 2, appending (5, 0) adds
// 5 to dx and prepending it adds 10.
void Matrix2D::Translate(float tx, float ty, std::int32_t order) {
  if (order != kPrepend) {
    if (kind_ & kTranslation) {
      dx_ += tx;
      dy_ += ty;
    } else {
      dx_ = tx;
      dy_ = ty;
      kind_ |= kTranslation;
      // Setting the low bit turns 0 into 1 and leaves -1 as it is, so no test is needed.
      simpleKind_ |= kTranslation;
    }
    return;
  }
  TranslatePrependByKind(tx, ty);
}

void Matrix2D::TranslatePrependByKind(float tx, float ty) {
  float ox = 0, oy = 0;  // the translation moved through the linear part
  switch (kind_) {
    case 0:
    case 1:
      ox = tx;
      oy = ty;
      break;
    case 2:
    case 3:
      ox = tx * m11_;
      oy = ty * m22_;
      break;
    case 4:
    case 5:
      ox = ty * m21_;
      oy = tx * m12_;
      break;
    case 6:
    case 7:
      ox = tx * m11_ + ty * m21_;
      oy = tx * m12_ + ty * m22_;
      break;
    default: throw InvalidOperationException("The matrix kind is corrupt.");
  }
  // No translation was in use, so the moved offset replaces (dx, dy). The bit is set only when the
  // offset is not zero, which keeps a translation by (0, 0) from raising the kind.
  if ((kind_ & kTranslation) == 0) {
    dx_ = ox;
    dy_ = oy;
    if (!IsZeroPair(dx_, dy_)) {
      kind_ |= kTranslation;
      if (simpleKind_ != -1) simpleKind_ = kind_;
    }
    return;
  }
  dx_ += ox;
  dy_ += oy;
  // The two translations cancelled exactly, so the bit is dropped. A simple kind other than -1 is
  // 1 at this point and goes back to 0.
  if (IsZeroPair(dx_, dy_)) {
    kind_ &= ~kTranslation;
    if (simpleKind_ != -1) simpleKind_ -= 1;
  }
}

void Matrix2D::Scale(float sx, float sy, std::int32_t order) {
  if (order == kPrepend) {
    ScalePrependByKind(sx, sy);
    return;
  }
  // The diagonal must be marked before the tests below. A kind 0 or 1 matrix holds (1, 1) there,
  // so multiplying gives the scale itself.
  if (kind_ == 0 || kind_ == 1) kind_ |= kDiagonal;
  // Appending scales by output axis: m11, m21 and dx feed x and take sx, while m12, m22 and dy
  // feed y and take sy. Prepending scales by input axis instead, so m12 takes sx, m21 takes sy and
  // the translation is untouched.
  if (kind_ & kOffDiagonal) {
    m21_ *= sx;
    m12_ *= sy;
  }
  if ((kind_ & kDiagonal) || (kind_ & kOffDiagonal) == 0) {
    m11_ *= sx;
    m22_ *= sy;
  }
  if (kind_ & kTranslation) {
    dx_ *= sx;
    dy_ *= sy;
  }
  simpleKind_ = -1;
}

void Matrix2D::ScalePrependByKind(float sx, float sy) {
  if (kind_ & kDiagonal) {
    m11_ *= sx;
    m22_ *= sy;
  }
  const std::int32_t translationBit = kind_ & kTranslation;
  switch (kind_) {
    case 0:
    case 1:
      m11_ = sx;
      m22_ = sy;
      if (sx != 1 || sy != 1) {
        kind_ |= kDiagonal;
        simpleKind_ = -1;
      }
      break;
    case 2:
    case 3:
      // The new scale may undo the old one, such as 0.5 after 2. The matrix then returns to kind 0
      // or 1 and the shorter formulas.
      if (m11_ == 1 && m22_ == 1) kind_ = simpleKind_ = translationBit;
      break;
    case 4:
    case 5:
    case 6:
    case 7:
      m21_ *= sy;
      m12_ *= sx;
      // Reached when the factors wipe out both off-diagonal terms, for example with a scale of (0,
      // 0). What is left is diagonal, and the kind is lowered to match.
      if (m21_ == 0 && m12_ == 0) {
        if (m11_ == 1 && m22_ == 1) {
          kind_ = simpleKind_ = translationBit;
        } else {
          kind_ = translationBit + kDiagonal;
          simpleKind_ = -1;
        }
      }
      break;
    default: throw InvalidOperationException("The matrix kind is corrupt.");
  }
}

// Quarter and half turns are done by swapping and negating elements because sine and cosine of
// these angles are not exact in floating point. cos(90 degrees) comes out near 6e-17, and such a
// residue would make GetKind report terms that should be zero. Other angles are computed in double
// and narrowed at the end.
void Matrix2D::Rotate(double degrees, std::int32_t order) {
  if (degrees == 0) return;
  const bool append = order != kPrepend;
  if (degrees == 90 || degrees == -270) {
    append ? RotateQuarterAppend(1) : RotateQuarterPrepend(1);
    return;
  }
  if (degrees == -90 || degrees == 270) {
    append ? RotateQuarterAppend(-1) : RotateQuarterPrepend(-1);
    return;
  }
  if (degrees == 180 || degrees == -180) {
    if (append) {
      m11_ = -m11_;
      m12_ = -m12_;
      m21_ = -m21_;
      m22_ = -m22_;
      dx_ = -dx_;
      dy_ = -dy_;
      GetKind();
    } else {
      RotateHalfPrepend();
    }
    return;
  }
  const double a = degrees * kDegreesToRadians;
  const double s = std::sin(a), c = std::cos(a);
  // The cosine rounds to exactly 1 for full turns such as 360 degrees and for minute angles.
  // Returning here keeps the tiny leftover sine from marking the off-diagonal terms as used.
  if (c == 1) return;
  if (append) {
    auto turn = [&](float& x, float& y) {
      const double nx = c * x - s * y, ny = s * x + c * y;
      x = static_cast<float>(nx);
      y = static_cast<float>(ny);
    };
    turn(m11_, m12_);
    turn(m21_, m22_);
    turn(dx_, dy_);
  } else {
    // All four results are computed before any is stored, because each old element feeds two of
    // them. The translation stays as it is, since a prepended rotation acts before it.
    const double n11 = c * m11_ + s * m21_, n21 = c * m21_ - s * m11_;
    const double n12 = c * m12_ + s * m22_, n22 = c * m22_ - s * m12_;
    m11_ = static_cast<float>(n11);
    m21_ = static_cast<float>(n21);
    m12_ = static_cast<float>(n12);
    m22_ = static_cast<float>(n22);
  }
  GetKind();
}

void Matrix2D::RotateQuarterAppend(int quarter) {
  // Every row (x, y) turns exactly: (-y, x) for +90 degrees, (y, -x) for -90.
  auto turn = [quarter](float& x, float& y) {
    const float ox = x, oy = y;
    if (quarter > 0) {
      x = -oy;
      y = ox;
    } else {
      x = oy;
      y = -ox;
    }
  };
  turn(m11_, m12_);
  turn(m21_, m22_);
  turn(dx_, dy_);
  GetKind();
}

// Prepending a quarter turn exchanges the two rows of the linear part and negates one of them; dx
// and dy do not change. From the identity, +90 gives m12 = 1 and m21 = -1, so the point (1, 0)
// goes to (0, 1).
void Matrix2D::RotateQuarterPrepend(int quarter) {
  if (kind_ < 0 || kind_ > 7) throw InvalidOperationException("The matrix kind is corrupt.");
  const float o11 = m11_, o12 = m12_, o21 = m21_, o22 = m22_;
  if (quarter > 0) {
    m11_ = o21;
    m12_ = o22;
    m21_ = -o11;
    m22_ = -o12;
  } else {
    m11_ = -o21;
    m12_ = -o22;
    m21_ = o11;
    m22_ = o12;
  }
  // The linear part swaps diagonal and off-diagonal; an identity-like linear part
  // (kinds 0 and 1) becomes a pure off-diagonal one.
  static constexpr std::int32_t kTurned[8] = {4, 5, 4, 5, 2, 3, 6, 7};
  kind_ = kTurned[kind_];
  // Two quarter turns can cancel, as +90 followed by -90, and leave (1, 1) on the diagonal, which
  // then needs no bit.
  if ((kind_ & 6) == kDiagonal && m11_ == 1 && m22_ == 1) kind_ -= kDiagonal;
  simpleKind_ = -1;
}

// A half turn negates the linear part in place, so the off-diagonal bit keeps its value. Without
// off-diagonal terms, (1, 1) becomes (-1, -1) and gains the diagonal bit, and a second half turn
// removes it again.
void Matrix2D::RotateHalfPrepend() {
  m11_ = -m11_;
  m22_ = -m22_;
  if (kind_ & kOffDiagonal) {
    m12_ = -m12_;
    m21_ = -m21_;
  } else if (m11_ != 1 || m22_ != 1) {
    kind_ |= kDiagonal;
  } else {
    kind_ &= ~kDiagonal;
  }
  simpleKind_ = -1;
}

// The calls read in reverse of their effect, because the last prepended operation acts first: a
// point is moved by minus the centre, turned about the origin and moved back.
void Matrix2D::RotateAt(double degrees, PointF centre) {
  Translate(centre.x, centre.y, kPrepend);
  Rotate(degrees, kPrepend);
  Translate(-centre.x, -centre.y, kPrepend);
}

// Stores a x b, the transform that applies a and then b. Everything is computed into locals first,
// so an operand may be this matrix itself. The kind is left to the caller.
void Matrix2D::AssignProduct(const Matrix2D& a, const Matrix2D& b) {
  const float n11 = a.m11_ * b.m11_ + a.m12_ * b.m21_;
  const float n12 = a.m11_ * b.m12_ + a.m12_ * b.m22_;
  const float n21 = a.m21_ * b.m11_ + a.m22_ * b.m21_;
  const float n22 = a.m21_ * b.m12_ + a.m22_ * b.m22_;
  const float ndx = a.dx_ * b.m11_ + a.dy_ * b.m21_ + b.dx_;
  const float ndy = a.dx_ * b.m12_ + a.dy_ * b.m22_ + b.dy_;
  m11_ = n11;
  m12_ = n12;
  m21_ = n21;
  m22_ = n22;
  dx_ = ndx;
  dy_ = ndy;
}

void Matrix2D::Multiply(const Matrix2D& other, std::int32_t order) {
  if (other.kind_ < 0 || other.kind_ > 7 || kind_ < 0 || kind_ > 7) {
    throw InvalidOperationException("The matrix kind is corrupt.");
  }
  const bool append = order != kPrepend;
  switch (other.kind_) {
    case 0: return;
    case 1: Translate(other.dx_, other.dy_, order); return;
    case 2: Scale(other.m11_, other.m22_, order); return;
    default: break;
  }
  // Translate and Scale have already taken kinds 1 and 2, so any other factor prepended to an
  // identity can be copied whole, kind included.
  if (!append && kind_ == 0) {
    *this = other;
    return;
  }
  if (other.kind_ == 4) {
    const float a = other.m12_, b = other.m21_;
    if (append) {
      // Each row (x, y) of this matrix becomes (b*y, a*x).
      auto swapRow = [a, b](float& x, float& y) {
        const float ox = x;
        x = b * y;
        y = a * ox;
      };
      swapRow(m11_, m12_);
      swapRow(m21_, m22_);
      if (kind_ & kTranslation) swapRow(dx_, dy_);
      // A pure off-diagonal matrix times another is diagonal: 4 becomes 2 and 5 becomes 3. Lower
      // kinds gain the off-diagonal bit, and 2 becomes 6 although its diagonal is now zero, which
      // is allowed over-marking. Kinds 6 and 7 stay.
      if (kind_ == 4 || kind_ == 5) {
        kind_ = (kind_ | kDiagonal) ^ kOffDiagonal;
      } else if (kind_ < 4) {
        kind_ ^= kOffDiagonal;
      }
    } else {
      // The off-diagonal factor swaps and scales the two rows of the linear part.
      const float n11 = a * m21_, n12 = a * m22_, n21 = b * m11_, n22 = b * m12_;
      m11_ = n11;
      m12_ = n12;
      m21_ = n21;
      m22_ = n22;
      // The translation bit survives and the linear bits trade places: 1 goes to 5, 2 to 4 and 5
      // to 3. Kind 0 was handled above, and 6 and 7 stay full.
      if (kind_ == 1) {
        kind_ = 5;
      } else if (kind_ >= 2 && kind_ <= 5) {
        kind_ ^= 6;
      }
    }
    simpleKind_ = -1;
    return;
  }
  const std::int32_t ownKind = kind_;
  if (append) {
    AssignProduct(Matrix2D(*this), other);
  } else {
    AssignProduct(other, Matrix2D(*this));
  }
  // For these pairs the union of both kinds already covers every term of the product, so the
  // elements need not be examined. Other pairs may cancel terms and are classified afresh.
  if ((append && (ownKind == 0 || ownKind == 1)) || (!append && (ownKind == 1 || ownKind == 6))) {
    kind_ = ownKind | other.kind_;
    simpleKind_ = -1;
  } else {
    GetKind();
  }
}

// The result is rounded to float before it is widened, so very small scales can underflow: with
// 1e-23 on both diagonal terms the product is 0, and Invert then throws.
double Matrix2D::Determinant() const {
  const float d = m11_ * m22_ - m21_ * m12_;
  return static_cast<double>(d);
}

std::unique_ptr<Matrix2D> Matrix2D::Invert() const {
  const double d = Determinant();
  if (d == 0) throw InvalidOperationException("The matrix is not invertible.");
  auto inverse = std::make_unique<Matrix2D>();
  const double a = m11_, b = m12_, c = m21_, e = m22_, tx = dx_, ty = dy_;
  inverse->m11_ = static_cast<float>(e / d);
  inverse->m12_ = static_cast<float>(-b / d);
  inverse->m21_ = static_cast<float>(-c / d);
  inverse->m22_ = static_cast<float>(a / d);
  // The inverse translation undoes the offset after the inverse linear part. With m11 = 2, m22 = 4
  // and dx = 6, d is 8, the new m11 is 0.5 and the new dx is -24 / 8 = -3, so x = 1 goes to 8 and
  // back to 1.
  inverse->dx_ = static_cast<float>((c * ty - e * tx) / d);
  inverse->dy_ = static_cast<float>((b * tx - a * ty) / d);
  inverse->GetKind();
  return inverse;
}

// Compares elements rather than the kind, which may still mark terms whose values are back at 0 or
// 1.
bool Matrix2D::IsIdentity() const { return m11_ == 1 && m12_ == 0 && m21_ == 0 && m22_ == 1 && dx_ == 0 && dy_ == 0; }

bool Matrix2D::Equals(const Matrix2D* a, const Matrix2D* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return a->m11_ == b->m11_ && a->m12_ == b->m12_ && a->m21_ == b->m21_ && a->m22_ == b->m22_ && a->dx_ == b->dx_ &&
         a->dy_ == b->dy_;
}

bool Matrix2D::Equals(const Object* other) const {
  const auto* m = dynamic_cast<const Matrix2D*>(other);
  return m != nullptr && Equals(this, m);
}

// Equal matrices must hash alike. Since 0 and -0 compare equal but differ in bits, both are mapped
// to 0.
std::int32_t Matrix2D::GetHashCode() const {
  auto h = [](float v) -> std::int64_t {
    if (v == 0) return 0;  // +0 and -0 alike
    if (std::isnan(v)) return 0x7F800000;
    return std::bit_cast<std::int32_t>(v);
  };
  // Unsigned arithmetic: the products wrap by design.
  std::uint64_t g = 0;
  for (float v : {m11_, m21_, dx_, m12_, m22_, dy_}) {
    g = g * 31 + static_cast<std::uint64_t>(h(v));
  }
  // Folds the upper half into the lower one, so that bits carried past 32 still affect the result.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(g ^ (g >> 32)));
}

std::u16string Matrix2D::ToString() const {
  std::u16string out = u"[";
  const float elements[6] = {m11_, m12_, m21_, m22_, dx_, dy_};
  for (int i = 0; i < 6; ++i) {
    if (i > 0) out += u", ";
    out += text::FormatSingle(elements[i]);
  }
  return out + u"]";
}

// Moves the source centre to the origin, scales there and moves on to the destination centre. From
// (0, 0, 10, 10) to (100, 100, 20, 40), the scale is (2, 4) and dx goes -5, -10, 100, so the
// source corner (0, 0) lands on (100, 100).
std::unique_ptr<Matrix2D> Matrix2D::FromRectToRect(RectangleF source, RectangleF destination) {
  auto m = std::make_unique<Matrix2D>();
  m->Translate(-(source.x + source.width / 2), -(source.y + source.height / 2), kPrepend);
  m->Scale(destination.width / source.width, destination.height / source.height, kAppend);
  m->Translate(destination.x + destination.width / 2, destination.y + destination.height / 2, kAppend);
  return m;
}

std::unique_ptr<Matrix2D> Matrix2D::FromRectToParallelogram(RectangleF r, const PointList* points) {
  if (points == nullptr) throw ArgumentNullException("Value cannot be null.", "points");
  if (points->Count() != 3) throw ArgumentException("Exactly three points are required.", "points");
  auto m = std::make_unique<Matrix2D>();
  const PointF p0 = points->Get(0), p1 = points->Get(1), p2 = points->Get(2);
  // The first row is the top edge per unit of width and the second the left edge per unit of
  // height. The translation is then chosen so that the rectangle's top-left corner lands on p0. A
  // zero width or height gives infinite or NaN elements.
  m->m11_ = (p1.x - p0.x) / r.width;
  m->m12_ = (p1.y - p0.y) / r.width;
  m->m21_ = (p2.x - p0.x) / r.height;
  m->m22_ = (p2.y - p0.y) / r.height;
  m->dx_ = p0.x - (r.x * m->m11_ + r.y * m->m21_);
  m->dy_ = p0.y - (r.x * m->m12_ + r.y * m->m22_);
  m->GetKind();
  return m;
}

}  // namespace torvi::imaging
