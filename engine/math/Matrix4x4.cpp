/*
 * Builds transform and projection matrices, inverts them and applies them to points and
 * directions. TRS is the base for Translate and Scale, and LookAt combines a rotation with a
 * translation. Products are formed column by column through the matrix-vector operator, which is
 * also what the three Multiply methods use. The public accessors check their indices, while the
 * builders and the inverse mostly go through the unchecked At helpers.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/math/detail/CheckIndex.h"

namespace engine {

namespace {

// Unchecked element access for this file, whose indices are all constants or loop bounds.
float At(const Matrix4x4& a, int row, int col) {
    // Columns are contiguous, so row 1 of column 2 is m[2 * 4 + 1] = m[9].
    return a.m[col * 4 + row];
}
float& At(Matrix4x4& a, int row, int col) {
    return a.m[col * 4 + row];
}

// The 2x2 determinants of the top two rows (s) and of the bottom two rows (c), from which the
// determinant and every cofactor follow (Laplace expansion along the row pairs).
struct RowPairMinors {
    // Suffixes 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, in both sets.
    // Determinant and Inverse depend on this numbering.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    explicit RowPairMinors(const Matrix4x4& a)
        : s0(At(a, 0, 0) * At(a, 1, 1) - At(a, 1, 0) * At(a, 0, 1)),
          s1(At(a, 0, 0) * At(a, 1, 2) - At(a, 1, 0) * At(a, 0, 2)),
          s2(At(a, 0, 0) * At(a, 1, 3) - At(a, 1, 0) * At(a, 0, 3)),
          s3(At(a, 0, 1) * At(a, 1, 2) - At(a, 1, 1) * At(a, 0, 2)),
          s4(At(a, 0, 1) * At(a, 1, 3) - At(a, 1, 1) * At(a, 0, 3)),
          s5(At(a, 0, 2) * At(a, 1, 3) - At(a, 1, 2) * At(a, 0, 3)),
          c0(At(a, 2, 0) * At(a, 3, 1) - At(a, 3, 0) * At(a, 2, 1)),
          c1(At(a, 2, 0) * At(a, 3, 2) - At(a, 3, 0) * At(a, 2, 2)),
          c2(At(a, 2, 0) * At(a, 3, 3) - At(a, 3, 0) * At(a, 2, 3)),
          c3(At(a, 2, 1) * At(a, 3, 2) - At(a, 3, 1) * At(a, 2, 2)),
          c4(At(a, 2, 1) * At(a, 3, 3) - At(a, 3, 1) * At(a, 2, 3)),
          c5(At(a, 2, 2) * At(a, 3, 3) - At(a, 3, 2) * At(a, 2, 3)) {}

    // Each top minor meets the bottom minor of the two remaining columns, for example s1 (columns
    // 0 and 2) with c4 (columns 1 and 3). The sign is the parity of that column split.
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

Matrix4x4 Zero() {
    Matrix4x4 z;
    // A default matrix is the identity, so its diagonal has to be cleared too.
    for (float& e : z.m) e = 0;
    return z;
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    // Multiplying whole columns puts the scale on the right of the rotation, so it acts along the
    // object's own axes before they turn. Scaling rows instead would stretch along the parent's
    // axes.
    for (int col = 0; col < 3; ++col) {
        const float s = scale[col];
        for (int row = 0; row < 3; ++row) At(r, row, col) *= s;
    }
    r.SetColumn(3, {position.x, position.y, position.z, 1});
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    return TRS(offset, Quaternion::Identity(), Vector3::One());
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // Expects a unit quaternion, as nothing here normalises it. For 90 degrees about Y, y and w
    // are about 0.7071, so yy and wy are 1: column 0 becomes (0, 0, -1) and column 2 becomes (1,
    // 0, 0), turning Forward to Right.
    const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r.SetColumn(0, {1 - (yy + zz), xy + wz, xz - wy, 0});
    r.SetColumn(1, {xy - wz, 1 - (xx + zz), yz + wx, 0});
    r.SetColumn(2, {xz + wy, yz - wx, 1 - (xx + yy), 0});
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    return TRS(Vector3::Zero(), Quaternion::Identity(), scale);
}

// Clip w is the view depth z; clip z = A z + B with A n + B = -n and A f + B = f.
Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // A 90 degree field of view gives a focal of 1, so a point with y equal to its depth lands on
    // the top edge, y / w = 1.
    const float focal = 1 / std::tan(fovYDegrees * kDeg2Rad / 2);
    const float depth = farPlane - nearPlane;
    Matrix4x4 p = Zero();
    At(p, 0, 0) = focal / aspect;
    At(p, 1, 1) = focal;
    // With near 1 and far 3 this is 2 and the next term is -3: depth 1 gives clip z -1 over w 1,
    // and depth 3 gives 3 over 3, which are the ends of the -1 to 1 range.
    At(p, 2, 2) = (farPlane + nearPlane) / depth;
    At(p, 2, 3) = -2 * farPlane * nearPlane / depth;
    // Copies view z into w for the later divide; starting from Zero keeps element (3, 3) at 0, so
    // nothing else is added.
    At(p, 3, 2) = 1;
    return p;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) {
    // Starting from the identity keeps w at 1, so depth does not shrink the image. Opposite bounds
    // must differ, since their differences are divisors. For left 0 and right 4, x is scaled by
    // 0.5 and shifted by -1, taking 0 to -1 and 4 to 1.
    Matrix4x4 o;
    At(o, 0, 0) = 2 / (right - left);
    At(o, 1, 1) = 2 / (top - bottom);
    At(o, 2, 2) = 2 / (farPlane - nearPlane);
    At(o, 0, 3) = -(right + left) / (right - left);
    At(o, 1, 3) = -(top + bottom) / (top - bottom);
    At(o, 2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return o;
}

// The inverse of a rigid pose, without a general inverse: undo the translation, then the rotation.
Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    // If target equals eye the direction is zero and LookRotation returns the identity, leaving a
    // view along world +Z.
    const Quaternion rotation = Quaternion::LookRotation(target - eye, up);
    // The engine:: qualifier is needed because the member Inverse hides the quaternion function
    // inside this class.
    return Rotate(engine::Inverse(rotation)) * Translate(-eye);
}

float Matrix4x4::operator()(int row, int col) const {
    // Shares the checked lookup with the other overload; the element is returned by value, so
    // nothing is written through the cast.
    return const_cast<Matrix4x4&>(*this)(row, col);
}

float& Matrix4x4::operator()(int row, int col) {
    // Row and column are checked separately because a bad row can still give an index inside m:
    // row 4 of column 0 would be row 0 of column 1.
    detail::CheckIndex("Matrix4x4 row", row, 4);
    detail::CheckIndex("Matrix4x4 column", col, 4);
    return m[col * 4 + row];
}

Vector4 Matrix4x4::GetColumn(int col) const {
    detail::CheckIndex("Matrix4x4 column", col, 4);
    const float* c = &m[col * 4];
    return {c[0], c[1], c[2], c[3]};
}

void Matrix4x4::SetColumn(int col, Vector4 v) {
    detail::CheckIndex("Matrix4x4 column", col, 4);
    float* c = &m[col * 4];
    c[0] = v.x;
    c[1] = v.y;
    c[2] = v.z;
    c[3] = v.w;
}

float Matrix4x4::Determinant() const {
    return RowPairMinors(*this).Determinant();
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& a = *this;
    const RowPairMinors k(a);
    const float det = k.Determinant();
    // The comparison is exact so that small scales still invert: a uniform scale of 0.001 has a
    // determinant of about 1e-9, yet its inverse is a scale of 1000.
    if (det == 0) return Zero();
    const float d = 1 / det;
    Matrix4x4 b;
    // Each element is the cofactor of the mirrored position divided by the determinant. Columns 0
    // and 1 of the result omit a top row of a, so they use the bottom minors c; columns 2 and 3
    // omit a bottom row and use s.
    At(b, 0, 0) = (At(a, 1, 1) * k.c5 - At(a, 1, 2) * k.c4 + At(a, 1, 3) * k.c3) * d;
    At(b, 0, 1) = (-At(a, 0, 1) * k.c5 + At(a, 0, 2) * k.c4 - At(a, 0, 3) * k.c3) * d;
    At(b, 0, 2) = (At(a, 3, 1) * k.s5 - At(a, 3, 2) * k.s4 + At(a, 3, 3) * k.s3) * d;
    At(b, 0, 3) = (-At(a, 2, 1) * k.s5 + At(a, 2, 2) * k.s4 - At(a, 2, 3) * k.s3) * d;
    At(b, 1, 0) = (-At(a, 1, 0) * k.c5 + At(a, 1, 2) * k.c2 - At(a, 1, 3) * k.c1) * d;
    At(b, 1, 1) = (At(a, 0, 0) * k.c5 - At(a, 0, 2) * k.c2 + At(a, 0, 3) * k.c1) * d;
    At(b, 1, 2) = (-At(a, 3, 0) * k.s5 + At(a, 3, 2) * k.s2 - At(a, 3, 3) * k.s1) * d;
    At(b, 1, 3) = (At(a, 2, 0) * k.s5 - At(a, 2, 2) * k.s2 + At(a, 2, 3) * k.s1) * d;
    At(b, 2, 0) = (At(a, 1, 0) * k.c4 - At(a, 1, 1) * k.c2 + At(a, 1, 3) * k.c0) * d;
    At(b, 2, 1) = (-At(a, 0, 0) * k.c4 + At(a, 0, 1) * k.c2 - At(a, 0, 3) * k.c0) * d;
    At(b, 2, 2) = (At(a, 3, 0) * k.s4 - At(a, 3, 1) * k.s2 + At(a, 3, 3) * k.s0) * d;
    At(b, 2, 3) = (-At(a, 2, 0) * k.s4 + At(a, 2, 1) * k.s2 - At(a, 2, 3) * k.s0) * d;
    At(b, 3, 0) = (-At(a, 1, 0) * k.c3 + At(a, 1, 1) * k.c1 - At(a, 1, 2) * k.c0) * d;
    At(b, 3, 1) = (At(a, 0, 0) * k.c3 - At(a, 0, 1) * k.c1 + At(a, 0, 2) * k.c0) * d;
    At(b, 3, 2) = (-At(a, 3, 0) * k.s3 + At(a, 3, 1) * k.s1 - At(a, 3, 2) * k.s0) * d;
    At(b, 3, 3) = (At(a, 2, 0) * k.s3 - At(a, 2, 1) * k.s1 + At(a, 2, 2) * k.s0) * d;
    return b;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 t;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) At(t, row, col) = At(*this, col, row);
    }
    return t;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 h = *this * Vector4{p.x, p.y, p.z, 1};
    // After Perspective, w is the view depth, so a point in the camera's own plane has w = 0 and
    // comes back undivided.
    return h.w != 0 ? Vector3{h.x / h.w, h.y / h.w, h.z / h.w} : Vector3{h.x, h.y, h.z};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    // Agrees with MultiplyPoint when the bottom row is (0, 0, 0, 1); with a projection the results
    // differ, as w is dropped here.
    const Vector4 h = *this * Vector4{p.x, p.y, p.z, 1};
    return {h.x, h.y, h.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // A w of 0 cancels column 3, the translation. Scale still applies, so a unit direction may not
    // stay unit length.
    const Vector4 h = *this * Vector4{v.x, v.y, v.z, 0};
    return {h.x, h.y, h.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 product;
    // Writes to a local matrix, so assigning the result back to an operand, as in m = m * n, does
    // not disturb the columns still to be read.
    for (int col = 0; col < 4; ++col) product.SetColumn(col, a * b.GetColumn(col));
    return product;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    // The result is the columns of m weighted by the components of v, so w decides how much of the
    // translation is added.
    return m.GetColumn(0) * v.x + m.GetColumn(1) * v.y + m.GetColumn(2) * v.z + m.GetColumn(3) * v.w;
}

}  // namespace engine
