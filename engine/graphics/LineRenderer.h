// A line through points drawn as a flat ribbon with a width and a colour gradient along it (the guidance
// path on the ground, aiming lines): it faces the camera, or lies in its object's xy plane.
#pragma once

#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Ribbon.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;

enum class LineAlignment {
    View,       ///< the ribbon turns its face to the camera
    TransformZ  ///< the ribbon lies across its object's z axis, flat in the object's xy plane
};

class LineRenderer : public Renderer {
  public:
    static void Register(Registry& registry);

    std::vector<Vector3> positions;
    bool useWorldSpace = true;  ///< false: the positions are in the object's frame
    bool loop = false;          ///< joins the last point back to the first
    float startWidth = 0.1f;    ///< metres
    float endWidth = 0.1f;
    Gradient colorGradient;
    LineAlignment alignment = LineAlignment::View;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// New points are at the origin; a negative count counts as 0.
    void SetPositionCount(int count);
    /// Ignored outside 0 .. count - 1.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    void SetWidth(float width) { startWidth = endWidth = width; }

    /// The points in world space, the first repeated at the end for a loop.
    std::vector<Vector3> WorldPoints() const;
};

}  // namespace engine
