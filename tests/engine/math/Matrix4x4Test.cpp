/*
 * Checks the 4x4 matrix against hand-worked points and against the quaternion code it has to agree
 * with. Elements are compared through NearMatrix and points or directions through Near, with a
 * tolerance that each check can widen. One table of poses feeds both the rotation and the inverse
 * tests, so a new row there extends both. The projection and view tests push known points through
 * a matrix and compare where they land, which fixes the depth range and the handedness.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/math/Scalar.h"
#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

// Stops at the first element outside the tolerance and names it as row,column. Storage is by
// columns, so index 12 gives row 12 % 4 = 0 and column 12 / 4 = 3.
testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(actual.m[i] - expected.m[i]) > tolerance) {
            return testing::AssertionFailure() << "element " << i % 4 << "," << i / 4 << " is " << actual.m[i]
                                               << ", expected " << expected.m[i];
        }
    }
    return testing::AssertionSuccess();
}

struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// The last pose has a determinant of about 0.01 * 0.02 * 0.03 = 6e-6. Inverse must still treat it
// as invertible, or the round trip would give zeros instead of the identity.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 12}, {30, -45, 170}, {2, 0.5f, 3}},
    {{100, -200, 50}, {-80, 10, 5}, {-1, 1, 1}},  // mirrored
    {{0.1f, 0.2f, 0.3f}, {89, 200, -30}, {0.01f, 0.02f, 0.03f}},
};

TEST(Matrix4x4Test, ElementsAreStoredColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({7, 8, 9});
    EXPECT_EQ(t.m[12], 7);
    EXPECT_EQ(t(0, 3), 7);
    EXPECT_EQ(t(2, 3), 9);
    EXPECT_EQ(t.GetColumn(3), (Vector4{7, 8, 9, 1}));

    Matrix4x4 m;
    // Row 1, column 2 lies at index 2 * 4 + 1 = 9. Swapping the two indices would write to index 6
    // instead.
    m(1, 2) = 5;
    EXPECT_EQ(m.m[2 * 4 + 1], 5);
    m.SetColumn(0, {1, 2, 3, 4});
    EXPECT_EQ(m(3, 0), 4);
    EXPECT_EQ(m.Transpose()(0, 3), 4);
    EXPECT_EQ(m.Transpose()(2, 1), 5);
}

TEST(Matrix4x4Test, OutOfRangeIndicesThrow) {
    Matrix4x4 m;
    const Matrix4x4& c = m;
    // Row and column have to be checked separately: row 4 of column 0 would fall on m[4], which is
    // a valid element of the next column.
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(c(0, -1), std::out_of_range);
    EXPECT_THROW(c.GetColumn(4), std::out_of_range);
    EXPECT_THROW(m.SetColumn(-1, {}), std::out_of_range);
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::AngleAxis(90, Vector3::Up()), {2, 1, 1});
    // (1, 0, 0) -> scaled (2, 0, 0) -> turned to (0, 0, -2) -> moved to (1, 2, 1).
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({1, 0, 0}), {1, 2, 1}));
    EXPECT_TRUE(Near(m.MultiplyPoint({1, 0, 0}), {1, 2, 1}));
    // A direction is scaled and turned but not moved, so the (1, 2, 3) offset is absent here.
    EXPECT_TRUE(Near(m.MultiplyVector({1, 0, 0}), {0, 0, -2}));
    EXPECT_TRUE(NearMatrix(m,
                           Matrix4x4::Translate({1, 2, 3}) *
                               Matrix4x4::Rotate(Quaternion::AngleAxis(90, Vector3::Up())) *
                               Matrix4x4::Scale({2, 1, 1}),
                           1e-6f));
}

TEST(Matrix4x4Test, RotateMatchesRotatingByTheQuaternion) {
    for (const Pose& pose : kPoses) {
        const Quaternion q = Quaternion::Euler(pose.euler);
        // The three axes test one column of the rotation each; the mixed vector tests their sum.
        for (Vector3 v : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}, Vector3{1, -2, 3}}) {
            EXPECT_TRUE(Near(Matrix4x4::Rotate(q).MultiplyVector(v), q * v, 1e-5f)) << Show(pose.euler);
        }
    }
}

TEST(Matrix4x4Test, InverseOfTrsRoundTrips) {
    for (const Pose& pose : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, Quaternion::Euler(pose.euler), pose.scale);
        const Matrix4x4 inverse = m.Inverse();
        // Both orders are checked, so the result has to be a left and a right inverse.
        EXPECT_TRUE(NearMatrix(inverse * m, Matrix4x4::Identity(), 1e-4f)) << Show(pose.euler);
        EXPECT_TRUE(NearMatrix(m * inverse, Matrix4x4::Identity(), 1e-4f)) << Show(pose.euler);
        const Vector3 p{3, -1, 2};
        EXPECT_TRUE(Near(inverse.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f)) << Show(pose.euler);
        // Rotation and translation leave the determinant alone, so it is the product of the
        // scales: -1 for the mirrored pose.
        EXPECT_NEAR(m.Determinant(), pose.scale.x * pose.scale.y * pose.scale.z, 1e-5f) << Show(pose.euler);
    }
}

TEST(Matrix4x4Test, InverseOfAGeneralMatrixAndOfASingularOne) {
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    EXPECT_TRUE(NearMatrix(projection.Inverse() * projection, Matrix4x4::Identity(), 1e-4f));

    Matrix4x4 dense;
    // Fills the matrix with whole numbers from -5 to 5, starting -2, 5, 1, -3, so no row or column
    // has the simple form of a TRS or projection matrix. The assertion below ends the test if they
    // happen to be singular, since there would be no inverse to check.
    for (int i = 0; i < 16; ++i) dense.m[i] = float((i * 7 + 3) % 11) - 5;
    ASSERT_NE(dense.Determinant(), 0);
    EXPECT_TRUE(NearMatrix(dense.Inverse() * dense, Matrix4x4::Identity(), 1e-4f));

    // A zero scale on y flattens space and cannot be undone. Inverse reports this by returning a
    // matrix of zeros, not by throwing.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0);
    for (float e : flat.Inverse().m) EXPECT_EQ(e, 0);
}

TEST(Matrix4x4Test, PerspectiveMapsTheNearAndFarPlanesToMinusOneAndOne) {
    const float nearPlane = 0.5f, farPlane = 200;
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, nearPlane, farPlane);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, nearPlane}).z, -1, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, farPlane}).z, 1, 1e-5f);
    // Depth is not linear after the divide by w: with planes at 0.5 and 200, a view depth of 10
    // already lands near 0.905. The value is therefore only bracketed, then reused as the expected
    // z of the corner points at the same depth.
    const float middle = p.MultiplyPoint({0, 0, 10}).z;
    EXPECT_GT(middle, -1);
    EXPECT_LT(middle, 1);
    // A 90 degree field of view reaches y = z; the aspect of 2 widens x to 2z.
    EXPECT_TRUE(Near(p.MultiplyPoint({20, 10, 10}), {1, 1, middle}, 1e-5f));
    EXPECT_TRUE(Near(p.MultiplyPoint({-20, -10, 10}), {-1, -1, middle}, 1e-5f));
    // Clip w is the view depth: positive in front of the camera, negative behind it.
    EXPECT_NEAR((p * Vector4{0, 0, 10, 1}).w, 10, 1e-6f);
    EXPECT_LT((p * Vector4{0, 0, -10, 1}).w, 0);
}

TEST(Matrix4x4Test, OrthoMapsTheBoxToTheUnitCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, 1}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, 11}), {1, 1, 1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 6}), {0, 0, 0}));
    // A pixel-like box: x is 2 * 200 / 800 - 1 = -0.5 and y is 2 * 450 / 600 - 1 = 0.5.
    EXPECT_TRUE(Near(Matrix4x4::Ortho(0, 800, 0, 600, -1, 1).MultiplyPoint({200, 450, 0}), {-0.5f, 0.5f, 0}));
}

TEST(Matrix4x4Test, LookAtPutsTheTargetStraightAheadOnPlusZ) {
    // Camera east of the origin looking west: the world's +Z is on its right.
    const Matrix4x4 view = Matrix4x4::LookAt({10, 0, 0}, {0, 0, 0}, Vector3::Up());
    EXPECT_TRUE(Near(view.MultiplyPoint({0, 0, 0}), {0, 0, 10}));
    EXPECT_TRUE(Near(view.MultiplyPoint({0, 0, 1}), {1, 0, 10}));
    EXPECT_TRUE(Near(view.MultiplyPoint({0, 2, 0}), {0, 2, 10}));

    const Vector3 eye{3, 4, -6};
    const Vector3 target{-1, 0.5f, 2};
    const Matrix4x4 camera =
        Matrix4x4::Perspective(60, 16.0f / 9, 0.3f, 1000) * Matrix4x4::LookAt(eye, target, Vector3::Up());
    // The view matrix acts first, then the projection. The target lies on the view axis about 9.6
    // units away, between the planes, so it must appear at the centre with a depth inside the
    // range.
    const Vector3 ndc = camera.MultiplyPoint(target);
    EXPECT_NEAR(ndc.x, 0, 1e-5f);
    EXPECT_NEAR(ndc.y, 0, 1e-5f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
    // The view matrix is the inverse of the camera's pose.
    EXPECT_TRUE(NearMatrix(
        Matrix4x4::LookAt(eye, target, Vector3::Up()),
        Matrix4x4::TRS(eye, Quaternion::LookRotation(target - eye), Vector3::One()).Inverse(), 1e-5f));
}

TEST(Matrix4x4Test, MultiplyPointDividesByWOnlyWhenItIsNotZero) {
    Matrix4x4 m;
    // The rest of the default matrix is the identity, so w becomes 2 and (2, 4, 6) is halved.
    // MultiplyPoint3x4 ignores the bottom row and leaves the point as it was.
    m(3, 3) = 2;
    EXPECT_EQ(m.MultiplyPoint({2, 4, 6}), (Vector3{1, 2, 3}));
    EXPECT_EQ(m.MultiplyPoint3x4({2, 4, 6}), (Vector3{2, 4, 6}));
    m(3, 3) = 0;
    EXPECT_EQ(m.MultiplyPoint({2, 4, 6}), (Vector3{2, 4, 6}));
}

}  // namespace
}  // namespace engine
