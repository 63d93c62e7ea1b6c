#pragma once

namespace engine {

/// A 2D vector: screen and UI positions, touch deltas, sizes.
struct Vector2 {
    float x = 0;
    float y = 0;

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Left() { return {-1, 0}; }
    static constexpr Vector2 Right() { return {1, 0}; }

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// The unit vector in this direction; the zero vector when the magnitude is below 1e-5.
    Vector2 Normalized() const;
    void Normalize();

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    /// Exact component comparison.
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
    return a += b;
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
    return a -= b;
}
constexpr Vector2 operator-(Vector2 v) {
    return {-v.x, -v.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
    return v *= s;
}
constexpr Vector2 operator*(float s, Vector2 v) {
    return v *= s;
}
constexpr Vector2 operator/(Vector2 v, float s) {
    return v /= s;
}

constexpr float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
constexpr Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

float Distance(Vector2 a, Vector2 b);
/// t clamped to [0, 1].
Vector2 Lerp(Vector2 a, Vector2 b, float t);
/// Steps from current toward target by at most maxDistanceDelta without passing it.
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
/// Unsigned angle in degrees, [0, 180]; 0 when either vector is (near) zero.
float Angle(Vector2 from, Vector2 to);
/// Angle from `from` to `to` in degrees, counter-clockwise positive (x right, y up).
float SignedAngle(Vector2 from, Vector2 to);
Vector2 Min(Vector2 a, Vector2 b);
Vector2 Max(Vector2 a, Vector2 b);
/// v shortened to at most maxLength (zero for a negative maxLength).
Vector2 ClampMagnitude(Vector2 v, float maxLength);

}  // namespace engine
