// Turns shape definitions into physics-library shapes, refusing bad data with a readable reason.
#pragma once

#include "engine/physics/ShapeDef.h"
#include "engine/physics/detail/BuiltShape.h"

namespace engine::physics::detail {

/// Fills out on success; the result carries the error or the count of dropped mesh triangles
/// (its shape index is left to the caller).
ShapeResult BuildShape(const ShapeDef& def, BuiltShape& out);

}  // namespace engine::physics::detail
