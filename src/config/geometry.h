#pragma once
// Plane geometry in track space: pixels, y growing downwards, angles in degrees from +x
// growing clockwise on screen.
// Where two lines cross; intercept is 1 only when the segments themselves cross (ends included).
// A plain value: the wall and checkpoint tests ask for one per car and segment every step.
class TInterceptPoint {
public:
    float x = 0.0f;
    float y = 0.0f;
    float intercept_AB = 0.0f; // 0 at A, 1 at B
    float intercept_CD = 0.0f; // 0 at C, 1 at D
    int intercept = 0;
};

// A plain value like the crossing record; copies cost nothing to make.
class TMyVector {
public:
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    static TMyVector Create(double x, double y, double z);
    TMyVector &SetXYZ(double x, double y, double z);
    TMyVector &Set(const TMyVector &v);
    // The pointer forms do nothing for a null vector.
    TMyVector &Add(const TMyVector *v);
    TMyVector &Sub(const TMyVector *v);
    TMyVector &SubXYZ(double x, double y, double z);
    double GetDotPV(const TMyVector *v) const;
    TMyVector &CrossPV(const TMyVector *v);
    TMyVector &Mul(double d);
    // Dividing by 0, or normalising a zero vector, leaves the vector unchanged.
    TMyVector &Div(double d);
    TMyVector &Normalize();
    TMyVector &RotateAroundX(double degrees);
    TMyVector &RotateAroundY(double degrees);
    TMyVector &RotateAroundZ(double degrees);
    // The axis is taken as a unit vector as it stands.
    TMyVector &RotateAroundV(const TMyVector &axis, double degrees);
    TMyVector Copy2Vec() const;
    double GetX() const { return X; }
    double GetY() const { return Y; }
    double GetZ() const { return Z; }
    double GetLength() const;
    double GetLengthSqr() const;
    void SetX(double d) { X = d; }
    void SetY(double d) { Y = d; }
    void SetZ(double d) { Z = d; }
};

float GetDistance(float x1, float y1, float x2, float y2);
// GetDistance(x1, y1, x2, y2) < limit, always the same answer. Most pairs of cars in a step are
// far apart, and their squares tell it with room to spare for the rounding of the root, so
// only the near ones pay for it.
inline bool CloserThan(float x1, float y1, float x2, float y2, float limit) {
    const double dx = double(x1) - x2;
    const double dy = double(y1) - y2;
    const double square = dx * dx + dy * dy;
    if (square > double(limit) * limit * (1.0 + 1.0e-6))
        return false;
    return GetDistance(x1, y1, x2, y2) < limit;
}
// From point 1 towards point 2, 0 <= result < 360.
float GetDirection(float x1, float y1, float x2, float y2);
// Angle 2 minus angle 1 brought into -180..180 (positive: angle 2 lies clockwise of angle 1),
// or its absolute value when absolute is not 0.
float GetDiffBetweenTwoAngles(float angle1, float angle2, int absolute);
// The same measured from angle 1 as HeadingOf gives it, for several angles measured from one
// heading without working its sine and cosine out again.
TMyVector HeadingOf(float angle);
float GetDiffFromHeading(const TMyVector &heading1, float angle2, int absolute);
float perp_dot(const TMyVector &a, const TMyVector &b);
// Segments AB and CD. Parallel or collinear segments give intercept 0 and every field 0; lines
// that cross outside the segments keep the crossing point and ratios with intercept 0.
TInterceptPoint Lines_Intersect(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy);
// Quarter turns clockwise inside the square 0..size: one when angle > 0, two when > 90, three
// when > 180. Returns 0.
int DoXYRotation(float &x, float &y, float angle, int size);
