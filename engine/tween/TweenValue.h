// A tween's start or end value as scene files write it: a number (alpha), a list of 2 to 4 numbers (an
// anchored position, a position, rotation or scale, a colour), or a colour as "#RRGGBB" / "#RRGGBBAA".
// Null means not given. Tweens do their arithmetic on the four components alike.
#pragma once

#include <array>

#include "engine/core/FieldCodec.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct TweenValue {
    std::array<float, 4> v{};
    int count = 0;  ///< components given; 0 when the value is not given

    bool IsSet() const { return count > 0; }
    static TweenValue Of(float x) { return {{x, 0, 0, 0}, 1}; }
    static TweenValue Of(Vector2 p) { return {{p.x, p.y, 0, 0}, 2}; }
    static TweenValue Of(Vector3 p) { return {{p.x, p.y, p.z, 0}, 3}; }
    static TweenValue Of(Color c) { return {{c.r, c.g, c.b, c.a}, 4}; }

    float AsFloat() const { return v[0]; }
    Vector2 AsVector2() const { return {v[0], v[1]}; }
    Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
    /// Three components are an opaque colour.
    Color AsColor() const { return {v[0], v[1], v[2], count == 3 ? 1.0f : v[3]}; }
};

/// a + (b - a) * t, component by component, keeping a's count.
TweenValue LerpUnclamped(const TweenValue& a, const TweenValue& b, float t);
TweenValue operator+(const TweenValue& a, const TweenValue& b);

template <>
struct FieldCodec<TweenValue> {
    static std::string TypeName() { return "TweenValue"; }
    static Value Write(const TweenValue& value);
    static bool Read(TweenValue& out, const Value& v, ReadContext& ctx);
};

}  // namespace engine
