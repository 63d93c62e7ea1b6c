/*
 * Builds the triangles of the built-in shapes around the origin. BuildPrimitive halves the size
 * and hands the half extents to a builder, which appends to one MeshData: flat sides go through
 * AddFace and AddTriangleFace, while round shapes list rings that Revolve joins into a skin. Front
 * faces wind clockwise, and the helpers offset their indices by the vertices already there, so
 * several can add to the same mesh. Bounds are computed once, at the end.
 */
#include "engine/graphics/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

constexpr int kSegments = 16;  // around the vertical axis
constexpr int kRings = 6;      // from a pole to the equator

// A flat four-cornered face: corners in clockwise order seen from the front.
void AddFace(MeshData& data, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    // The clockwise order makes this point outward: on the box's front face b - a runs along +y
    // and c - a toward +x and +y, and their cross product is -z. Each face has vertices of its
    // own, so the edges between faces stay hard.
    const Vector3 normal = Cross(b - a, c - a).Normalized();
    const uint32_t i = data.AddVertex(a, normal, {0, 0});
    data.AddVertex(b, normal, {0, 1});
    data.AddVertex(c, normal, {1, 1});
    data.AddVertex(d, normal, {1, 0});
    data.AddTriangle(i, i + 1, i + 2);
    data.AddTriangle(i, i + 2, i + 3);
}

void AddTriangleFace(MeshData& data, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 normal = Cross(b - a, c - a).Normalized();
    const uint32_t i = data.AddVertex(a, normal, {0, 0});
    data.AddVertex(b, normal, {0, 1});
    data.AddVertex(c, normal, {1, 0});
    data.AddTriangle(i, i + 1, i + 2);
}

void Box(MeshData& data, Vector3 h) {
    const float x = h.x, y = h.y, z = h.z;
    AddFace(data, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z});  // front (-z)
    AddFace(data, {x, -y, z}, {x, y, z}, {-x, y, z}, {-x, -y, z});      // back (+z)
    AddFace(data, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-x, -y, -z});  // left (-x)
    AddFace(data, {x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z});      // right (+x)
    AddFace(data, {-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z});      // top
    AddFace(data, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z});  // bottom
}

// Rings of a surface of revolution from the top down. Each ring is a horizontal ellipse with radii
// (radius.x, radius.z) times `spread` at height `height`; `normalY` tilts its normals, which are then
// scaled for the ellipse.
struct Ring {
    float height;
    float spread;
    float normalY;
    float v;
};

void Revolve(MeshData& data, const std::vector<Ring>& rings, Vector3 radius) {
    const uint32_t first = static_cast<uint32_t>(data.positions.size());
    for (const Ring& ring : rings) {
        // One more vertex than segments: the last sits on the first but has u = 1 instead of 0, so
        // the texture does not run backwards across the seam.
        for (int s = 0; s <= kSegments; ++s) {
            const float angle = 2 * kPi * static_cast<float>(s) / kSegments;
            const float cx = std::sin(angle), cz = std::cos(angle);
            const Vector3 p{cx * radius.x * ring.spread, ring.height, cz * radius.z * ring.spread};
            // The gradient of the ellipse's implicit form points straight out of it.
            const Vector3 n{cx * ring.spread / std::max(radius.x, 1e-6f), ring.normalY,
                            cz * ring.spread / std::max(radius.z, 1e-6f)};
            data.AddVertex(p, n.SqrMagnitude() > 0 ? n.Normalized() : Vector3{0, ring.normalY, 0},
                           {static_cast<float>(s) / kSegments, ring.v});
        }
    }
    const uint32_t stride = kSegments + 1;
    for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (uint32_t s = 0; s < kSegments; ++s) {
            // b lies straight below a. For first = 0, r = 1, s = 0 that is a = 17 and b = 34,
            // giving (17, 35, 18) and (17, 34, 35). Rings listed from the bottom up would turn
            // these faces inside out.
            const uint32_t a = first + r * stride + s, b = a + stride;
            data.AddTriangle(a, b + 1, a + 1);
            data.AddTriangle(a, b, b + 1);
        }
    }
}

// A flat disc at height y facing up (or down).
void Disc(MeshData& data, Vector3 radius, float y, bool up) {
    const Vector3 normal = up ? Vector3::Up() : Vector3::Down();
    const uint32_t centre = data.AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= kSegments; ++s) {
        const float angle = 2 * kPi * static_cast<float>(s) / kSegments;
        const float cx = std::sin(angle), cz = std::cos(angle);
        data.AddVertex({cx * radius.x, y, cz * radius.z}, normal, {0.5f + cx / 2, 0.5f + cz / 2});
    }
    for (uint32_t s = 0; s < kSegments; ++s) {
        const uint32_t a = centre + 1 + s;
        // Angles run from +z toward +x, clockwise seen from above, so the downward disc swaps its
        // last two corners.
        if (up)
            data.AddTriangle(centre, a, a + 1);
        else
            data.AddTriangle(centre, a + 1, a);
    }
}

// Ring heights of a quarter circle of vertical radius `cap` from a pole (latitude 90) to the equator.
void CapRings(std::vector<Ring>& rings, float centre, float cap, float vertical, bool top) {
    for (int i = 0; i <= kRings; ++i) {
        // Both halves come out top to bottom, as Revolve needs: the upper goes from 90 degrees to
        // 0 in steps of 15, the lower from 0 to 90 below the centre.
        const float lat = kPi / 2 * static_cast<float>(top ? kRings - i : i) / kRings;
        const float sign = top ? 1.0f : -1.0f;
        const float y = centre + sign * std::sin(lat) * cap;
        // The third value is the vertical part of the ellipsoid's gradient, matching the
        // horizontal parts Revolve adds; v runs from 0 at y = vertical / 2 to 1 at -vertical / 2.
        rings.push_back({y, std::cos(lat), sign * std::sin(lat) / std::max(cap, 1e-6f),
                         0.5f - y / std::max(vertical, 1e-6f)});
    }
}

void Sphere(MeshData& data, Vector3 h) {
    std::vector<Ring> rings;
    CapRings(rings, 0, h.y, 2 * h.y, true);
    rings.pop_back();  // the equator is shared
    CapRings(rings, 0, h.y, 2 * h.y, false);
    Revolve(data, rings, h);
}

void Capsule(MeshData& data, Vector3 h) {
    // Size (1, 2, 1) gives cap 0.5 and middle 0.5, so the caps span 1 to 0.5 and -0.5 to -1. Both
    // equators are kept, as the straight side is the band between them; it has no height when the
    // capsule is no taller than its narrower width.
    const float cap = std::min({h.x, h.z, h.y});
    const float middle = h.y - cap;
    std::vector<Ring> rings;
    CapRings(rings, middle, cap, 2 * h.y, true);
    CapRings(rings, -middle, cap, 2 * h.y, false);
    Revolve(data, rings, h);
}

void Cylinder(MeshData& data, Vector3 h) {
    // A normalY of 0 keeps the side's normals level; the discs bring their own rim vertices,
    // facing up and down, so the edge stays sharp.
    Revolve(data, {{h.y, 1, 0, 0}, {-h.y, 1, 0, 1}}, h);
    Disc(data, h, h.y, true);
    Disc(data, h, -h.y, false);
}

void Ramp(MeshData& data, Vector3 h) {
    const float x = h.x, y = h.y, z = h.z;
    // There is no front face: the slope and the bottom meet at the low edge.
    AddFace(data, {-x, -y, -z}, {-x, y, z}, {x, y, z}, {x, -y, -z});    // slope
    AddFace(data, {x, -y, z}, {x, y, z}, {-x, y, z}, {-x, -y, z});      // back (+z)
    AddFace(data, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z});  // bottom
    AddTriangleFace(data, {-x, -y, z}, {-x, y, z}, {-x, -y, -z});       // left (-x)
    AddTriangleFace(data, {x, -y, -z}, {x, y, z}, {x, -y, z});          // right (+x)
}

}  // namespace

MeshData BuildPrimitive(PrimitiveShape shape, Vector3 size) {
    MeshData data;
    // Written as a negated test because these comparisons are false for NaN; a zero part passes
    // and gives a flattened shape.
    if (!(size.x >= 0 && size.y >= 0 && size.z >= 0)) return data;
    const Vector3 h = size / 2;
    switch (shape) {
        case PrimitiveShape::None:
            break;
        case PrimitiveShape::Box:
            Box(data, h);
            break;
        case PrimitiveShape::Sphere:
            Sphere(data, h);
            break;
        case PrimitiveShape::Capsule:
            Capsule(data, h);
            break;
        case PrimitiveShape::Cylinder:
            Cylinder(data, h);
            break;
        case PrimitiveShape::Plane:
            AddFace(data, {-h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}, {h.x, 0, -h.z});
            break;
        case PrimitiveShape::Ramp:
            Ramp(data, h);
            break;
        case PrimitiveShape::Quad:
            AddFace(data, {-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0});
            break;
    }
    data.ComputeBounds();
    return data;
}

void RegisterPrimitiveShape(Registry& r) {
    r.Enum<PrimitiveShape>("PrimitiveShape")
        .Value("None", PrimitiveShape::None)
        .Value("Box", PrimitiveShape::Box)
        .Value("Sphere", PrimitiveShape::Sphere)
        .Value("Capsule", PrimitiveShape::Capsule)
        .Value("Cylinder", PrimitiveShape::Cylinder)
        .Value("Plane", PrimitiveShape::Plane)
        .Value("Ramp", PrimitiveShape::Ramp)
        .Value("Quad", PrimitiveShape::Quad);
}

}  // namespace engine
