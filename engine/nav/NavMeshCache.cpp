/*
 * Turns a built mesh into the bytes of a cache file and back. The writer lays out the body first,
 * since the header in front of it carries the body's checksum. The reader goes through the same
 * fields in the same order and tests size, magic, versions, checksum, grid and then each tile, so
 * that a later step can rely on the earlier ones. Numbers are stored in the machine's own byte
 * order.
 */
#include "engine/nav/NavMeshCache.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/DataFile.h"
#include "engine/nav/detail/TileCheck.h"

namespace engine::nav {
namespace {

constexpr char kMagic[8] = {'F', 'W', 'N', 'A', 'V', 'M', 'S', 'H'};
// To be raised when the layout below changes; the reader refuses a file with another number.
constexpr uint32_t kFormat = 1;
// magic, format, Detour's version, key, checksum of the rest
constexpr size_t kHeaderBytes = sizeof kMagic + 4 + 4 + 8 + 8;

// 64-bit FNV-1a; an empty input gives the starting value.
uint64_t Checksum(const char* data, size_t size) {
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
    return h;
}

// Copies the raw bytes of the value, so T must be trivially copyable and have no padding.
template <class T>
void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads forward through bytes it does not own. The position stays within the size, so the
// subtraction in the length tests cannot wrap around.
class Cursor {
  public:
    explicit Cursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& value) {
        if (bytes_.size() - at_ < sizeof value) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    // An empty span means either that n was 0 or that too few bytes are left; the caller tells
    // them apart by testing Left first.
    std::span<const uint8_t> Take(size_t n) {
        if (bytes_.size() - at_ < n) return {};
        const auto part = bytes_.subspan(at_, n);
        at_ += n;
        return part;
    }
    size_t Left() const { return bytes_.size() - at_; }

  private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The float tests are written as negated ranges so that a NaN, for which each comparison is false,
// is refused as well.
bool GridMakesSense(const detail::TileGrid& g) {
    for (float f : g.origin)
        if (!(std::fabs(f) <= detail::kMaxCoordinate)) return false;
    if (!(g.tileWidth >= detail::kMinCellSize * detail::kMinTileSize &&
          g.tileWidth <= detail::kMaxCellSize * detail::kMaxTileSize))
        return false;
    // The limit also keeps tilesX * tilesZ within an int: at most 4096 * 4096 = 16777216.
    if (g.tilesX < 1 || g.tilesZ < 1 || g.tilesX > 4096 || g.tilesZ > 4096) return false;
    if (!IsPowerOfTwo(g.maxTiles) || !IsPowerOfTwo(g.maxPolys) || g.maxTiles < g.tilesX * g.tilesZ) return false;
    // Detour needs at least ten bits of a 32-bit reference for the salt.
    int bits = 0;
    // Counts the bits an index needs: 1024 tiles take 10 and 4096 polygons take 12, together 22,
    // which just passes and leaves 10 for the salt.
    for (int n = g.maxTiles; n > 1; n >>= 1) ++bits;
    for (int n = g.maxPolys; n > 1; n >>= 1) ++bits;
    return bits <= 22;
}

bool Refuse(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

}  // namespace

std::string WriteNavCache(const NavCache& cache) {
    std::string body;
    const detail::TileGrid& g = cache.tiles.grid;
    for (float f : g.origin) Put(body, f);
    Put(body, g.tileWidth);
    // The order must match the list of pointers in ReadNavCache.
    for (int32_t n : {g.tilesX, g.tilesZ, g.maxTiles, g.maxPolys}) Put(body, n);
    Put(body, static_cast<uint32_t>(cache.tiles.tiles.size()));
    for (const auto& tile : cache.tiles.tiles) {
        Put(body, static_cast<uint32_t>(tile.size()));
        body.append(reinterpret_cast<const char*>(tile.data()), tile.size());
    }
    std::string out(kMagic, sizeof kMagic);
    Put(out, kFormat);
    Put(out, static_cast<uint32_t>(DT_NAVMESH_VERSION));
    Put(out, cache.key);
    Put(out, Checksum(body.data(), body.size()));
    return out + body;
}

// The result is cleared first and filled as the reading goes on, so after a false return it may
// hold part of a file and must not be used.
bool ReadNavCache(std::span<const uint8_t> bytes, NavCache& out, std::string& error) {
    out = {};
    if (bytes.size() > kMaxNavCacheBytes) return Refuse(error, "larger than the size limit");
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return Refuse(error, "not a navigation mesh cache");
    Cursor c(bytes.subspan(sizeof kMagic));
    uint32_t format = 0, detourVersion = 0;
    uint64_t checksum = 0;
    // These four reads need no test: the size check above guarantees the 24 header bytes that
    // follow the magic.
    c.Get(format);
    c.Get(detourVersion);
    c.Get(out.key);
    c.Get(checksum);
    if (format != kFormat || detourVersion != static_cast<uint32_t>(DT_NAVMESH_VERSION))
        return Refuse(error, "written by another version");
    const auto body = bytes.subspan(kHeaderBytes);
    if (Checksum(reinterpret_cast<const char*>(body.data()), body.size()) != checksum)
        return Refuse(error, "checksum does not match");

    detail::TileGrid& g = out.tiles.grid;
    uint32_t tileCount = 0;
    bool whole = true;
    // Get stands before the && so that the cursor moves on for each field even after one has
    // failed.
    for (float& f : g.origin) whole = c.Get(f) && whole;
    whole = c.Get(g.tileWidth) && whole;
    for (int* n : {&g.tilesX, &g.tilesZ, &g.maxTiles, &g.maxPolys}) whole = c.Get(*n) && whole;
    whole = c.Get(tileCount) && whole;
    if (!whole || !GridMakesSense(g)) return Refuse(error, "tile grid out of range");
    if (tileCount > static_cast<uint32_t>(g.tilesX * g.tilesZ)) return Refuse(error, "more tiles than the grid");
    for (uint32_t i = 0; i < tileCount; ++i) {
        uint32_t size = 0;
        // Testing the size against what is left comes before the copy, so a wrong length cannot
        // cause a large allocation.
        if (!c.Get(size) || size > c.Left()) return Refuse(error, fmt::format("tile {} cut short", i));
        const auto part = c.Take(size);
        std::vector<unsigned char>& tile = out.tiles.tiles.emplace_back(part.begin(), part.end());
        std::string why;
        if (!detail::CheckTile(tile.data(), tile.size(), g, why))
            return Refuse(error, fmt::format("tile {}: {}", i, why));
    }
    if (c.Left() != 0) return Refuse(error, "bytes after the last tile");
    return true;
}

bool ReadNavCacheFile(const std::string& path, std::string& bytes, std::string& error) {
    return ReadDataFile(path, kMaxNavCacheBytes, bytes, error);
}

}  // namespace engine::nav
