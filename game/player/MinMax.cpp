/*
 * Draws a random value from a float range or clamps to it, and registers the range and its slider
 * bounds as plain records. Both operations read min and max afresh on each call.
 */
#include "game/player/MinMax.h"

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/math/Scalar.h"

float MinMax::RandomValue() const {
    return engine::Random::Shared().Range(min, max);
}

float MinMax::Clamp(float value) const {
    return engine::Clamp(value, min, max);
}

void MinMax::Register(engine::Registry& r) {
    r.Record<MinMax>("MinMax").Field("min", &MinMax::min).Field("max", &MinMax::max);
}

void MinMaxSliderAttribute::Register(engine::Registry& r) {
    r.Record<MinMaxSliderAttribute>("MinMaxSliderAttribute")
        .Field("Min", &MinMaxSliderAttribute::Min)
        .Field("Max", &MinMaxSliderAttribute::Max);
}
