/*
 * Gathers the scene's static colliders and links as input for a navigation mesh build, and hashes
 * that input. CollectNavGeometry passes each solid collider to AddCollider, which picks the box,
 * round or mesh builder by shape. The builders append to shared lists: world-space vertices, three
 * indices per triangle and one walkable flag per triangle. Each builder notes the vertex count
 * before it starts and offsets its indices by it, so earlier shapes stay valid. NavContentHash
 * then covers settings, triangles and links.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Mesh.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// Bumped whenever the build changes what the same input gives, so old cache files miss.
constexpr uint32_t kBuildFormat = 1;
// With 12 segments and 6 rings a round shape has 5 circles of 12 vertices and two poles, 62
// vertices in all, and 120 triangles.
constexpr int kRoundSegments = 12;  // around a sphere or capsule
constexpr int kRoundRings = 6;      // from pole to pole

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Triangles of a convex shape are turned to face away from its centre, whatever order they came in.
void AddConvexTriangle(NavGeometry& g, int a, int b, int c, Vector3 centre, uint8_t walkable) {
    const Vector3 pa = g.vertices[a], pb = g.vertices[b], pc = g.vertices[c];
    // The dot product is negative when the normal points back toward the centre; swapping two
    // corners reverses the winding. This needs a centre inside the shape.
    if (Dot(Cross(pb - pa, pc - pa), (pa + pb + pc) * (1.0f / 3) - centre) < 0) std::swap(b, c);
    g.triangles.insert(g.triangles.end(), {a, b, c});
    g.walkable.push_back(walkable);
}

void AddBox(NavGeometry& g, const Transform& t, Vector3 center, Vector3 size, uint8_t walkable) {
    const int base = static_cast<int>(g.vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the side on x, y and z, so corner 5 lies at +x, -y, +z.
        const Vector3 corner{(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                             (i & 4 ? 0.5f : -0.5f) * size.z};
        g.vertices.push_back(t.TransformPoint(center + corner));
    }
    // Each face as two triangles over the corner bits that stay fixed on it.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // The faces list their corners in order round the edge, so cutting from f[0] to f[2] covers
    // each one without overlap. {0, 2, 6, 4} is the -x face, where bit 0 is clear.
    const Vector3 mid = t.TransformPoint(center);
    for (const auto& f : kFaces) {
        AddConvexTriangle(g, base + f[0], base + f[1], base + f[2], mid, walkable);
        AddConvexTriangle(g, base + f[0], base + f[2], base + f[3], mid, walkable);
    }
}

// A sphere (halfLength 0) or a capsule: rings of a sphere of `radius` around `axis`, the upper half
// raised and the lower half lowered by halfLength.
void AddRound(NavGeometry& g, Vector3 mid, Quaternion rotation, Vector3 axis, float radius, float halfLength,
              uint8_t walkable) {
    // The shape is built upright along y; this turns y onto the local axis first and then applies
    // the object's rotation.
    const Quaternion toAxis = rotation * Quaternion::FromToRotation(Vector3::Up(), axis);
    const int base = static_cast<int>(g.vertices.size());
    g.vertices.push_back(mid + toAxis * Vector3{0, radius + halfLength, 0});
    for (int ring = 1; ring < kRoundRings; ++ring) {
        const float polar = 3.14159265f * ring / kRoundRings;
        // The middle ring, 3 of 6, counts as lower because 3 * 2 < 6 is false, so a capsule's long
        // sides run from ring 2 to ring 3.
        const float y = std::cos(polar) * radius + (ring * 2 < kRoundRings ? halfLength : -halfLength);
        for (int s = 0; s < kRoundSegments; ++s) {
            const float azimuth = 6.2831853f * s / kRoundSegments;
            const Vector3 local{std::sin(polar) * std::cos(azimuth) * radius, y,
                                std::sin(polar) * std::sin(azimuth) * radius};
            g.vertices.push_back(mid + toAxis * local);
        }
    }
    const int bottom = static_cast<int>(g.vertices.size());
    g.vertices.push_back(mid + toAxis * Vector3{0, -radius - halfLength, 0});
    // The 1 skips the top pole, and the modulo closes the circle: segment 12 is segment 0 again.
    const auto at = [&](int ring, int s) { return base + 1 + (ring - 1) * kRoundSegments + s % kRoundSegments; };
    for (int s = 0; s < kRoundSegments; ++s) {
        AddConvexTriangle(g, base, at(1, s), at(1, s + 1), mid, walkable);
        AddConvexTriangle(g, bottom, at(kRoundRings - 1, s), at(kRoundRings - 1, s + 1), mid, walkable);
        for (int ring = 1; ring + 1 < kRoundRings; ++ring) {
            AddConvexTriangle(g, at(ring, s), at(ring + 1, s), at(ring + 1, s + 1), mid, walkable);
            AddConvexTriangle(g, at(ring, s), at(ring + 1, s + 1), at(ring, s + 1), mid, walkable);
        }
    }
}

// Mesh triangles collide from both faces, so each is turned to face up for the walkable test.
void AddMesh(NavGeometry& g, const Transform& t, Vector3 center, const Mesh& mesh, uint8_t walkable) {
    const int base = static_cast<int>(g.vertices.size());
    for (Vector3 v : mesh.vertices) g.vertices.push_back(t.TransformPoint(center + v));
    // An incomplete last triple is dropped: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        int a = base + mesh.triangles[i], b = base + mesh.triangles[i + 1], c = base + mesh.triangles[i + 2];
        if (Cross(g.vertices[b] - g.vertices[a], g.vertices[c] - g.vertices[a]).y < 0) std::swap(b, c);
        g.triangles.insert(g.triangles.end(), {a, b, c});
        g.walkable.push_back(walkable);
    }
}

// Anything under a RigidBody is left out, since the geometry is a snapshot and such a body can
// move away from it.
bool IsStaticSolid(const Collider& c) {
    return c.Enabled() && !c.isTrigger && c.gameObject()->ActiveInHierarchy() &&
           !c.gameObject()->GetComponentInParent<RigidBody>();
}

template <class T>
void Mix(uint64_t& h, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    // One FNV-1a step per byte: xor first, then multiply. Padding bytes would enter the hash too,
    // so pass only types without padding.
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
}

}  // namespace

// Sizes follow the lossy scale the way the physics shapes do: boxes and meshes per axis, spheres by the
// largest axis, capsules along their axis for the length and by the larger other axis for the radius.
bool NavGeometry::AddCollider(const Collider& collider, bool walkableLayer) {
    const ColliderShape shape = collider.Shape();
    const Transform& t = *collider.transform();
    const uint8_t walkableFlag = walkableLayer ? 1 : 0;
    const Vector3 scale = t.LossyScale();
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            // A box flat on one axis would have faces through its own centre, leaving the outward
            // test nothing to decide by.
            if (shape.size.x == 0 || shape.size.y == 0 || shape.size.z == 0) return false;
            AddBox(*this, t, shape.center, shape.size, walkableFlag);
            return true;
        case ColliderShape::Kind::Sphere: {
            // The vertices get no scale from the transform later, so it goes into the radius here:
            // radius 0.5 at scale (1, -3, 2) becomes 1.5.
            const float radius = shape.radius * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
            // Written as a negation so that a NaN radius is refused as well as zero.
            if (!(radius > 0)) return false;
            AddRound(*this, t.TransformPoint(shape.center), t.Rotation(), Vector3::Up(), radius, 0, walkableFlag);
            return true;
        }
        case ColliderShape::Kind::Capsule: {
            const int d = std::clamp(shape.direction, 0, 2);
            const float along = std::fabs(d == 0 ? scale.x : d == 1 ? scale.y : scale.z);
            const float across = d == 0 ? MaxAbs(scale.y, scale.z) : d == 1 ? MaxAbs(scale.x, scale.z)
                                                                            : MaxAbs(scale.x, scale.y);
            const float radius = shape.radius * across;
            if (!(radius > 0)) return false;
            // The height includes both caps. At scale 1, height 2 and radius 0.5 leave a
            // halfLength of 0.5; height 0.8 would give -0.1, so it becomes 0 and the capsule a
            // sphere.
            const float halfLength = std::max(0.0f, shape.height * along * 0.5f - radius);
            const Vector3 axis = d == 0 ? Vector3::Right() : d == 1 ? Vector3::Up() : Vector3::Forward();
            AddRound(*this, t.TransformPoint(shape.center), t.Rotation(), axis, radius, halfLength, walkableFlag);
            return true;
        }
        case ColliderShape::Kind::Mesh:
            if (!shape.mesh || shape.mesh->triangles.empty()) return false;
            AddMesh(*this, t, shape.center, *shape.mesh, walkableFlag);
            return true;
    }
    return false;
}

NavGeometry CollectNavGeometry(const NavMeshSettings& settings) {
    NavGeometry g;
    for (GameObject* object : GameObject::AllObjects(false)) {
        // A layer outside walkableLayers does not exclude a collider; its triangles are still
        // added, with the flag cleared.
        const bool walkable = settings.walkableLayers.Contains(object->Layer());
        for (const Collider* c : object->GetComponents<Collider>())
            if (IsStaticSolid(*c)) g.AddCollider(*c, walkable);
        for (const NavLink* link : object->GetComponents<NavLink>())
            if (link->Enabled()) g.links.push_back(link->Definition());
    }
    return g;
}

uint64_t NavContentHash(const NavGeometry& g, const NavMeshSettings& s) {
    uint64_t h = 14695981039346656037ull;
    Mix(h, kBuildFormat);
    for (float f : {s.agentRadius, s.agentHeight, s.stepHeight, s.maxSlope, s.cellSize, s.cellHeight}) Mix(h, f);
    Mix(h, s.tileSize);
    Mix(h, s.walkableLayers.value);
    // Each count goes in ahead of its list, so that values cannot shift from one list to the next
    // and hash alike. Order matters too: the same shapes collected in another order give another
    // hash.
    Mix(h, g.vertices.size());
    for (Vector3 v : g.vertices) Mix(h, v);
    Mix(h, g.triangles.size());
    for (int i : g.triangles) Mix(h, i);
    // The flags need no count of their own, as there is one for every three indices.
    for (uint8_t w : g.walkable) Mix(h, w);
    Mix(h, g.links.size());
    for (const NavLinkDef& l : g.links) {
        // Mixed member by member, which keeps any padding in the struct out of the hash.
        Mix(h, l.start);
        Mix(h, l.end);
        Mix(h, l.radius);
        Mix(h, l.bidirectional);
    }
    return h;
}

}  // namespace engine
