/*
 * Checks that a navigation mesh cache survives a round trip through its byte form and that damaged
 * bytes are refused with a fitting reason. Built makes a small real mesh, WriteNavCache turns it
 * into bytes, and the damage cases change those bytes at known offsets before Read parses them.
 * The offsets depend on the file layout and on Detour's tile structures, so a change to either
 * must be followed here.
 */
#include "engine/nav/NavMeshCache.h"

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

using engine::nav::NavCache;
using engine::nav::ReadNavCache;
using engine::nav::WriteNavCache;

// The checksum fills the last 8 of these bytes, from offset 24, and covers what comes after the
// header.
constexpr size_t kHeader = 32;     // magic, format, version, key, checksum
// Three floats, one float, four counts and the tile count, each 4 bytes: 12 + 4 + 16 + 4. The
// counts therefore start at 16 and the tile count at 32.
constexpr size_t kGridBytes = 36;  // origin, tile width, four counts, tile count

// A 6 m square floor and a jump link onto a box, as triangles.
engine::NavGeometry Floor() {
    engine::NavGeometry g;
    g.vertices = {{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}};
    g.triangles = {0, 2, 1, 0, 3, 2};
    // One entry for each of the two triangles.
    g.walkable = {1, 1};
    g.links.push_back({{0, 0, 0}, {2, 0, 2}, 0.5f, true});
    return g;
}

NavCache Built() {
    engine::NavMeshSettings settings;
    settings.cellSize = 0.2f;
    settings.tileSize = 16;
    NavCache cache;
    cache.key = 0x1234;
    std::string error;
    // An ASSERT macro cannot be used in a function that returns a value, so a failed build is
    // recorded and the cache is returned anyway.
    EXPECT_TRUE(engine::nav::detail::BuildNavTiles(Floor(), settings, cache.tiles, error)) << error;
    return cache;
}

// Stamps the checksum the writer would have given, so that a change reaches the checks behind it.
void Restamp(std::string& bytes) {
    // 64-bit FNV-1a: each byte is mixed in by XOR before the multiplication. It must match the
    // writer's calculation exactly, or the restamped cases would stop at the checksum.
    uint64_t h = 14695981039346656037ull;
    for (size_t i = kHeader; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    std::memcpy(&bytes[24], &h, sizeof h);
}

bool Read(const std::string& bytes, NavCache& out, std::string& error) {
    return ReadNavCache({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, out, error);
}

// Where the first tile's bytes begin, after its size.
size_t FirstTile() { return kHeader + kGridBytes + 4; }

TEST(NavCacheTest, WhatIsWrittenReadsBackTheSame) {
    const NavCache cache = Built();
    // Two empty tile lists would compare equal and prove nothing.
    ASSERT_FALSE(cache.tiles.tiles.empty());
    NavCache back;
    std::string error;
    ASSERT_TRUE(Read(WriteNavCache(cache), back, error)) << error;
    EXPECT_EQ(back.key, cache.key);
    EXPECT_EQ(back.tiles.grid, cache.tiles.grid);
    EXPECT_EQ(back.tiles.tiles, cache.tiles.tiles);
}

TEST(NavCacheTest, DamagedFilesAreRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        // False where the reader should fail at or before the checksum, true where the damage must
        // get past it to reach a later check.
        bool restamp;
        const char* reason;
    };
    // Finds the first polygon of the first tile. A tile holds its header, then its vertices at 12
    // bytes each, then its polygons, with each part rounded up to a multiple of 4. The pointer
    // leads into the string itself, so writes change the file bytes, and it is valid only until
    // the string is resized.
    const auto poly = [](std::string& b) -> dtPoly* {
        dtMeshHeader h;
        std::memcpy(&h, &b[FirstTile()], sizeof h);
        const size_t polys = FirstTile() + ((sizeof(dtMeshHeader) + 3) & ~size_t{3}) + ((12 * h.vertCount + 3) & ~3u);
        return reinterpret_cast<dtPoly*>(&b[polys]);
    };
    const Case cases[] = {
        {"empty", [](std::string& b) { b.clear(); }, false, "not a navigation mesh cache"},
        {"magic", [](std::string& b) { b[0] = 'X'; }, false, "not a navigation mesh cache"},
        {"format", [](std::string& b) { b[8] = 9; }, false, "written by another version"},
        {"one byte flipped", [](std::string& b) { b[b.size() / 2] ^= 1; }, false, "checksum does not match"},
        {"cut short", [](std::string& b) { b.resize(b.size() - 10); }, true, "cut short"},
        {"trailing bytes", [](std::string& b) { b += "xx"; }, true, "bytes after the last tile"},
        {"grid of no tiles", [](std::string& b) { std::memset(&b[kHeader + 16], 0, 4); }, true, "tile grid out of range"},
        {"more tiles than the grid", [](std::string& b) { b[kHeader + 32] = 100; }, true, "more tiles than the grid"},
        {"tile counts", [](std::string& b) { b[FirstTile() + 28] += 1; }, true, "tile size does not match its counts"},
        {"tile magic", [](std::string& b) { b[FirstTile()] = 0; }, true, "not a tile of this version"},
        {"vertex index", [&](std::string& b) { poly(b)->verts[1] = 0xfff0; }, true, "polygon vertex out of range"},
        {"neighbour", [&](std::string& b) { poly(b)->neis[0] = 0x7000; }, true, "polygon neighbour out of range"},
        {"vertex out of range",
         [](std::string& b) {
             // NaN compares false with everything, so a check that only looks for values below or
             // above the limits would let it through.
             const float nan = std::nanf("");
             std::memcpy(&b[FirstTile() + ((sizeof(dtMeshHeader) + 3) & ~size_t{3})], &nan, 4);
         },
         true, "vertex out of range"},
    };
    const std::string good = WriteNavCache(Built());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        c.damage(bytes);
        // The empty case has no header, and stamping it would write beyond the end of the string.
        if (c.restamp && bytes.size() >= kHeader) Restamp(bytes);
        NavCache out;
        std::string error;
        EXPECT_FALSE(Read(bytes, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(NavCacheTest, FilesOverTheSizeLimitAreRefusedUnread) {
    std::string bytes(engine::nav::kMaxNavCacheBytes + 1, '\0');
    NavCache out;
    std::string error;
    EXPECT_FALSE(Read(bytes, out, error));
    // The zero bytes would also fail the magic check, so this exact message shows that the size is
    // tested first.
    EXPECT_EQ(error, "larger than the size limit");
}

}  // namespace
