/*
 * Does the arithmetic on tween values and converts them to and from scene data. Components beyond
 * a value's count are normally zero, so the operations can run over the whole array, while the
 * count decides how a value is written out.
 */
#include "engine/tween/TweenValue.h"

namespace engine {

TweenValue LerpUnclamped(const TweenValue& a, const TweenValue& b, float t) {
    TweenValue out = a;
    // t may lie outside 0..1, as overshooting curves and incremental loops need: from 0 to 10, t =
    // 1.1 gives 11.
    for (size_t i = 0; i < out.v.size(); ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    return out;
}

TweenValue operator+(const TweenValue& a, const TweenValue& b) {
    TweenValue out = a;
    for (size_t i = 0; i < out.v.size(); ++i) out.v[i] += b.v[i];
    return out;
}

// A colour read from a hex string is written back as a list of four numbers.
Value FieldCodec<TweenValue>::Write(const TweenValue& value) {
    if (value.count <= 0) return Value();
    if (value.count == 1) return Value::Float(value.v[0]);
    return WriteFloats(value.v.data(), static_cast<size_t>(value.count));
}

bool FieldCodec<TweenValue>::Read(TweenValue& out, const Value& v, ReadContext& ctx) {
    if (v.IsNull()) {
        out = {};
        return true;
    }
    if (v.IsList()) {
        // Read into a temporary, so a bad list leaves `out` unchanged.
        TweenValue read;
        if (!ReadFloats(read.v.data(), 2, 4, v, ctx)) return false;
        read.count = static_cast<int>(v.Items().size());
        out = read;
        return true;
    }
    if (v.IsScalarLike() && v.Text().starts_with('#')) {
        const std::optional<Color> color = FromHex(v.Text());
        if (!color) {
            ctx.Error(v, "\"" + v.Text() + "\" is not a colour #RRGGBB or #RRGGBBAA");
            return false;
        }
        out = TweenValue::Of(*color);
        return true;
    }
    double number = 0;
    if (!ReadFloat(number, v, ctx)) return false;
    out = TweenValue::Of(static_cast<float>(number));
    return true;
}

}  // namespace engine
