/*
 * Decides whether a byte block can be handed to Detour as a navmesh tile. CheckTile copies the
 * header out, has its counts bounded, derives the array offsets from them and insists that the
 * block ends exactly where the last array does; only then are the arrays read in place. The detail
 * checks in turn rest on polygons that have already passed. The first failure leaves its reason in
 * the caller's error string and ends the check.
 */
#include "engine/nav/detail/TileCheck.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::nav::detail {
namespace {

// Caps a count at 1,048,576, so adding two of them stays far inside an int and the array sizes
// computed later cannot overflow a 64-bit size_t.
constexpr int kMaxCount = 1 << 20;
// Detail triangle flags use two bits per edge, so shifting the boundary bit by 0, 2 and 4 covers
// the three edges.
constexpr unsigned char kAnyOutlineEdge =
    DT_DETAIL_EDGE_BOUNDARY | (DT_DETAIL_EDGE_BOUNDARY << 2) | (DT_DETAIL_EDGE_BOUNDARY << 4);

size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

// Finite and within a world of a few kilometres, so that Detour's squared distances stay finite too.
bool InRange(const float* values, size_t count) {
    // The comparison is negated because NaN compares false with everything; testing for
    // greater-than would let it through.
    for (size_t i = 0; i < count; ++i)
        if (!(std::fabs(values[i]) <= kMaxCoordinate)) return false;
    return true;
}

template <class T>
const T* At(const unsigned char* data, size_t offset) {
    return reinterpret_cast<const T*>(data + offset);
}

bool Fail(std::string& error, const char* what) {
    error = what;
    return false;
}

bool CheckHeader(const dtMeshHeader& h, const TileGrid& grid, std::string& error) {
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return Fail(error, "not a tile of this version");
    if (h.x < 0 || h.x >= grid.tilesX || h.y < 0 || h.y >= grid.tilesZ || h.layer != 0)
        return Fail(error, "tile off the grid");
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                      h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase})
        if (count < 0 || count > kMaxCount) return Fail(error, "count out of range");
    if (h.polyCount > grid.maxPolys) return Fail(error, "more polygons than a tile holds");
    // Ground polygons come first and off-mesh connections fill the rest: with a base of 10 and 2
    // connections, polyCount must be 12.
    if (h.offMeshBase + h.offMeshConCount != h.polyCount) return Fail(error, "links do not follow the polygons");
    if (h.detailMeshCount != h.offMeshBase) return Fail(error, "detail meshes do not match the polygons");
    const float numbers[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0], h.bmin[1], h.bmin[2],
                             h.bmax[0],        h.bmax[1],        h.bmax[2],       h.bvQuantFactor};
    if (!InRange(numbers, std::size(numbers))) return Fail(error, "number out of range");
    // Detour quantises points inside the bounds to 16 bits.
    for (int k = 0; k < 3; ++k)
        if (!(h.bmin[k] <= h.bmax[k]) || !(h.bvQuantFactor >= 0) ||
            !(h.bvQuantFactor * (h.bmax[k] - h.bmin[k]) <= 65535.0f))
            return Fail(error, "bounds out of range");
    return true;
}

bool CheckPolys(const dtMeshHeader& h, const dtPoly* polys, std::string& error) {
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = polys[i];
        const bool ground = i < h.offMeshBase;
        if (p.getType() != (ground ? DT_POLYTYPE_GROUND : DT_POLYTYPE_OFFMESH_CONNECTION))
            return Fail(error, "polygon of the wrong kind");
        if (ground ? (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) : p.vertCount != 2)
            return Fail(error, "polygon vertex count out of range");
        for (int k = 0; k < p.vertCount; ++k) {
            if (p.verts[k] >= h.vertCount) return Fail(error, "polygon vertex out of range");
            const unsigned short n = p.neis[k];
            // An external edge may set only the three low bits besides the flag, a side from 0 to
            // 7. Otherwise the value is a neighbour index plus one, with 0 for none: with 10
            // ground polygons, 10 names polygon 9 and passes, 11 is refused.
            const bool bad = (n & DT_EXT_LINK) ? (n & 0x7ff8) != 0 : n > h.offMeshBase;
            if (ground && bad) return Fail(error, "polygon neighbour out of range");
        }
    }
    return true;
}

bool CheckDetail(const dtMeshHeader& h, const dtPoly* polys, const dtPolyDetail* meshes,
                 const unsigned char* tris, std::string& error) {
    for (int i = 0; i < h.detailMeshCount; ++i) {
        const dtPolyDetail& d = meshes[i];
        // The bases are 32-bit and could wrap when a count is added, so the sums are made in 64
        // bits.
        if (uint64_t{d.vertBase} + d.vertCount > static_cast<uint64_t>(h.detailVertCount) ||
            uint64_t{d.triBase} + d.triCount > static_cast<uint64_t>(h.detailTriCount))
            return Fail(error, "detail mesh out of range");
        // Detour's nearest-point search takes an edge of the outline for granted.
        const int corners = polys[i].vertCount + d.vertCount;
        bool outline = false;
        for (unsigned t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = &tris[(d.triBase + t) * 4];
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= corners) return Fail(error, "detail triangle out of range");
            outline |= (tri[3] & kAnyOutlineEdge) != 0;
        }
        // A mesh with no triangles also ends here, since the flag was never set.
        if (!outline) return Fail(error, "detail mesh without an outline edge");
    }
    return true;
}

// A leaf names a polygon; an inner node skips forward past its subtree, never beyond the tree.
bool CheckTree(const dtMeshHeader& h, const dtBVNode* nodes, std::string& error) {
    for (int n = 0; n < h.bvNodeCount; ++n) {
        const int i = nodes[n].i;
        // An inner node stores its skip as a negative number: node 3 holding -4 leads to 7, which
        // passes in a tree of 7 nodes because it is the end of the walk. Widening keeps the
        // subtraction from overflowing for the lowest int.
        if (i >= 0 ? i >= h.polyCount : static_cast<int64_t>(n) - i > h.bvNodeCount)
            return Fail(error, "tree node out of range");
    }
    return true;
}

bool CheckLinks(const dtMeshHeader& h, const dtOffMeshConnection* cons, std::string& error) {
    for (int i = 0; i < h.offMeshConCount; ++i) {
        const dtOffMeshConnection& c = cons[i];
        if (c.poly < h.offMeshBase || c.poly >= h.polyCount) return Fail(error, "link polygon out of range");
        if (!InRange(c.pos, 6) || !InRange(&c.rad, 1) || c.rad < 0) return Fail(error, "link number out of range");
    }
    return true;
}

}  // namespace

bool CheckTile(const unsigned char* data, size_t size, const TileGrid& grid, std::string& error) {
    if (size < sizeof(dtMeshHeader)) return Fail(error, "tile shorter than its header");
    dtMeshHeader h;
    // Copied rather than cast, because the alignment of data is not tested until later.
    std::memcpy(&h, data, sizeof h);
    if (!CheckHeader(h, grid, error)) return false;

    // The layout Detour reads, each part padded to four bytes.
    const size_t header = Align4(sizeof(dtMeshHeader));
    const size_t verts = header;
    // These products turn int counts into size_t, so they make sense only after CheckHeader has
    // refused negative ones.
    const size_t polys = verts + Align4(sizeof(float) * 3 * h.vertCount);
    const size_t links = polys + Align4(sizeof(dtPoly) * h.polyCount);
    const size_t detailMeshes = links + Align4(sizeof(dtLink) * h.maxLinkCount);
    const size_t detailVerts = detailMeshes + Align4(sizeof(dtPolyDetail) * h.detailMeshCount);
    const size_t detailTris = detailVerts + Align4(sizeof(float) * 3 * h.detailVertCount);
    const size_t tree = detailTris + Align4(4 * static_cast<size_t>(h.detailTriCount));
    const size_t cons = tree + Align4(sizeof(dtBVNode) * h.bvNodeCount);
    const size_t end = cons + Align4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
    // An exact match refuses both a truncated block and trailing bytes, and puts the arrays
    // computed above inside it.
    if (end != size) return Fail(error, "tile size does not match its counts");
    if (reinterpret_cast<uintptr_t>(data) % alignof(dtMeshHeader) != 0) return Fail(error, "tile not aligned");

    const auto* p = At<dtPoly>(data, polys);
    // Short-circuiting keeps the first reason in error. CheckDetail indexes the polygons by detail
    // mesh, which works because CheckHeader tied that count to the ground polygons.
    return (InRange(At<float>(data, verts), 3 * static_cast<size_t>(h.vertCount)) ||
            Fail(error, "vertex out of range")) &&
           (InRange(At<float>(data, detailVerts), 3 * static_cast<size_t>(h.detailVertCount)) ||
            Fail(error, "detail vertex out of range")) &&
           CheckPolys(h, p, error) &&
           CheckDetail(h, p, At<dtPolyDetail>(data, detailMeshes), data + detailTris, error) &&
           CheckTree(h, At<dtBVNode>(data, tree), error) &&
           CheckLinks(h, At<dtOffMeshConnection>(data, cons), error);
}

}  // namespace engine::nav::detail
