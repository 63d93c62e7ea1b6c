/*
 * Turns triangles and jump links into Detour tile data by way of Recast. ComputeTileGrid checks
 * the input and lays a square grid over the geometry; BuildNavTiles then makes one TileBuilder,
 * which sorts the triangles into tiles once, and asks it for each tile in turn. A tile's triangles
 * become voxels, then regions, contours and polygons, and last a block of bytes in Detour's
 * format. Failures travel up as false with a message in `error`, while a tile without walkable
 * ground is a success that yields no bytes.
 */
#include "engine/nav/detail/NavTiles.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

namespace engine::nav::detail {
namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertices are handed to Recast as float triples");

constexpr unsigned short kWalkFlag = 1;
// Area ids as Detour sees them, written once the polygons exist. Before that the areas are
// Recast's, where 0 means not walkable.
constexpr unsigned char kGroundArea = 0;
constexpr unsigned char kLinkArea = 1;
constexpr int kMaxTileBits = 12;  // leaves at least 10 bits for the polygons of a tile
constexpr int kMaxLinks = 4096;
// Smaller walkable patches are dropped (a cat-sized patch on a sofa stays), and regions below the
// second size merge into a neighbour.
constexpr float kMinRegionSquareMetres = 0.2f;
constexpr float kMergeRegionSquareMetres = 4.0f;

// One deleter for the Recast types used here: the overload picks the matching free function, so
// each early return in Build releases what was allocated.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// The smallest number of bits with 2^bits >= count: 1 gives 0, 5 gives 3, 8 gives 3.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// Returns the first problem, or nullptr when there is none. The float tests are written as "not in
// range" so that NaN, which fails every comparison, is refused too.
const char* CheckSettings(const NavMeshSettings& s) {
    if (!(s.agentRadius >= 0 && s.agentRadius <= 10)) return "agentRadius must be 0 to 10 m";
    if (!(s.agentHeight > 0 && s.agentHeight <= 20)) return "agentHeight must be above 0 and at most 20 m";
    if (!(s.stepHeight >= 0 && s.stepHeight <= s.agentHeight)) return "stepHeight must be 0 to agentHeight";
    if (!(s.maxSlope >= 0 && s.maxSlope < 90)) return "maxSlope must be 0 to below 90 degrees";
    if (!(s.cellSize >= kMinCellSize && s.cellSize <= kMaxCellSize)) return "cellSize must be 0.01 to 2 m";
    if (!(s.cellHeight >= 0.01f && s.cellHeight <= 2)) return "cellHeight must be 0.01 to 2 m";
    if (s.tileSize < kMinTileSize || s.tileSize > kMaxTileSize) return "tileSize must be 16 to 256 cells";
    return nullptr;
}

struct Bounds {
    Vector3 min, max;
};

// Needs at least one triangle. It walks the indices, not the vertex list, so vertices that no
// triangle uses do not stretch the grid.
Bounds BoundsOf(const NavGeometry& g) {
    Bounds b{g.vertices[g.triangles[0]], g.vertices[g.triangles[0]]};
    for (int i : g.triangles) {
        b.min = Min(b.min, g.vertices[i]);
        b.max = Max(b.max, g.vertices[i]);
    }
    return b;
}

// The walkable area for triangles of walkable layers whose slope is within the limit; the others still
// block what is under and beside them.
std::vector<unsigned char> TriangleAreas(const NavGeometry& g, float maxSlope) {
    const float minUp = std::cos(maxSlope / 180.0f * 3.14159265f);
    std::vector<unsigned char> areas(g.TriangleCount(), RC_NULL_AREA);
    for (size_t t = 0; t < areas.size(); ++t) {
        if (!g.walkable[t]) continue;
        const Vector3 a = g.vertices[g.triangles[t * 3]], b = g.vertices[g.triangles[t * 3 + 1]],
                      c = g.vertices[g.triangles[t * 3 + 2]];
        const Vector3 n = Cross(b - a, c - a);
        const float length = n.Magnitude();
        // The unit normal's y is the cosine of the slope, so a 45 degree limit asks for more than
        // about 0.707. Triangles wound to face down have a negative y and stay unwalkable; those
        // without area have no normal and are skipped before the division.
        if (length > 0 && n.y / length > minUp) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

struct LinkArrays {
    std::vector<float> verts, radii;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas, dirs;
    std::vector<unsigned int> ids;
};

// Flattens the links into the parallel arrays Detour reads. The id is the link's index in g.links,
// which leads from a connection in the mesh back to its definition.
LinkArrays LinksOf(const NavGeometry& g) {
    LinkArrays l;
    for (size_t i = 0; i < g.links.size(); ++i) {
        const NavLinkDef& d = g.links[i];
        l.verts.insert(l.verts.end(), {d.start.x, d.start.y, d.start.z, d.end.x, d.end.y, d.end.z});
        l.radii.push_back(d.radius);
        l.flags.push_back(kWalkFlag);
        l.areas.push_back(kLinkArea);
        l.dirs.push_back(d.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        l.ids.push_back(static_cast<unsigned int>(i));
    }
    return l;
}

// Keeps references to the geometry, settings and grid, which must outlive it. Areas, links and
// buckets are worked out once in the constructor, and Build only reads them, so tiles can be built
// in any order.
class TileBuilder {
  public:
    TileBuilder(const NavGeometry& g, const NavMeshSettings& s, const TileGrid& grid, float minY, float maxY)
        : g_(g), s_(s), grid_(grid), areas_(TriangleAreas(g, s.maxSlope)), links_(LinksOf(g)) {
        cfg_.cs = s.cellSize;
        cfg_.ch = s.cellHeight;
        cfg_.walkableSlopeAngle = s.maxSlope;
        // Sizes round towards caution: height and radius up, step down. With 0.25 m cells both
        // ways, a height of 1.8 m becomes 8 cells, a step of 0.4 m becomes 1 and a radius of 0.3 m
        // becomes 2.
        cfg_.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        cfg_.walkableClimb = static_cast<int>(std::floor(s.stepHeight / s.cellHeight));
        cfg_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        cfg_.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
        cfg_.maxSimplificationError = 1.3f;
        // Recast counts region sizes in cells.
        cfg_.minRegionArea = static_cast<int>(kMinRegionSquareMetres / (s.cellSize * s.cellSize));
        // Both sizes truncate: with 0.5 m cells, 0.2 / 0.25 gives 0, so no patch is dropped for
        // its size, and 4 / 0.25 gives 16.
        cfg_.mergeRegionArea = static_cast<int>(kMergeRegionSquareMetres / (s.cellSize * s.cellSize));
        cfg_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        cfg_.tileSize = s.tileSize;
        // The margin lets a tile see its neighbours' geometry, so that its own edge is not eroded
        // like a wall. A radius of 2 cells gives a border of 5, and a 64 cell tile is voxelised 74
        // cells wide.
        cfg_.borderSize = cfg_.walkableRadius + 3;
        cfg_.width = cfg_.height = s.tileSize + cfg_.borderSize * 2;
        cfg_.detailSampleDist = s.cellSize * 6;
        cfg_.detailSampleMaxError = s.cellHeight;
        // Only the height range is shared by the tiles; Build fills in x and z.
        cfg_.bmin[1] = minY;
        cfg_.bmax[1] = maxY;
        Bucket();
    }

    /// The tile's data, empty when no walkable ground falls in it; false when Recast or Detour refuse.
    bool Build(int tx, int tz, std::vector<unsigned char>& out, std::string& error);

  private:
    // Each triangle goes to every tile its bounds reach, border included.
    void Bucket() {
        buckets_.resize(static_cast<size_t>(grid_.tilesX) * grid_.tilesZ);
        const float border = cfg_.borderSize * cfg_.cs;
        const auto tileOf = [&](float v, float origin, int count) {
            // The clamp matters at the rim, where adding the border reaches past the grid: the
            // lowest triangles would otherwise land in tile -1.
            return std::clamp(static_cast<int>(std::floor((v - origin) / grid_.tileWidth)), 0, count - 1);
        };
        for (size_t t = 0; t < g_.TriangleCount(); ++t) {
            Vector3 lo = g_.vertices[g_.triangles[t * 3]], hi = lo;
            for (int k = 1; k < 3; ++k) {
                lo = Min(lo, g_.vertices[g_.triangles[t * 3 + k]]);
                hi = Max(hi, g_.vertices[g_.triangles[t * 3 + k]]);
            }
            // With 16 m tiles from origin 0 and a 1.25 m border, a triangle from x = 15 to 15.5
            // reaches from 13.75 to 16.75 and so goes to tiles 0 and 1.
            const int x0 = tileOf(lo.x - border, grid_.origin[0], grid_.tilesX);
            const int x1 = tileOf(hi.x + border, grid_.origin[0], grid_.tilesX);
            const int z0 = tileOf(lo.z - border, grid_.origin[2], grid_.tilesZ);
            const int z1 = tileOf(hi.z + border, grid_.origin[2], grid_.tilesZ);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x)
                    buckets_[static_cast<size_t>(z) * grid_.tilesX + x].push_back(static_cast<int>(t));
        }
    }

    const NavGeometry& g_;
    const NavMeshSettings& s_;
    const TileGrid& grid_;
    std::vector<unsigned char> areas_;
    LinkArrays links_;
    rcConfig cfg_{};
    std::vector<std::vector<int>> buckets_;
    // False turns off Recast's logging and timers.
    rcContext ctx_{false};
};

bool TileBuilder::Build(int tx, int tz, std::vector<unsigned char>& out, std::string& error) {
    out.clear();
    const std::vector<int>& bucket = buckets_[static_cast<size_t>(tz) * grid_.tilesX + tx];
    if (bucket.empty()) return true;
    rcConfig cfg = cfg_;
    const float border = cfg.borderSize * cfg.cs;
    // Tile 1 of 16 m with a 1.25 m border spans 14.75 to 33.25 from the origin: 18.5 m, or 74
    // cells of 0.25 m, which must agree with cfg.width.
    cfg.bmin[0] = grid_.origin[0] + tx * grid_.tileWidth - border;
    cfg.bmin[2] = grid_.origin[2] + tz * grid_.tileWidth - border;
    cfg.bmax[0] = grid_.origin[0] + (tx + 1) * grid_.tileWidth + border;
    cfg.bmax[2] = grid_.origin[2] + (tz + 1) * grid_.tileWidth + border;
    const auto failed = [&](const char* step) {
        error = fmt::format("tile ({}, {}): {} failed", tx, tz, step);
        return false;
    };

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(bucket.size() * 3);
    areas.reserve(bucket.size());
    for (int t : bucket) {
        // The indices still refer to the whole vertex array, so no vertices are copied or
        // renumbered; the areas follow in the same order.
        tris.insert(tris.end(), g_.triangles.begin() + t * 3, g_.triangles.begin() + t * 3 + 3);
        areas.push_back(areas_[t]);
    }
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return failed("the height field");
    const auto* verts = reinterpret_cast<const float*>(g_.vertices.data());
    if (!rcRasterizeTriangles(&ctx_, verts, static_cast<int>(g_.vertices.size()), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return failed("rasterising");
    // This filter can make spans walkable again, so it has to run before the ledge filter, whose
    // verdicts it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx_, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx_, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return failed("the compact height field");
    // The compact field holds its own data, so the voxels can go before the later steps allocate
    // more.
    solid.reset();
    if (chf->spanCount == 0) return true;
    // Pulls the walkable area back from walls and drops by the agent's radius, so that the agent's
    // centre may go right up to a polygon's edge.
    if (!rcErodeWalkableArea(&ctx_, cfg.walkableRadius, *chf)) return failed("eroding");
    // The regions are grown from this field, so it must come first.
    if (!rcBuildDistanceField(&ctx_, *chf)) return failed("the distance field");
    if (!rcBuildRegions(&ctx_, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return failed("the regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx_, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return failed("the contours");
    if (contours->nconts == 0) return true;
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx_, *contours, cfg.maxVertsPerPoly, *mesh)) return failed("the polygons");
    if (mesh->npolys == 0) return true;
    // A polygon's index must fit the bits the grid leaves for it in a reference.
    if (mesh->npolys > grid_.maxPolys) {
        error = fmt::format("tile ({}, {}) has {} polygons, more than {}: lower tileSize", tx, tz, mesh->npolys,
                            grid_.maxPolys);
        return false;
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx_, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return failed("the detail mesh");

    // Detour's default filter passes no polygon without flags.
    for (int i = 0; i < mesh->npolys; ++i) {
        mesh->flags[i] = kWalkFlag;
        mesh->areas[i] = kGroundArea;
    }
    // These parameters only borrow their arrays, so mesh, detail and links_ must stay alive until
    // dtCreateNavMeshData returns.
    dtNavMeshCreateParams p{};
    p.verts = mesh->verts;
    p.vertCount = mesh->nverts;
    p.polys = mesh->polys;
    p.polyAreas = mesh->areas;
    p.polyFlags = mesh->flags;
    p.polyCount = mesh->npolys;
    p.nvp = mesh->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    // Each tile is offered all the links; Detour stores those that start within it.
    p.offMeshConVerts = links_.verts.data();
    p.offMeshConRad = links_.radii.data();
    p.offMeshConFlags = links_.flags.data();
    p.offMeshConAreas = links_.areas.data();
    p.offMeshConDir = links_.dirs.data();
    p.offMeshConUserID = links_.ids.data();
    p.offMeshConCount = static_cast<int>(links_.ids.size());
    // Metres here, unlike the cell counts of the same names in cfg.
    p.walkableHeight = s_.agentHeight;
    p.walkableRadius = s_.agentRadius;
    p.walkableClimb = s_.stepHeight;
    p.tileX = tx;
    // Detour's second tile axis runs along the world's z.
    p.tileY = tz;
    // The mesh's bounds, not cfg's: Recast has already taken the border off them.
    rcVcopy(p.bmin, mesh->bmin);
    rcVcopy(p.bmax, mesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return failed("the tile data");
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

}  // namespace

// The order of the checks counts: the settings are tested before cellSize and cellHeight are
// divided by, and the triangle count before BoundsOf reads the first triangle.
bool ComputeTileGrid(const NavGeometry& g, const NavMeshSettings& s, TileGrid& grid, std::string& error) {
    if (const char* problem = CheckSettings(s)) {
        error = problem;
        return false;
    }
    if (g.TriangleCount() == 0) {
        error = "no static colliders to build on";
        return false;
    }
    if (g.links.size() > kMaxLinks) {
        error = fmt::format("{} jump links, more than {}", g.links.size(), kMaxLinks);
        return false;
    }
    const Bounds b = BoundsOf(g);
    const float tileWidth = s.tileSize * s.cellSize;
    // The small addition gives flat or exact extents a tile more: 0 m makes 1 tile, and 32 m over
    // 16 m tiles makes 3, so points on the far edge still fall inside the grid.
    const double tilesX = std::ceil((b.max.x - b.min.x) / tileWidth + 1e-6);
    const double tilesZ = std::ceil((b.max.z - b.min.z) / tileWidth + 1e-6);
    // Tested as doubles, before the casts to int, so that a huge or NaN extent is refused and
    // cannot overflow.
    if (!(tilesX * tilesZ <= (1 << kMaxTileBits))) {
        error = fmt::format("the geometry spans {} x {} tiles, more than {}: raise tileSize or cellSize",
                            tilesX, tilesZ, 1 << kMaxTileBits);
        return false;
    }
    // Recast stores span heights in a few bits. The agent's height is included because
    // BuildNavTiles raises the top by it.
    if (!((b.max.y - b.min.y + s.agentHeight) / s.cellHeight < RC_SPAN_MAX_HEIGHT)) {
        error = "the geometry is too tall for cellHeight";
        return false;
    }
    grid.origin[0] = b.min.x;
    grid.origin[1] = b.min.y;
    grid.origin[2] = b.min.z;
    grid.tileWidth = tileWidth;
    grid.tilesX = std::max(1, static_cast<int>(tilesX));
    grid.tilesZ = std::max(1, static_cast<int>(tilesZ));
    const int tileBits = BitsFor(grid.tilesX * grid.tilesZ);
    grid.maxTiles = 1 << tileBits;
    // Tile and polygon share 22 bits, since Detour keeps at least 10 of a 32-bit reference for its
    // salt. 15 tiles take 4 bits and leave the capped 16, or 65536 polygons; 3000 tiles take 12
    // and leave 10, or 1024.
    grid.maxPolys = 1 << std::min(16, 22 - tileBits);
    return true;
}

// On failure `out` may already hold the grid and some tiles, so it is only usable when this
// returns true.
bool BuildNavTiles(const NavGeometry& g, const NavMeshSettings& s, NavTiles& out, std::string& error) {
    out = {};
    if (!ComputeTileGrid(g, s, out.grid, error)) return false;
    const Bounds b = BoundsOf(g);
    TileBuilder builder(g, s, out.grid, b.min.y, b.max.y + s.agentHeight);
    std::vector<unsigned char> tile;
    for (int z = 0; z < out.grid.tilesZ; ++z)
        for (int x = 0; x < out.grid.tilesX; ++x) {
            if (!builder.Build(x, z, tile, error)) return false;
            if (!tile.empty()) out.tiles.push_back(tile);
        }
    return true;
}

}  // namespace engine::nav::detail
