/*
 * Builds an oversized triangle whose far corners lie outside the frame, where clipping cuts them
 * off.
 */
#include "engine/render/ScreenTriangle.h"

namespace engine {

MeshData ScreenTriangle() {
    MeshData mesh;
    mesh.AddVertex({-1, -1, 0}, {0, 0, 1}, {0, 0});
    mesh.AddVertex({3, -1, 0}, {0, 0, 1}, {2, 0});
    mesh.AddVertex({-1, 3, 0}, {0, 0, 1}, {0, 2});
    mesh.AddTriangle(0, 1, 2);
    return mesh;
}

}  // namespace engine
