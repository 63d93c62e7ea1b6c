#include "engine/math/Gradient.h"

#include "engine/math/Scalar.h"

namespace engine {

namespace {

// The value at t blended linearly between the latest key at or before t and the earliest key after it
// (found by a scan, so the keys may be in any order); the nearest key's value outside them.
template <typename Key, typename Value>
Value Blend(const std::vector<Key>& keys, float t, Value whenEmpty, Value (*value)(const Key&)) {
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& key : keys) {
        if (key.time <= t) {
            if (!before || key.time >= before->time) before = &key;
        } else if (!after || key.time < after->time) {
            after = &key;
        }
    }
    if (!before && !after) return whenEmpty;
    if (!after) return value(*before);
    if (!before) return value(*after);
    return Lerp(value(*before), value(*after), (t - before->time) / (after->time - before->time));
}

Color KeyColor(const GradientColorKey& key) {
    return key.color;
}
float KeyAlpha(const GradientAlphaKey& key) {
    return key.alpha;
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    Color c = Blend(colorKeys, t, Color::White(), KeyColor);
    c.a = Blend(alphaKeys, t, 1.0f, KeyAlpha);
    return c;
}

}  // namespace engine
