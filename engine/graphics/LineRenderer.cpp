/*
 * Keeps the points of a line, editable by index, and produces the world-space points of its path.
 * The setters change the stored points in whichever frame useWorldSpace names. WorldPoints works
 * on a copy, so transforming and closing the loop never alter what is stored.
 */
#include "engine/graphics/LineRenderer.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

void LineRenderer::Register(Registry& r) {
    r.Enum<LineAlignment>("LineAlignment")
        .Value("View", LineAlignment::View)
        .Value("TransformZ", LineAlignment::TransformZ);
    r.Enum<LineTextureMode>("LineTextureMode")
        .Value("Stretch", LineTextureMode::Stretch)
        .Value("Tile", LineTextureMode::Tile);
    r.Component<LineRenderer, Renderer>("LineRenderer")
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("colorGradient", &LineRenderer::colorGradient)
        .Field("alignment", &LineRenderer::alignment)
        .Field("textureMode", &LineRenderer::textureMode)
        .Op("SetPositionCount", &LineRenderer::SetPositionCount)
        .Op("SetWidth", &LineRenderer::SetWidth);
}

void LineRenderer::SetPositionCount(int count) {
    // The clamp comes before the cast, as -1 cast to size_t would ask for an enormous vector.
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // An index out of range gives the origin, which looks the same as a point really placed there.
    return index >= 0 && index < PositionCount() ? positions[static_cast<size_t>(index)] : Vector3::Zero();
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> points = positions;
    if (!useWorldSpace && transform())
        for (Vector3& p : points) p = transform()->TransformPoint(p);
    // Two points are not closed, as the line would only run back over itself. Closing after the
    // transform repeats a point already in world space: 3 points become 4.
    if (loop && points.size() > 2) points.push_back(points.front());
    return points;
}

}  // namespace engine
