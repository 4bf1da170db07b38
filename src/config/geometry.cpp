/*
 * Does vector and plane geometry in double precision and narrows to float only where a free
 * function hands back its result. The vector's changing methods work in place and return the same
 * vector, so calls can be chained but overwrite the vector they start from; Copy2Vec gives a
 * separate one to work on. Angle differences go from HeadingOf through perp_dot and GetDotPV into
 * an arctangent, so no angle has to be wrapped by hand. Nothing is remembered between calls.
 */
#include "config/geometry.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Doubles beyond the float range become infinities rather than undefined conversions.
float Narrow(double d) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // NaN fails both comparisons and passes through the cast as NaN.
    if (d > kMax) {
        return std::numeric_limits<float>::infinity();
    }
    if (d < -kMax) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(d);
}

} // namespace

TMyVector TMyVector::Create(double x, double y, double z) {
    TMyVector v;
    v.SetXYZ(x, y, z);
    return v;
}

// The arguments arrive by value, so callers can build them from this vector's own X, Y and Z: all
// three are worked out before X is overwritten. Storing the fields one by one in the rotations
// would mix new and old coordinates.
TMyVector &TMyVector::SetXYZ(double x, double y, double z) {
    X = x;
    Y = y;
    Z = z;
    return *this;
}

TMyVector &TMyVector::Set(const TMyVector &v) {
    return SetXYZ(v.X, v.Y, v.Z);
}

TMyVector &TMyVector::Add(const TMyVector *v) {
    if (v) {
        SetXYZ(X + v->X, Y + v->Y, Z + v->Z);
    }
    return *this;
}

TMyVector &TMyVector::Sub(const TMyVector *v) {
    if (v) {
        SetXYZ(X - v->X, Y - v->Y, Z - v->Z);
    }
    return *this;
}

TMyVector &TMyVector::SubXYZ(double x, double y, double z) {
    return SetXYZ(X - x, Y - y, Z - z);
}

double TMyVector::GetDotPV(const TMyVector *v) const {
    return v ? X * v->X + Y * v->Y + Z * v->Z : 0.0;
}

// This vector is the left operand, and order decides the sign: (1,0,0) crossed with (0,1,0) gives
// (0,0,1), the other way round (0,0,-1).
TMyVector &TMyVector::CrossPV(const TMyVector *v) {
    if (v) {
        SetXYZ(Y * v->Z - Z * v->Y, Z * v->X - X * v->Z, X * v->Y - Y * v->X);
    }
    return *this;
}

TMyVector &TMyVector::Mul(double d) {
    return SetXYZ(X * d, Y * d, Z * d);
}

TMyVector &TMyVector::Div(double d) {
    return d == 0.0 ? *this : Mul(1.0 / d);
}

TMyVector &TMyVector::Normalize() {
    return Div(GetLength());
}

// A positive quarter turn takes +Y to +Z here, +Z to +X in RotateAroundY and +X to +Y in
// RotateAroundZ.
TMyVector &TMyVector::RotateAroundX(double degrees) {
    const double c = std::cos(degrees * kDegToRad);
    const double s = std::sin(degrees * kDegToRad);
    return SetXYZ(X, c * Y - s * Z, s * Y + c * Z);
}

TMyVector &TMyVector::RotateAroundY(double degrees) {
    const double c = std::cos(degrees * kDegToRad);
    const double s = std::sin(degrees * kDegToRad);
    return SetXYZ(c * X + s * Z, Y, -s * X + c * Z);
}

TMyVector &TMyVector::RotateAroundZ(double degrees) {
    const double c = std::cos(degrees * kDegToRad);
    const double s = std::sin(degrees * kDegToRad);
    return SetXYZ(c * X - s * Y, s * X + c * Y, Z);
}

// Applies the axis-angle rotation matrix. With axis (0,0,1) and 90 degrees, c is 0 and s and t are
// 1, so (1,0,0) becomes (0,1,0). An axis of another length also stretches the result: with (0,0,2)
// the same turn multiplies Z by 4.
TMyVector &TMyVector::RotateAroundV(const TMyVector &v, double degrees) {
    const double c = std::cos(degrees * kDegToRad);
    const double s = std::sin(degrees * kDegToRad);
    const double t = 1.0 - c;
    const double x = X * (c + t * v.X * v.X) + Y * (t * v.X * v.Y - s * v.Z) + Z * (t * v.X * v.Z + s * v.Y);
    const double y = X * (t * v.X * v.Y + s * v.Z) + Y * (c + t * v.Y * v.Y) + Z * (t * v.Y * v.Z - s * v.X);
    const double z = X * (t * v.X * v.Z - s * v.Y) + Y * (t * v.Y * v.Z + s * v.X) + Z * (c + t * v.Z * v.Z);
    return SetXYZ(x, y, z);
}

TMyVector TMyVector::Copy2Vec() const {
    return Create(X, Y, Z);
}

double TMyVector::GetLength() const {
    return std::sqrt(GetLengthSqr());
}

double TMyVector::GetLengthSqr() const {
    return X * X + Y * Y + Z * Z;
}

float GetDistance(float x1, float y1, float x2, float y2) {
    // Widening before the subtraction keeps the difference and its square from being rounded or
    // overflowing as floats.
    const double dx = double(x1) - x2;
    const double dy = double(y1) - y2;
    return Narrow(std::sqrt(dx * dx + dy * dy));
}

float GetDirection(float x1, float y1, float x2, float y2) {
    double d = std::atan2(double(y2) - y1, double(x2) - x1) * kRadToDeg;
    // The arctangent gives -180..180; a target straight up the screen comes out as -90 and becomes
    // 270.
    if (d < 0) {
        d += 360.0;
    }
    // A tiny negative angle comes back as 360 once rounded to float; keep the range half-open.
    const float result = Narrow(d);
    return result >= 360.0f ? 0.0f : result;
}

// The Z part of the cross product; Z of both inputs is ignored. Swapping a and b flips the sign,
// which is what gives GetDiffFromHeading its direction.
float perp_dot(const TMyVector &a, const TMyVector &b) {
    return Narrow(a.X * b.Y - a.Y * b.X);
}

float GetDiffBetweenTwoAngles(float angle1, float angle2, int absolute) {
    return GetDiffFromHeading(HeadingOf(angle1), angle2, absolute);
}

TMyVector HeadingOf(float angle) {
    TMyVector u;
    // The length of 10 has no effect on angle differences: it scales both arctangent arguments
    // alike.
    u.SetXYZ(10.0 * std::cos(angle * kDegToRad), 10.0 * std::sin(angle * kDegToRad), 0.0);
    return u;
}

// The cross product grows with the sine of the difference and the dot product with its cosine, so
// the arctangent takes the short way round. From 350 to 10 degrees they are about 34.2 and 94.0,
// which gives 20, not -340.
float GetDiffFromHeading(const TMyVector &u, float angle2, int absolute) {
    const TMyVector w = HeadingOf(angle2);
    const float p = perp_dot(u, w);
    const double q = u.GetDotPV(&w);
    const double r = std::atan2(double(p), q) * kRadToDeg;
    return Narrow(absolute != 0 ? std::fabs(r) : r);
}

// Solves for the ratios along both lines. A(0,0) B(10,0) and C(5,-5) D(5,5) give den 100 and both
// ratios 50 / 100 = 0.5, so the crossing is (5,0).
TInterceptPoint Lines_Intersect(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
    TInterceptPoint point;
    const double den = (double(bx) - ax) * (double(dy) - cy) - (double(by) - ay) * (double(dx) - cx);
    // A segment of no length also gives 0 here, and this return comes before any division by den.
    if (den == 0.0 || std::isnan(den)) {
        return point;
    }
    point.intercept = 1;
    point.intercept_AB = Narrow(((double(ay) - cy) * (double(dx) - cx) - (double(ax) - cx) * (double(dy) - cy)) / den);
    point.intercept_CD = Narrow(((double(ay) - cy) * (double(bx) - ax) - (double(ax) - cx) * (double(by) - ay)) / den);
    point.x = Narrow(ax + double(point.intercept_AB) * (double(bx) - ax));
    point.y = Narrow(ay + double(point.intercept_AB) * (double(by) - ay));
    // Written as "not inside" so that a NaN ratio counts as outside.
    const auto outside = [](float r) { return !(r >= 0.0f && r <= 1.0f); };
    if (outside(point.intercept_AB) || outside(point.intercept_CD)) {
        point.intercept = 0;
    }
    return point;
}

// The turns add up because each test includes the ones before it. With size 100, (10,20) becomes
// (80,10) at 90 degrees, (90,80) at 180 and (20,90) at 270; an angle of 0 or less leaves the point
// alone.
int DoXYRotation(float &x, float &y, float angle, int size) {
    const float side = static_cast<float>(size);
    const auto quarter = [&] {
        const float oldX = x;
        x = side - y;
        y = oldX;
    };
    if (angle > 0) {
        quarter();
    }
    if (angle > 90) {
        quarter();
    }
    if (angle > 180) {
        quarter();
    }
    return 0;
}
