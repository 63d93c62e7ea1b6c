/*
 * A plain value type of four floats with component-wise arithmetic. The compound assignments do
 * the work, and the binary operators apply them to their by-value first parameter, so the caller's
 * operands stay unchanged. w is treated like the other components throughout, Dot included:
 * nothing here divides by it.
 */
#pragma once

namespace engine {

/// Four floats: homogeneous points, matrix columns and shader vector properties.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // Divides each component instead of multiplying by 1 / s, which could round differently. With
    // IEEE floats a zero s gives infinities, or NaN for a zero component.
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    /// Exact component comparison.
    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return a += b;
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return a -= b;
}
constexpr Vector4 operator-(Vector4 v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(Vector4 v, float s) {
    return v *= s;
}
constexpr Vector4 operator*(float s, Vector4 v) {
    return v *= s;
}
constexpr Vector4 operator/(Vector4 v, float s) {
    return v /= s;
}
constexpr float Dot(Vector4 a, Vector4 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

}  // namespace engine
