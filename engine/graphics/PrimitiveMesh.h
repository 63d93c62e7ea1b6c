// The built-in shapes a mesh renderer draws without a mesh asset: box, sphere, capsule, cylinder, plane,
// ramp and quad, each built to fill a box of a given size centred on the origin.
#pragma once

#include "engine/graphics/MeshData.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;

enum class PrimitiveShape {
    None,
    Box,
    Sphere,    ///< an ellipsoid when the size is uneven
    Capsule,   ///< upright (along y); its caps keep their roundness as it grows taller
    Cylinder,  ///< upright, with flat ends
    Plane,     ///< the floor of the box (size.x by size.z), facing up
    Ramp,      ///< a wedge rising along +z from the bottom front edge to the top back edge
    Quad       ///< size.x by size.y in the xy plane, facing -z
};

/// The shape filling `size` metres (x, y, z); empty for None or a size with a negative or NaN part.
MeshData BuildPrimitive(PrimitiveShape shape, Vector3 size);

void RegisterPrimitiveShape(Registry& registry);

}  // namespace engine
