// Flat strips along a row of points, the way lines and trails are drawn: a width and a colour from the
// first point (0) to the last (1) by length along the strip, and a facing direction per point that the
// strip's surface turns toward (the camera, or a fixed axis for strips lying in a plane).
#pragma once

#include <functional>
#include <vector>

#include "engine/graphics/MeshData.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class LineTextureMode {
    Stretch,  ///< the texture runs once from the first point to the last
    Tile      ///< the texture repeats every metre
};

struct RibbonStyle {
    float startWidth = 0.1f;  ///< metres
    float endWidth = 0.1f;
    const Gradient* colors = nullptr;  ///< white when unset
    LineTextureMode textureMode = LineTextureMode::Stretch;
};

/// Two vertices per point; empty for fewer than two points. Points closer together than a millimetre
/// are merged, so a strip never folds on itself at a doubled point.
MeshData BuildRibbon(const std::vector<Vector3>& points, const RibbonStyle& style,
                     const std::function<Vector3(Vector3 point)>& facing);

}  // namespace engine
