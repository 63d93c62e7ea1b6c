// Debug drawing of the characters' radii, cones and routes in the window (AIController.Debug): flat
// circles and lines, for the current frame only.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Lume::Gizmos {

void Line(engine::Vector3 from, engine::Vector3 to, engine::Color color);
/// A circle on the horizontal plane through `centre`.
void Circle(engine::Vector3 centre, float radius, engine::Color color);

}  // namespace Lume::Gizmos
