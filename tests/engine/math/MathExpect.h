/*
 * Gives the math tests comparisons with a tolerance and readable failure messages. The PrintTo
 * overloads write a value as text, Show turns that into a string, and Near and SameRotation use
 * Show to explain a failure. The comparisons return an AssertionResult, so a test wraps them in
 * EXPECT_TRUE to have both values printed.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Tolerant comparisons and printers shared by the math tests.
namespace engine {

// googletest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// namespace of their types.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

template <typename T>
std::string Show(const T& value) {
    std::ostringstream os;
    PrintTo(value, &os);
    return os.str();
}

// The tolerance bounds the largest difference in a single component, not the distance between the
// two points.
inline testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    const float error =
        std::fmax(std::fabs(actual.x - expected.x),
                  std::fmax(std::fabs(actual.y - expected.y), std::fabs(actual.z - expected.z)));
    if (error <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

inline testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance = 1e-5f) {
    // Both sides are widened the same way, so only x and y can make a difference.
    return Near(Vector3(actual), Vector3(expected), tolerance);
}

// The same rotation: q and -q are equal here. Judged by where the three axes go, independently of the
// quaternion's own Angle.
inline testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                             float tolerance = 1e-5f) {
    // Where the three axes go pins a rotation down completely; the first one that lands elsewhere
    // is named in the message.
    for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
        if (!Near(actual * axis, expected * axis, tolerance)) {
            return testing::AssertionFailure()
                   << Show(actual) << " and " << Show(expected) << " move " << Show(axis) << " to "
                   << Show(actual * axis) << " and " << Show(expected * axis);
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace engine
