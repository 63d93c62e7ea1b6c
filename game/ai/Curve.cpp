/*
 * Registers the Curve component and its list of points for reflection.
 */
#include "game/ai/Curve.h"

#include "engine/core/Reflect.h"

void Curve::Register(engine::Registry& r) {
    r.Component<Curve>("Curve").Field("points", &Curve::points);
}
