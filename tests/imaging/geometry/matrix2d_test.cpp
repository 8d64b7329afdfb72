// Matrix2D against a plain double 3x3 model, plus the kind bookkeeping.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <random>

#include "foundation/errors.h"
#include "imaging/geometry/matrix2d.h"

namespace torvi::imaging {
namespace {

// Row-vector affine model: (x, y, 1) x M.
struct Model {
  // Starts as the identity, like a default Matrix2D, so both sides of a random sequence begin
  // equal. Product and Map index the elements by position, so the order is fixed.
  std::array<double, 6> e{1, 0, 0, 1, 0, 0};  // m11, m12, m21, m22, dx, dy

  // Copies the six elements but not the kind, which ExpectKindCoversTerms checks on its own.
  static Model Of(const Matrix2D& m) { return Model{{m.M11(), m.M12(), m.M21(), m.M22(), m.Dx(), m.Dy()}}; }
  // The result applies a first, then b: a's translation runs through b's 2x2 part before b's own
  // is added. With a = translate (3, 4) and b = scale 2 the offset is (6, 8); with the operands
  // swapped it stays (3, 4).
  static Model Product(const Model& a, const Model& b) {
    const auto& p = a.e;
    const auto& q = b.e;
    return Model{{p[0] * q[0] + p[1] * q[2], p[0] * q[1] + p[1] * q[3], p[2] * q[0] + p[3] * q[2],
                  p[2] * q[1] + p[3] * q[3], p[4] * q[0] + p[5] * q[2] + q[4], p[4] * q[1] + p[5] * q[3] + q[5]}};
  }
  // Prepending puts op on the left, so it acts on a point before everything gathered so far. Any
  // order value other than kPrepend counts as append.
  void Apply(const Model& op, std::int32_t order) {
    *this = order == Matrix2D::kPrepend ? Product(op, *this) : Product(*this, op);
  }
  // Sums in double and narrows to float once at the end, so the model adds next to no rounding of
  // its own to the comparison.
  PointF Map(PointF p) const {
    return PointF{static_cast<float>(p.x * e[0] + p.y * e[2] + e[4]),
                  static_cast<float>(p.x * e[1] + p.y * e[3] + e[5])};
  }
};

// The full form, never skipping a term.
PointF MapFull(const Matrix2D& m, PointF p) {
  // Stays in float throughout, because the random test compares this with TransformPoint for exact
  // equality.
  return PointF{p.x * m.M11() + p.y * m.M21() + m.Dx(), p.x * m.M12() + p.y * m.M22() + m.Dy()};
}

// A kind may claim a term that is 0 or 1, never drop one that is in use.
void ExpectKindCoversTerms(const Matrix2D& m) {
  // The kind is three flag bits, translation 1, diagonal 2 and off-diagonal 4, hence the range 0
  // to 7. A failed ASSERT here leaves this helper only, not the calling test.
  const int kind = m.Kind();
  ASSERT_GE(kind, 0);
  ASSERT_LE(kind, 7);
  // The check runs one way: the bit may be set while both offsets are 0, as after appending a zero
  // translation.
  if (m.Dx() != 0 || m.Dy() != 0) {
    EXPECT_TRUE(kind & Matrix2D::kTranslation) << kind;
  }
  if (m.M12() != 0 || m.M21() != 0) {
    EXPECT_TRUE(kind & Matrix2D::kOffDiagonal) << kind;
  }
  // Without the diagonal bit the kind itself implies the diagonal: 0 next to off-diagonal terms,
  // as in the quarter turn {0, 1, -1, 0} of kind 4, and 1 otherwise. Any other value there would
  // be lost by a path that trusts the kind.
  if (!(kind & Matrix2D::kDiagonal)) {
    const float expected = (kind & Matrix2D::kOffDiagonal) ? 0.0f : 1.0f;
    EXPECT_EQ(m.M11(), expected) << kind;
    EXPECT_EQ(m.M22(), expected) << kind;
  }
  // SimpleKind may answer -1 even for kinds 0 and 1, but it must not claim any other kind as
  // simple.
  if (kind == 0 || kind == 1) {
    EXPECT_TRUE(m.SimpleKind() == kind || m.SimpleKind() == -1);
  } else {
    EXPECT_EQ(m.SimpleKind(), -1);
  }
}

TEST(Matrix2DModel, RandomSequencesAgreeWithDoubleModelInBothOrders) {
  // The fixed seed repeats the same sequences with the same standard library, so the sequence and
  // step in a failure message can be found again.
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> unit(-1, 1);
  // Cases 0 to 3 take one draw in ten each; the remaining six go to the default branch, the
  // general Multiply.
  std::uniform_int_distribution<int> pick(0, 9);
  std::uniform_int_distribution<int> order(0, 1);
  const double quarterTurns[] = {90, -90, 180, -180, 270, -270, 0, 360};
  const PointF probes[] = {{0, 0}, {1, 0}, {0, 1}, {3.5f, -2.25f}, {-7, 11}};

  for (int sequence = 0; sequence < 400; ++sequence) {
    Matrix2D m;
    Model model;
    for (int step = 0; step < 12; ++step) {
      const std::int32_t o = order(rng);
      Model op;
      switch (pick(rng)) {
        case 0: {
          // At steps 0, 3, 6 and 9 ty is exactly 0, which gives translations along x alone.
          const float tx = unit(rng) * 10, ty = step % 3 == 0 ? 0.0f : unit(rng) * 10;
          m.Translate(tx, ty, o);
          op.e = {1, 0, 0, 1, tx, ty};
          break;
        }
        case 1: {
          // Factors lie between 0.5 and 1.5, so no scale collapses the matrix and twelve of them
          // multiply an element by at most about 130.
          const float sx = 0.5f + std::fabs(unit(rng)), sy = step % 4 == 0 ? 1.0f : 0.5f + std::fabs(unit(rng));
          m.Scale(sx, sy, o);
          op.e = {sx, 0, 0, sy, 0, 0};
          break;
        }
        case 2: {
          const double r = quarterTurns[std::uniform_int_distribution<int>(0, 7)(rng)];
          m.Rotate(r, o);
          const double a = r * 0.017453292519943295;
          // The cosine of 90 degrees comes out near 6e-17 in double. Rounding makes it 0, to match
          // the exact quarter turns expected of Rotate.
          const double c = std::round(std::cos(a)), s = std::round(std::sin(a));
          // With row vectors a turn of 90 sends (1, 0) to (0, 1); moving the minus sign to the
          // other s would turn the opposite way.
          op.e = {c, s, -s, c, 0, 0};
          break;
        }
        case 3: {
          const double r = unit(rng) * 170;
          m.Rotate(r, o);
          const double a = r * 0.017453292519943295;
          op.e = {std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0};
          break;
        }
        default: {
          // Multiplies by a matrix of every kind: the shortcut paths depend on it.
          const int kind = pick(rng) % 8;
          // The remainder maps draws 8 and 9 onto kinds 0 and 1, so those two come twice as often.
          // Where the diagonal bit is clear, the entries take the value that the kind implies, 0
          // or 1.
          const float a = (kind & 2) ? 0.5f + std::fabs(unit(rng)) : ((kind & 4) ? 0.0f : 1.0f);
          const float d = (kind & 2) ? 0.5f + std::fabs(unit(rng)) : ((kind & 4) ? 0.0f : 1.0f);
          const float b = (kind & 4) ? unit(rng) : 0.0f, c = (kind & 4) ? 1 + unit(rng) : 0.0f;
          const float tx = (kind & 1) ? unit(rng) * 5 : 0.0f, ty = (kind & 1) ? unit(rng) * 5 : 0.0f;
          Matrix2D other(a, b, c, d, tx, ty);
          m.Multiply(other, o);
          // Reads the operand back from the finished matrix, so the step tests Multiply rather
          // than the constructor.
          op = Model::Of(other);
          break;
        }
      }
      model.Apply(op, o);
      // Checking after each step, not just at the end, ties a failure to the operation that caused
      // it.
      ExpectKindCoversTerms(m);
      for (const PointF& p : probes) {
        const PointF got = m.TransformPoint(p);
        const PointF want = model.Map(p);
        // The tolerance is absolute up to 1 and relative above it: a coordinate of 50 may be off
        // by 0.005, as float error grows with size.
        const double scale = std::max({1.0, std::fabs(double{want.x}), std::fabs(double{want.y})});
        ASSERT_NEAR(got.x, want.x, 1e-4 * scale) << "sequence " << sequence << " step " << step;
        ASSERT_NEAR(got.y, want.y, 1e-4 * scale) << "sequence " << sequence << " step " << step;
        // Skipped terms are exactly 0 or 1, so the shortcut equals the full form.
        const PointF full = MapFull(m, p);
        ASSERT_EQ(got.x, full.x);
        ASSERT_EQ(got.y, full.y);
      }
    }
  }
}

TEST(Matrix2DModel, MultiplyAgreesWithItsOwnProductForEveryPairOfKinds) {
  // Fills exactly the terms that a kind has in use. Kind 5 with seed 0.25 gives (0, 0.75, -1.5, 0,
  // 4.25, -4.25). The two seeds differ so that left and right are different matrices even when
  // their kinds agree.
  auto make = [](int kind, float seed) {
    const float a = (kind & 2) ? 2 + seed : ((kind & 4) ? 0.0f : 1.0f);
    const float d = (kind & 2) ? 3 - seed : ((kind & 4) ? 0.0f : 1.0f);
    const float b = (kind & 4) ? 0.5f + seed : 0.0f, c = (kind & 4) ? -1.5f : 0.0f;
    const float t = (kind & 1) ? 4 + seed : 0.0f;
    return Matrix2D(a, b, c, d, t, -t);
  };
  for (int left = 0; left < 8; ++left) {
    for (int right = 0; right < 8; ++right) {
      for (std::int32_t o : {Matrix2D::kPrepend, Matrix2D::kAppend}) {
        Matrix2D m = make(left, 0.25f);
        const Matrix2D other = make(right, 0.75f);
        // The expected product has to be built before Multiply, which overwrites m.
        Model model = Model::Of(m);
        model.Apply(Model::Of(other), o);
        m.Multiply(other, o);
        ExpectKindCoversTerms(m);
        const Model got = Model::Of(m);
        for (std::size_t i = 0; i < 6; ++i) {
          EXPECT_NEAR(got.e[i], model.e[i], 1e-5) << left << " x " << right << " order " << o;
        }
      }
    }
  }
}

struct Elements {
  float m11, m12, m21, m22, dx, dy;
  int kind;
};

// Compares without tolerance, and the kind bit for bit, where ExpectKindCoversTerms would accept
// extra bits.
void ExpectElements(const Matrix2D& m, const Elements& want) {
  EXPECT_EQ(m.M11(), want.m11);
  EXPECT_EQ(m.M12(), want.m12);
  EXPECT_EQ(m.M21(), want.m21);
  EXPECT_EQ(m.M22(), want.m22);
  EXPECT_EQ(m.Dx(), want.dx);
  EXPECT_EQ(m.Dy(), want.dy);
  EXPECT_EQ(m.Kind(), want.kind);
}

TEST(Matrix2D, OperationsOnTheIdentityGiveExactElementsAndKinds) {
  struct Case {
    const char* name;
    std::function<void(Matrix2D&)> apply;
    Elements want;
  };
  const std::vector<Case> cases = {
      {"rotate 90 append is exact", [](Matrix2D& m) { m.Rotate(90, Matrix2D::kAppend); }, {0, 1, -1, 0, 0, 0, 4}},
      {"rotate -90 prepend is exact", [](Matrix2D& m) { m.Rotate(-90, Matrix2D::kPrepend); }, {0, -1, 1, 0, 0, 0, 4}},
      {"rotate 360 changes nothing", [](Matrix2D& m) { m.Rotate(360, Matrix2D::kAppend); }, {1, 0, 0, 1, 0, 0, 0}},
      {"rotate 180 prepend flips the diagonal",
       [](Matrix2D& m) { m.Rotate(180, Matrix2D::kPrepend); },
       {-1, 0, 0, -1, 0, 0, 2}},
      {"translate 0,0 append marks translation",
       [](Matrix2D& m) { m.Translate(0, 0, Matrix2D::kAppend); },
       {1, 0, 0, 1, 0, 0, 1}},
      {"translate 0,0 prepend stays kind 0",
       [](Matrix2D& m) { m.Translate(0, 0, Matrix2D::kPrepend); },
       {1, 0, 0, 1, 0, 0, 0}},
      {"scale 2 prepend", [](Matrix2D& m) { m.ScalePrepend(2, 2); }, {2, 0, 0, 2, 0, 0, 2}},
      {"scale 2 then 0.5 prepend returns to kind 0",
       [](Matrix2D& m) {
         // 2 times 0.5 is exactly 1 in float, so the diagonal bit can be expected to clear again.
         m.ScalePrepend(2, 2);
         m.ScalePrepend(0.5f, 0.5f);
       },
       {1, 0, 0, 1, 0, 0, 0}},
      {"translate and back prepend clears the translation",
       [](Matrix2D& m) {
         m.TranslatePrepend(3, 4);
         m.TranslatePrepend(-3, -4);
       },
       {1, 0, 0, 1, 0, 0, 0}},
      {"rotate at a centre keeps the centre",
       [](Matrix2D& m) {
         // The offset (10, -10) is what holds the centre: (10, 0) turns to (0, 10), and adding the
         // offset gives (10, 0) back.
         m.RotateAt(90, PointF{10, 0});
       },
       {0, 1, -1, 0, 10, -10, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix2D m;
    c.apply(m);
    ExpectElements(m, c.want);
  }
  // An appended zero translation leaves kind 1, yet IsIdentity must still say yes, so the kind
  // alone cannot decide it.
  Matrix2D zero;
  zero.Translate(0, 0, Matrix2D::kAppend);
  EXPECT_TRUE(zero.IsIdentity());
}

TEST(Matrix2D, InvertGivesTheInverseAndRefusesASingularMatrix) {
  const Matrix2D m(2, 0, 0, 4, 10, 20);
  ASSERT_EQ(m.Kind(), 3);
  // The offsets are the negated old ones divided by the scale: -10 / 2 and -20 / 4 are both -5.
  ExpectElements(*m.Invert(), {0.5f, 0, 0, 0.25f, -5, -5, 3});

  // All six terms are in use and the determinant is 1 * 4 - 2 * 3 = -2. Appending the inverse must
  // bring a point back to where it started.
  const Matrix2D general(1, 2, 3, 4, 5, 6);
  Matrix2D product = general;
  product.Multiply(*general.Invert(), Matrix2D::kAppend);
  const PointF p = product.TransformPoint(PointF{7, -3});
  EXPECT_NEAR(p.x, 7, 1e-4);
  EXPECT_NEAR(p.y, -3, 1e-4);

  // The second row is twice the first, so the determinant 1 * 4 - 2 * 2 is exactly 0.
  const Matrix2D singular(1, 2, 2, 4, 1, 1);
  EXPECT_THROW(singular.Invert(), InvalidOperationException);
  EXPECT_EQ(singular.M11(), 1);  // the receiver keeps its state
  EXPECT_EQ(singular.Determinant(), 0);
}

TEST(Matrix2D, RectangleHelpers) {
  // Only two corners are mapped, so a 45-degree turn gives less than the true bounds.
  Matrix2D turn;
  turn.Rotate(45, Matrix2D::kAppend);
  // (0, 0) stays put and (10, 10) lands on (0, 14.14), hence no width. The two corners left out
  // would land at x = -7.07 and 7.07.
  const RectangleF bounds = turn.TransformRectBounds(RectangleF{0, 0, 10, 10});
  EXPECT_NEAR(bounds.width, 0, 1e-5);
  EXPECT_NEAR(bounds.height, 14.142136, 1e-4);

  // x scales by 20 / 10 = 2 and y by 10 / 20 = 0.5, so (5, 10) goes to (100 + 10, 100 + 5).
  const auto toRect = Matrix2D::FromRectToRect(RectangleF{0, 0, 10, 20}, RectangleF{100, 100, 20, 10});
  const PointF centre = toRect->TransformPoint(PointF{5, 10});
  EXPECT_FLOAT_EQ(centre.x, 110);
  EXPECT_FLOAT_EQ(centre.y, 105);
  const PointF corner = toRect->TransformPoint(PointF{10, 20});
  EXPECT_FLOAT_EQ(corner.x, 120);
  EXPECT_FLOAT_EQ(corner.y, 110);

  PointList three(std::vector<PointF>{{10, 10}, {30, 10}, {15, 50}});
  // The three points are the targets of the top left, top right and bottom left corners, in that
  // order; the fourth corner follows from them.
  const auto para = Matrix2D::FromRectToParallelogram(RectangleF{1, 2, 4, 8}, &three);
  const std::pair<PointF, PointF> corners[] = {{{1, 2}, {10, 10}}, {{5, 2}, {30, 10}}, {{1, 10}, {15, 50}}};
  for (const auto& [from, to] : corners) {
    const PointF got = para->TransformPoint(from);
    EXPECT_FLOAT_EQ(got.x, to.x);
    EXPECT_FLOAT_EQ(got.y, to.y);
  }
  PointList two(std::vector<PointF>{{0, 0}, {1, 1}});
  EXPECT_THROW(Matrix2D::FromRectToParallelogram(RectangleF{0, 0, 1, 1}, &two), ArgumentException);
  EXPECT_THROW(Matrix2D::FromRectToParallelogram(RectangleF{0, 0, 1, 1}, nullptr), ArgumentNullException);
}

TEST(Matrix2D, EqualityHashAndClone) {
  const Matrix2D a(1, 2, 3, 4, 5, 6);
  const Matrix2D b(1, 2, 3, 4, 5, 6);
  EXPECT_TRUE(Matrix2D::Equals(&a, &b));
  EXPECT_TRUE(Matrix2D::Equals(nullptr, nullptr));
  EXPECT_FALSE(Matrix2D::Equals(&a, nullptr));
  EXPECT_TRUE(a.Equals(static_cast<const Object*>(&b)));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_TRUE(Matrix2D::IsIdentityOrNull(nullptr));

  // +0 and -0 hash alike and compare equal.
  const Matrix2D plus(1, 0, 0, 1, 0, 0), minus(1, -0.0f, -0.0f, 1, -0.0f, 0);
  EXPECT_EQ(plus.GetHashCode(), minus.GetHashCode());
  EXPECT_TRUE(Matrix2D::Equals(&plus, &minus));
  // h(m11)*31^5 + ... + h(dy) folded to 32 bits: for the identity only 1.0f counts twice.
  const std::uint64_t one = 0x3F800000;
  const std::uint64_t g = one * 28629151 + one * 31;
  EXPECT_EQ(plus.GetHashCode(), static_cast<std::int32_t>(static_cast<std::uint32_t>(g ^ (g >> 32))));

  // If the clone shared state with a, the scale would turn a's M11 into 2.
  auto clone = a.Clone();
  clone->Scale(2, 2, Matrix2D::kAppend);
  EXPECT_EQ(a.M11(), 1);
  EXPECT_EQ(a.ToString(), u"[1, 2, 3, 4, 5, 6]");
}

TEST(Matrix2D, NaNElementsCountAsInUse) {
  // NaN equals neither 0 nor 1, so it must set the bit of its term; otherwise a shortcut would
  // skip it and hide it from the result.
  const float nan = std::nanf("");
  const Matrix2D m(nan, 0, 0, 1, 0, 0);
  EXPECT_EQ(m.Kind(), 2);
  // The off-diagonal NaN sets 4. The diagonal of ones then needs bit 2 as well, since kind 4 alone
  // would imply zeros there: 4 + 2 = 6.
  const Matrix2D skew(1, nan, 0, 1, 0, 0);
  EXPECT_EQ(skew.Kind(), 6);
}

}  // namespace
}  // namespace torvi::imaging
