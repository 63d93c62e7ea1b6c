// Navigation side by side with Detour used directly, on the same level-sized mesh: a 160 m square town
// of 64 building blocks between 6 m streets, with 400 small obstacles (benches, bins, trees) on the
// pavements.
//  - Crowd: one update of N agents through NavAgent components (NavSystem::UpdateAgents: syncing moved
//    objects, parameters and requests, then reading every field back and moving the objects) against
//    one dtCrowd::update of a crowd set up the same way. Goal: at most 1.15 times.
//  - Path: NavMesh::CalculatePath (both ends put on the mesh, the path and its corners) against
//    findNearestPoly twice, findPath and findStraightPath. Goal: at most 1.1 times.
//  - Build: the level's mesh built from its colliders (time, and the peak and kept bytes Recast and
//    Detour allocate), and read back from its cache file's bytes; the same for the game's Town scene.
#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <RecastAlloc.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/detail/CrowdSetup.h"
#include "engine/nav/detail/DetourMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGameTypes.h"

namespace engine {
namespace {

using nav::detail::DetourMesh;
using nav::detail::NavTiles;

constexpr float kDt = 1.0f / 60;

// Counts what Recast and Detour hold, for the build's memory figures.
struct Counted {
    static inline size_t live = 0, peak = 0;
    static void* Alloc(size_t size) {
        auto* block = static_cast<size_t*>(std::malloc(size + 16));
        if (!block) return nullptr;
        *block = size;
        live += size;
        peak = std::max(peak, live);
        return reinterpret_cast<char*>(block) + 16;
    }
    static void Free(void* p) {
        if (!p) return;
        auto* block = reinterpret_cast<size_t*>(static_cast<char*>(p) - 16);
        live -= *block;
        std::free(block);
    }
    static void* Recast(size_t size, rcAllocHint) { return Alloc(size); }
    static void* Detour(size_t size, dtAllocHint) { return Alloc(size); }
    Counted() {
        rcAllocSetCustom(&Recast, &Free);
        dtAllocSetCustom(&Detour, &Free);
    }
};

void AddBox(Vector3 centre, Vector3 size) {
    GameObject* o = GameObject::Create("Box");
    o->transform()->SetPosition(centre);
    o->AddComponent<BoxCollider>()->size = size;
}

struct Town {
    World world;
    NavMeshSettings settings;
    NavGeometry geometry;
    NavTiles tiles;
    std::vector<Vector3> spots;  // points on the streets

    Town() {
        static Counted counting;
        game::RegisterAllTypes();
        world.CreateScene("Town", "", 0);
        AddBox({0, -0.5f, 0}, {160, 1, 160});
        std::mt19937 random(11);
        const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        for (int bx = 0; bx < 8; ++bx)
            for (int bz = 0; bz < 8; ++bz)
                AddBox({-70 + bx * 20.0f, 4, -70 + bz * 20.0f}, {14, 8, 14});
        for (int i = 0; i < 400; ++i) {
            // On the streets between the blocks: along a random street line, off its middle.
            const float line = -80 + 20.0f * std::uniform_int_distribution<int>(0, 8)(random);
            const Vector3 at = i % 2 ? Vector3{line + uniform(-2, 2), 0, uniform(-78, 78)}
                                     : Vector3{uniform(-78, 78), 0, line + uniform(-2, 2)};
            const Vector3 size{uniform(0.4f, 1.5f), uniform(0.4f, 1.2f), uniform(0.4f, 1.5f)};
            AddBox({at.x, size.y / 2, at.z}, size);
        }
        settings.cellSize = 0.15f;
        settings.cellHeight = 0.1f;
        settings.tileSize = 48;
        geometry = CollectNavGeometry(settings);
        std::string error;
        if (!nav::detail::BuildNavTiles(geometry, settings, tiles, error) ||
            !NavSystem::Get().UseTiles(tiles, error))
            std::abort();
        for (int i = 0; spots.size() < 20000; ++i) {
            Vector3 hit;
            const float line = -80 + 20.0f * std::uniform_int_distribution<int>(0, 8)(random);
            const Vector3 at = i % 2 ? Vector3{line + uniform(-2.5f, 2.5f), 0, uniform(-79, 79)}
                                     : Vector3{uniform(-79, 79), 0, line + uniform(-2.5f, 2.5f)};
            if (NavSystem::Get().SamplePosition(at, 0.5f, hit)) spots.push_back(hit);
        }
    }
};

Town& TheTown() {
    static Town town;
    town.world.Frame(0);  // makes its world current
    return town;
}

// Both sides start a fresh crowd (and mesh) with their agents on the same spots and the same
// destinations, and run 30 updates before timing, so that paths are planned and everybody walks.
void BM_CrowdNavAgents(benchmark::State& state) {
    Town& town = TheTown();
    const int n = static_cast<int>(state.range(0));
    std::string error;
    NavSystem::Get().UseTiles(town.tiles, error);
    std::vector<GameObject*> objects;
    for (int i = 0; i < n; ++i) {
        GameObject* o = GameObject::Create("Agent");
        o->transform()->SetPosition(town.spots[i]);
        o->AddComponent<NavAgent>()->SetDestination(town.spots[(i * 7919 + 13) % town.spots.size()]);
        objects.push_back(o);
    }
    NavSystem& system = NavSystem::Get();
    for (int i = 0; i < 30; ++i) system.UpdateAgents(kDt);
    for (auto _ : state) system.UpdateAgents(kDt);
    for (GameObject* o : objects) Object::DestroyImmediate(o);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_CrowdDetour(benchmark::State& state) {
    Town& town = TheTown();
    const int n = static_cast<int>(state.range(0));
    std::string error;
    auto mesh = DetourMesh::Create(town.tiles, error);
    dtCrowd* crowd = dtAllocCrowd();
    int capacity = 64;
    while (capacity < n) capacity *= 2;
    nav::detail::InitCrowd(*crowd, capacity, mesh->Mesh());
    const NavAgent defaults;
    const dtCrowdAgentParams params =
        nav::detail::CrowdAgentParams(defaults.radius, defaults.height, defaults.acceleration, defaults.speed);
    const float extents[3] = {2, 4, 2};
    for (int i = 0; i < n; ++i) {
        const int idx = crowd->addAgent(&town.spots[i].x, &params);
        const Vector3 goal = town.spots[(i * 7919 + 13) % town.spots.size()];
        dtPolyRef ref = 0;
        float nearest[3];
        mesh->Query().findNearestPoly(&goal.x, extents, crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(idx, ref, nearest);
    }
    for (int i = 0; i < 30; ++i) crowd->update(kDt, nullptr);
    for (auto _ : state) crowd->update(kDt, nullptr);
    dtFreeCrowd(crowd);
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_CrowdNavAgents)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdDetour)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_PathNavMesh(benchmark::State& state) {
    Town& town = TheTown();
    NavPath path;
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        const Vector3 a = town.spots[i % town.spots.size()], b = town.spots[(i * 31 + 7) % town.spots.size()];
        NavMesh::CalculatePath(a, b, path);
        corners += path.corners.size();
        ++i;
    }
    benchmark::DoNotOptimize(corners);
}

void BM_PathDetour(benchmark::State& state) {
    Town& town = TheTown();
    std::string error;
    auto mesh = DetourMesh::Create(town.tiles, error);
    dtNavMeshQuery& q = mesh->Query();
    dtQueryFilter filter;
    const float extents[3] = {1, 2, 1};
    dtPolyRef polys[1024];
    float straight[256 * 3];
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        const Vector3 a = town.spots[i % town.spots.size()], b = town.spots[(i * 31 + 7) % town.spots.size()];
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        q.findNearestPoly(&a.x, extents, &filter, &startRef, start);
        q.findNearestPoly(&b.x, extents, &filter, &endRef, end);
        int count = 0, cornerCount = 0;
        q.findPath(startRef, endRef, start, end, &filter, polys, &count, 1024);
        q.findStraightPath(start, end, polys, count, straight, nullptr, nullptr, &cornerCount, 256);
        corners += cornerCount;
        ++i;
    }
    benchmark::DoNotOptimize(corners);
}

BENCHMARK(BM_PathNavMesh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathDetour)->Unit(benchmark::kMicrosecond);

// Builds the mesh from the geometry each iteration: time, and the peak and kept bytes of Recast and Detour.
void MeasureBuild(benchmark::State& state, const NavGeometry& geometry, const NavMeshSettings& settings) {
    size_t peak = 0, kept = 0, tiles = 0;
    for (auto _ : state) {
        const size_t before = Counted::live;
        Counted::peak = before;
        NavTiles built;
        std::string error;
        nav::detail::BuildNavTiles(geometry, settings, built, error);
        auto mesh = DetourMesh::Create(built, error);
        peak = Counted::peak - before;
        kept = Counted::live - before;
        tiles = built.tiles.size();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["peakMB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["meshMB"] = static_cast<double>(kept) / (1 << 20);
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["triangles"] = static_cast<double>(geometry.TriangleCount());
}

// Reads the mesh back from its cache file's bytes each iteration.
void MeasureCacheLoad(benchmark::State& state, const NavTiles& tiles) {
    const std::string bytes = nav::WriteNavCache({1, tiles});
    for (auto _ : state) {
        nav::NavCache cache;
        std::string error;
        nav::ReadNavCache({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, cache, error);
        auto mesh = DetourMesh::Create(cache.tiles, error);
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["fileMB"] = static_cast<double>(bytes.size()) / (1 << 20);
}

void BM_NavBuildLevel(benchmark::State& state) {
    Town& town = TheTown();
    MeasureBuild(state, town.geometry, town.settings);
}

void BM_NavLoadLevelCache(benchmark::State& state) { MeasureCacheLoad(state, TheTown().tiles); }

// The game's own town: its gameplay scene and its streets loaded from content/ (no frame run), the mesh's
// input taken from them with the settings of their NavMesh, as a scene load collects it.
struct ContentTown {
    NavMeshSettings settings;
    NavGeometry geometry;
    NavTiles tiles;

    ContentTown() {
        World world(bench::ContentWorld());
        SceneManager& scenes = world.Service<SceneManager>();
        if (!scenes.LoadNow("Town").empty() || !scenes.LoadNow("TownStreets", LoadSceneMode::Additive).empty())
            std::abort();
        const NavMesh* surface = FindObjectOfType<NavMesh>();
        if (!surface) std::abort();
        settings = surface->Settings();
        geometry = CollectNavGeometry(settings);
        std::string error;
        if (!nav::detail::BuildNavTiles(geometry, settings, tiles, error)) std::abort();
    }
};

const ContentTown& TheContentTown() {
    static const ContentTown town;
    return town;
}

void BM_NavBuildTownScene(benchmark::State& state) {
    const ContentTown& town = TheContentTown();
    MeasureBuild(state, town.geometry, town.settings);
}

void BM_NavLoadTownSceneCache(benchmark::State& state) { MeasureCacheLoad(state, TheContentTown().tiles); }

BENCHMARK(BM_NavBuildLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavLoadLevelCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavBuildTownScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavLoadTownSceneCache)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
