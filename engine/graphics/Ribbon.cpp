/*
 * Turns a row of points into a strip of triangles: it drops near-duplicates, measures the length
 * up to each point, then sets a vertex on either side of each and joins the pair to the one
 * before.
 */
#include "engine/graphics/Ribbon.h"

#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

constexpr float kMergeDistance = 1e-3f;

// Any unit vector at right angles to v, for a strip that runs straight along its facing direction.
Vector3 AnyPerpendicular(Vector3 v) {
    const Vector3 other = std::abs(v.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    return Cross(v, other).Normalized();
}

}  // namespace

MeshData BuildRibbon(const std::vector<Vector3>& input, const RibbonStyle& style,
                     const std::function<Vector3(Vector3)>& facing) {
    std::vector<Vector3> points;
    // Compared with the last point kept, so small steps add up: with points 0.4 mm apart, the next
    // one kept is the third after it, 1.2 mm on.
    for (Vector3 p : input)
        if (points.empty() || Distance(points.back(), p) >= kMergeDistance) points.push_back(p);
    MeshData data;
    if (points.size() < 2) return data;
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Distance(points[i - 1], points[i]);
    const float length = along.back();
    Vector3 side = Vector3::Right();
    for (size_t i = 0; i < points.size(); ++i) {
        // Taken across both neighbours, so a bend is shared between its two sides; an end point
        // uses its one neighbour.
        const Vector3 tangent =
            (points[i + 1 < points.size() ? i + 1 : i] - points[i > 0 ? i - 1 : 0]).Normalized();
        const Vector3 normal = facing(points[i]).Normalized();
        const Vector3 cross = Cross(tangent, normal);
        // Where the strip runs along its facing direction the cross product vanishes, and the
        // previous point's side is kept so the strip does not twist.
        if (cross.SqrMagnitude() > 1e-8f)
            side = cross.Normalized();
        else if (i == 0)
            side = AnyPerpendicular(tangent);
        const float t = length > 0 ? along[i] / length : 0;
        const float half = LerpUnclamped(style.startWidth, style.endWidth, t) / 2;
        const Color color = style.colors ? style.colors->Evaluate(t) : Color::White();
        const float u = style.textureMode == LineTextureMode::Stretch ? t : along[i];
        data.AddVertex(points[i] - side * half, normal, {u, 0}, color);
        data.AddVertex(points[i] + side * half, normal, {u, 1}, color);
        if (i == 0) continue;
        // First vertex of this pair: at i = 1, b = 2 and the triangles are (0, 1, 3) and (0, 3,
        // 2).
        const auto b = static_cast<uint32_t>(2 * i);
        data.AddTriangle(b - 2, b - 1, b + 1);
        data.AddTriangle(b - 2, b + 1, b);
    }
    data.ComputeBounds();
    return data;
}

}  // namespace engine
