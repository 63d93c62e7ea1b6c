// One triangle that covers the whole frame in clip coordinates, with texture coordinates running 0..1
// across the frame: what full-screen passes draw.
#pragma once

#include "engine/graphics/MeshData.h"

namespace engine {

MeshData ScreenTriangle();

}  // namespace engine
