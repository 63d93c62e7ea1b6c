// A pair of floats stored inside other components' scene data (the motor's run speed range): a range to
// clamp to or draw from. Nothing keeps min below max.
#pragma once

namespace engine {
class Registry;
}

struct MinMax {
    static void Register(engine::Registry& registry);

    MinMax() = default;
    MinMax(float min, float max) : min(min), max(max) {}

    float Min() const { return min; }
    void SetMin(float value) { min = value; }
    float Max() const { return max; }
    void SetMax(float value) { max = value; }

    /// Uniformly random between Min and Max, both ends included (from the world's random source).
    float RandomValue() const;
    /// value limited to [Min, Max].
    float Clamp(float value) const;

    float min = 0;
    float max = 0;
};

/// The bounds of the slider the editor shows for a MinMax field; no effect at run time.
struct MinMaxSliderAttribute {
    static void Register(engine::Registry& registry);

    MinMaxSliderAttribute() = default;
    MinMaxSliderAttribute(float min, float max) : Min(min), Max(max) {}

    float Min = 0;
    float Max = 0;
};
