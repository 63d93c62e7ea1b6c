/*
 * Owns the mesh in use and the Detour crowd that moves the agents on it. Surfaces and agents only
 * enter themselves in lists; EnsureMesh makes the mesh when it is first needed, from the cache
 * file or by building. Each frame then places or prepares the agents, steps the crowd and copies
 * the results back to components and transforms. The crowd works on the mesh, so it is dropped
 * before the mesh goes, and an agent's crowdIndex_ holds only for the crowd that gave it out.
 */
#include "engine/nav/NavSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/DebugLines.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/detail/CrowdSetup.h"
#include "engine/nav/detail/DetourMesh.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

using nav::detail::DetourMesh;
using nav::detail::NavTiles;

constexpr int kFirstCrowdCapacity = 64;
constexpr float kPlaceExtents[3] = {1, 2, 1};        // how far an agent or a path end may be off the mesh
constexpr float kDestinationExtents[3] = {2, 4, 2};  // how far a destination may be off the mesh
constexpr float kWarpDistance = 0.5f;  // a move by code farther than this warps the agent
constexpr float kArrivalDistance = 0.1f;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr char kDebugKey[] = "F3";

// Relies on x, y and z lying one after another as floats; the pointer is good only as long as the
// vector lives.
const float* F(const Vector3& v) { return &v.x; }
Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }

dtCrowdAgentParams ParamsOf(const NavAgent& a) {
    return nav::detail::CrowdAgentParams(a.radius, a.height, a.acceleration, a.speed);
}

// Compares just the four values ParamsOf takes from the component, as they are the ones that can
// change between frames.
bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed;
}

bool Pending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Along the corners the crowd found this update, and straight on from the last one when it is not the end.
float Remaining(const dtCrowdAgent& ag) {
    float d = 0;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        d += dtVdist(from, &ag.cornerVerts[i * 3]);
        from = &ag.cornerVerts[i * 3];
    }
    // The crowd keeps only the next few corners, so the rest is a straight line and may be shorter
    // than the real route. With corners 3 m and 4 m apart and the target 5 m past the last one,
    // the result is 12.
    if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
        d += dtVdist(from, ag.corridor.getTarget());
    return d;
}

// "Level 1/B" becomes "Level_1_B". Two names can end up as the same file; the content key then
// decides whether it fits. The cast matters because isalnum is undefined for negative values.
std::string SafeFileName(const std::string& name) {
    std::string out;
    for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out.empty() ? "scene" : out;
}

}  // namespace

// A crowd exists only while there is a mesh. Agents are held as plain pointers, so each must be
// removed before it is destroyed.
struct NavSystem::Impl {
    std::vector<Ref<NavMesh>> surfaces;
    Ref<NavMesh> active;   // the surface whose mesh is in use, or was tried last
    bool failed = false;   // the active surface's mesh could not be made: not tried again
    std::unique_ptr<DetourMesh> mesh;
    dtCrowd* crowd = nullptr;
    int capacity = 0;
    dtQueryFilter filter;
    std::vector<NavAgent*> agents;
    std::vector<DebugLines::Line> meshLines;

    // The body runs before the members are destroyed, so the crowd is freed while its mesh still
    // exists.
    ~Impl() { DropCrowd(); }
    void DropCrowd() {
        dtFreeCrowd(crowd);
        crowd = nullptr;
        capacity = 0;
        // The indices mean nothing without this crowd. With -1 the agents are placed again by the
        // next UpdateAgents that has one.
        for (NavAgent* a : agents) {
            a->crowdIndex_ = -1;
            a->isOnNavMesh = false;
        }
    }
    void MakeCrowd(int wanted) {
        DropCrowd();
        // Doubling keeps rebuilds rare as agents are added: 64 agents fit the first size, 65 give
        // 128 and 130 give 256.
        int size = kFirstCrowdCapacity;
        while (size < wanted) size *= 2;
        crowd = dtAllocCrowd();
        if (!crowd || !nav::detail::InitCrowd(*crowd, size, mesh->Mesh())) {
            Log::Error("NavSystem: the crowd could not be set up");
            dtFreeCrowd(crowd);
            // With no crowd, UpdateAgents tries again on its next call.
            crowd = nullptr;
            return;
        }
        capacity = size;
    }
    // Returns 0 and leaves onMesh alone when nothing is found. Extents are half the sides of the
    // search box. Detour reports success with a zero reference for an empty box, hence the second
    // test. Needs a mesh.
    dtPolyRef Nearest(Vector3 p, const float* extents, Vector3& onMesh) const {
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusFailed(mesh->Query().findNearestPoly(F(p), extents, &filter, &ref, nearest)) || !ref) return 0;
        onMesh = V(nearest);
        return ref;
    }
    void Place(NavAgent& a);
    void Prepare(NavAgent& a);
    void SyncMoved(NavAgent& a, dtCrowdAgent& ag, Vector3 now);
    bool WarpAgent(NavAgent& a, Vector3 position);
    void Request(NavAgent& a);
    void Readback(NavAgent& a, float dt);
    void BuildMeshLines();
};

NavSystem::NavSystem(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    world.AddPhase(FrameWork::Navigation, [this] { Frame(); });
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
NavSystem::~NavSystem() = default;

NavSystem& NavSystem::Get() { return World::Current().Service<NavSystem>(); }

NavSystem* NavSystem::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindService<NavSystem>() : nullptr;
}

// Without a data folder the path is empty, which EnsureMesh takes as neither reading nor writing a
// cache.
std::string NavSystem::CachePath(const std::string& dataDir, const std::string& sceneName) {
    if (dataDir.empty()) return {};
    return (std::filesystem::path(dataDir) / "navmesh" / (SafeFileName(sceneName) + ".nav")).string();
}

void NavSystem::AddSurface(NavMesh* surface) {
    impl_->surfaces.emplace_back(surface);
}

void NavSystem::RemoveSurface(NavMesh* surface) {
    auto& list = impl_->surfaces;
    list.erase(std::remove(list.begin(), list.end(), surface), list.end());
    // A surface that was not in use leaves the mesh alone. Removing the active one clears
    // everything made from it, the failure mark included, so the next EnsureMesh can turn to
    // another surface or try this one again.
    if (impl_->active.Get() != surface) return;
    impl_->DropCrowd();
    impl_->mesh.reset();
    impl_->meshLines.clear();
    impl_->active = nullptr;
    impl_->failed = false;
    surface->built = false;
}

bool NavSystem::HasMesh() const { return impl_->mesh != nullptr; }

// Puts the given tiles in use without a surface or the cache. The former mesh is gone even when
// the new one cannot be made.
bool NavSystem::UseTiles(const NavTiles& tiles, std::string& error) {
    impl_->DropCrowd();
    impl_->mesh = DetourMesh::Create(tiles, error);
    impl_->meshLines.clear();
    if (impl_->mesh) impl_->MakeCrowd(static_cast<int>(impl_->agents.size()));
    return impl_->mesh != nullptr;
}

// The cache is used only when it was written for exactly this input and lays its tiles on the grid this
// input gives; anything else builds afresh and replaces it.
bool NavSystem::EnsureMesh() {
    if (impl_->mesh) return true;
    NavMesh* surface = nullptr;
    // The first enabled surface wins, in the order in which they were added.
    for (const Ref<NavMesh>& s : impl_->surfaces)
        if (s && s->IsActiveAndEnabled()) {
            surface = s.Get();
            break;
        }
    // The failure mark counts only for the surface it was set on; another one gets its own
    // attempt.
    if (!surface || (impl_->active.Get() == surface && impl_->failed)) return false;
    impl_->active = surface;
    // Set ahead of the work so that each early return below leaves it standing; otherwise Frame
    // would repeat a failing build every frame. Only success clears it.
    impl_->failed = true;

    const NavMeshSettings settings = surface->Settings();
    const NavGeometry geometry = CollectNavGeometry(settings);
    const uint64_t key = NavContentHash(geometry, settings);
    const std::string sceneName = surface->gameObject()->GetScene() ? surface->gameObject()->GetScene()->Name() : "";
    const std::string path = CachePath(world_.Options().dataDir, sceneName);
    std::string error;
    nav::detail::TileGrid grid;
    if (!nav::detail::ComputeTileGrid(geometry, settings, grid, error)) {
        Log::Errorf("NavMesh on {}: {}", surface->gameObject()->Path(), error);
        return false;
    }

    NavTiles tiles;
    bool fromCache = false;
    std::string bytes;
    // A missing file is normal on a first load and gives no warning; one that exists but cannot be
    // read does.
    if (!path.empty() && std::filesystem::exists(path)) {
        nav::NavCache cache;
        if (!nav::ReadNavCacheFile(path, bytes, error) ||
            !nav::ReadNavCache({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, cache, error))
            Log::Warningf("NavMesh: cache file {} is not used: {}", path, error);
        else if (cache.key == key && cache.tiles.grid == grid) {
            // A whole file with another key or grid is merely out of date: it is passed over
            // silently and overwritten after the build.
            tiles = std::move(cache.tiles);
            fromCache = true;
        }
    }
    // If Detour turns the cached tiles down, the mesh stays null and the block below builds it
    // from the geometry.
    if (fromCache) impl_->mesh = DetourMesh::Create(tiles, error);
    if (!impl_->mesh) {
        fromCache = false;
        if (!nav::detail::BuildNavTiles(geometry, settings, tiles, error) ||
            !(impl_->mesh = DetourMesh::Create(tiles, error))) {
            Log::Errorf("NavMesh on {}: {}", surface->gameObject()->Path(), error);
            return false;
        }
        if (!path.empty()) {
            // Passing the error code keeps create_directories from throwing. A cache that cannot
            // be written costs only the next load's time, as the mesh is used all the same.
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
            const std::string reason = WriteFileAtomically(path, nav::WriteNavCache({key, tiles}));
            if (!reason.empty()) Log::Warningf("NavMesh: cache file {} not written: {}", path, reason);
        }
    }
    impl_->failed = false;
    surface->built = true;
    surface->fromCache = fromCache;
    surface->tileCount = static_cast<int>(tiles.tiles.size());
    surface->contentKey = key;
    // Agents that registered before there was a mesh are counted here and placed by the next
    // UpdateAgents.
    impl_->MakeCrowd(static_cast<int>(impl_->agents.size()));
    Log::Infof("Navigation mesh of {}: {} tiles, {}", sceneName, tiles.tiles.size(),
               fromCache ? "read from the cache" : "built");
    return true;
}

bool NavSystem::CalculatePath(Vector3 from, Vector3 to, NavPath& path) {
    // Cleared first, so each false return below leaves an invalid, empty path.
    path.Clear();
    if (!EnsureMesh()) return false;
    Impl& m = *impl_;
    Vector3 start, end;
    const dtPolyRef startRef = m.Nearest(from, kPlaceExtents, start);
    const dtPolyRef endRef = m.Nearest(to, kPlaceExtents, end);
    if (!startRef || !endRef) return false;
    dtNavMeshQuery& q = m.mesh->Query();
    // A route of more than 1024 polygons is cut off by findPath without counting as a failure. Its
    // last polygon is then not the goal's, so it comes out as partial.
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(q.findPath(startRef, endRef, F(start), F(end), &m.filter, polys, &count, kMaxPathPolys)) ||
        count == 0)
        return false;
    // A route that stops short ends at the point of its last polygon nearest the goal.
    if (polys[count - 1] != endRef) q.closestPointOnPoly(polys[count - 1], F(end), &end.x, nullptr);
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(q.findStraightPath(F(start), F(end), polys, count, corners, nullptr, nullptr, &cornerCount,
                                          kMaxCorners)))
        return false;
    path.corners.reserve(cornerCount);
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(V(&corners[i * 3]));
    path.status = polys[count - 1] == endRef ? NavPathStatus::PathComplete : NavPathStatus::PathPartial;
    return true;
}

bool NavSystem::SamplePosition(Vector3 position, float maxDistance, Vector3& hit) {
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!EnsureMesh() || !(maxDistance > 0)) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    Vector3 onMesh;
    // The search box reaches farther at its corners than maxDistance. For 1 m, a point 0.9 m off
    // along both x and z can be found but lies 1.27 m away, so the distance is tested as well.
    if (!impl_->Nearest(position, extents, onMesh) || Distance(onMesh, position) > maxDistance) return false;
    hit = onMesh;
    return true;
}

// Only lists the agent; UpdateAgents puts it on the mesh and enlarges the crowd if needed.
void NavSystem::AddAgent(NavAgent* agent) {
    impl_->agents.push_back(agent);
}

void NavSystem::RemoveAgent(NavAgent* agent) {
    auto& list = impl_->agents;
    list.erase(std::remove(list.begin(), list.end(), agent), list.end());
    if (agent->crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(agent->crowdIndex_);
    agent->crowdIndex_ = -1;
    agent->isOnNavMesh = false;
}

// An agent not in the crowd is simply moved, to be placed from there later, and the result is
// false. For one in the crowd, false means that no mesh was near and it stayed where it was.
bool NavSystem::Warp(NavAgent& agent, Vector3 position) {
    if (agent.crowdIndex_ < 0 || !impl_->crowd) {
        agent.transform()->SetPosition(position);
        return false;
    }
    return impl_->WarpAgent(agent, position);
}

void NavSystem::Frame() {
    if (Input::GetKeyDown(kDebugKey))
        if (NavMesh* surface = impl_->active.Get()) surface->debugDraw = !surface->debugDraw;
    // Retried here for surfaces enabled later and after the active one has been removed.
    if (!impl_->mesh && !impl_->surfaces.empty()) EnsureMesh();
    if (impl_->mesh) UpdateAgents(Time::DeltaTime());
    if (NavMesh* surface = impl_->active.Get(); surface && surface->debugDraw && impl_->mesh) DrawDebug();
}

void NavSystem::UpdateAgents(float dt) {
    Impl& m = *impl_;
    if (!m.mesh) return;
    // A new crowd starts empty: the agents are placed again where they stand, lose their velocity
    // and ask for their destinations anew.
    if (!m.crowd || static_cast<int>(m.agents.size()) > m.capacity) m.MakeCrowd(static_cast<int>(m.agents.size()));
    if (!m.crowd) return;
    for (NavAgent* a : m.agents) {
        // Place ends by calling Prepare, so a newly placed agent also has its settings and target
        // before the crowd steps.
        if (a->crowdIndex_ < 0)
            m.Place(*a);
        else
            m.Prepare(*a);
    }
    // With no time passed the crowd stands still, but the state is still read back.
    if (dt > 0) m.crowd->update(dt, nullptr);
    for (NavAgent* a : m.agents)
        if (a->crowdIndex_ >= 0) m.Readback(*a, dt);
}

// Called each frame until it succeeds, so an agent that starts off the mesh joins once it comes
// near. The flag limits the warning to one.
void NavSystem::Impl::Place(NavAgent& a) {
    Transform* t = a.transform();
    const Vector3 at = t->Position();
    Vector3 onMesh;
    if (!Nearest(at, kPlaceExtents, onMesh)) {
        if (!a.warnedOffMesh_) Log::Warningf("NavAgent on {}: not on the navigation mesh", a.gameObject()->Path());
        a.warnedOffMesh_ = true;
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(a);
    a.crowdIndex_ = crowd->addAgent(F(onMesh), &params);
    // The crowd refuses an agent when it has no free slot; the index stays negative and the next
    // frame tries again.
    if (a.crowdIndex_ < 0) return;
    a.isOnNavMesh = true;
    // A fresh crowd agent has no hold on it. If the component is stopped, Prepare sees the
    // difference and sets the hold again.
    a.holding_ = false;
    a.arrived_ = false;
    if (a.updatePosition) t->SetPosition(onMesh);
    // Read back from the transform rather than taken from onMesh: Prepare compares exactly, and a
    // rounding difference would look like a move by code.
    a.placed_ = t->Position();
    if (a.hasDestination_) a.destinationDirty_ = true;
    Prepare(a);
}

// The order matters: a warp in the first step clears arrived_ and marks the destination dirty,
// which the hold and the request further down then act on. Needs a valid crowd index.
void NavSystem::Impl::Prepare(NavAgent& a) {
    dtCrowdAgent& ag = *crowd->getEditableAgent(a.crowdIndex_);
    // On a jump link the crowd itself carries the agent across, so a move by code is not taken
    // over then.
    if (a.updatePosition && ag.state == DT_CROWDAGENT_STATE_WALKING) {
        const Vector3 now = a.transform()->Position();
        if (!(now == a.placed_)) SyncMoved(a, ag, now);
    }
    const dtCrowdAgentParams params = ParamsOf(a);
    if (!SameParams(params, ag.params)) crowd->updateAgentParameters(a.crowdIndex_, &params);

    // An arrived agent is held just like a stopped one. Asking for zero velocity replaces the
    // crowd's move target, so when the hold ends the destination has to be requested again.
    const bool hold = a.isStopped || a.arrived_;
    if (hold != a.holding_) {
        const float zero[3] = {0, 0, 0};
        if (hold)
            crowd->requestMoveVelocity(a.crowdIndex_, zero);
        else if (a.hasDestination_)
            a.destinationDirty_ = true;
        else
            crowd->resetMoveTarget(a.crowdIndex_);
        a.holding_ = hold;
    }
    // A destination set during a hold stays dirty and is requested once the hold ends.
    if (a.destinationDirty_ && !a.holding_) Request(a);
}

// A short move slides the agent along the mesh from where it was (a wall stops it); a longer one is a
// teleport and warps it.
void NavSystem::Impl::SyncMoved(NavAgent& a, dtCrowdAgent& ag, Vector3 now) {
    a.placed_ = now;
    // Horizontal and vertical distance are judged apart. A move of 0.3 m in both x and z gives
    // 0.18, within 0.25, and slides; 0.4 m in both gives 0.32 and warps. Height may differ by up
    // to 1 m.
    const float dx = now.x - ag.npos[0], dz = now.z - ag.npos[2];
    const bool near = dx * dx + dz * dz <= kWarpDistance * kWarpDistance && std::fabs(now.y - ag.npos[1]) <= 1.0f;
    if (near && ag.corridor.getPathCount() > 0) {
        // Moving the corridor keeps the route and the velocity. The position is then taken from
        // the corridor, since the mesh may have stopped the move early.
        ag.corridor.movePosition(F(now), &mesh->Query(), &filter);
        dtVcopy(ag.npos, ag.corridor.getPos());
        return;
    }
    WarpAgent(a, now);
}

bool NavSystem::Impl::WarpAgent(NavAgent& a, Vector3 position) {
    Vector3 onMesh;
    const dtPolyRef ref = Nearest(position, kPlaceExtents, onMesh);
    // Nothing has been changed yet, so a failed warp leaves the agent's route and position as they
    // were.
    if (!ref) return false;
    // As a fresh agent at the new place, the way the crowd sets one up.
    dtCrowdAgent& ag = *crowd->getEditableAgent(a.crowdIndex_);
    ag.corridor.reset(ref, F(onMesh));
    ag.boundary.reset();
    ag.partial = false;
    ag.topologyOptTime = 0;
    ag.targetReplanTime = 0;
    ag.nneis = 0;
    ag.ncorners = 0;
    ag.desiredSpeed = 0;
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.vel, 0, 0, 0);
    dtVcopy(ag.npos, F(onMesh));
    ag.state = DT_CROWDAGENT_STATE_WALKING;
    a.velocity = a.desiredVelocity = Vector3::Zero();
    // Ends a hold that came from arriving, so that the agent sets off for its destination again
    // from the new place.
    a.arrived_ = false;
    if (a.hasDestination_) a.destinationDirty_ = true;
    if (a.updatePosition) a.transform()->SetPosition(onMesh);
    a.placed_ = a.transform()->Position();
    return true;
}

// The mark is cleared before the search, so a destination with no mesh near it is looked up once
// and not every frame. The box here is twice as large as the one for placing agents.
void NavSystem::Impl::Request(NavAgent& a) {
    a.destinationDirty_ = false;
    Vector3 onMesh;
    const dtPolyRef ref = Nearest(a.destination_, kDestinationExtents, onMesh);
    if (!ref) {
        crowd->resetMoveTarget(a.crowdIndex_);
        a.pathPending = false;
        a.hasPath = false;
        a.pathStatus = NavPathStatus::PathInvalid;
        return;
    }
    // This only files the request; the crowd finds the route during its updates, and Readback
    // reports when it is there.
    crowd->requestMoveTarget(a.crowdIndex_, ref, F(onMesh));
    a.pathPending = true;
}

void NavSystem::Impl::Readback(NavAgent& a, float dt) {
    const dtCrowdAgent& ag = *crowd->getAgent(a.crowdIndex_);
    a.velocity = V(ag.vel);
    a.desiredVelocity = V(ag.dvel);
    a.isOnOffMeshLink = ag.state == DT_CROWDAGENT_STATE_OFFMESH;
    // During a hold the crowd's target is the zero velocity and says nothing about the
    // destination, so the path fields and arrived_ keep their last values.
    if (!a.holding_ && !a.destinationDirty_) {
        a.pathPending = Pending(ag.targetState);
        switch (ag.targetState) {
            case DT_CROWDAGENT_TARGET_VALID:
                a.hasPath = true;
                // The corridor ends on the target's polygon only when the route reaches it.
                a.pathStatus = ag.corridor.getLastPoly() == ag.targetRef ? NavPathStatus::PathComplete
                                                                           : NavPathStatus::PathPartial;
                // So close to the end that the rest counts as done: it stops there.
                a.remainingDistance = Remaining(ag);
                // With a stoppingDistance of 0, a rest of 0.08 m becomes 0 and counts as arrived,
                // while 0.12 m does not. The hold takes effect in the next Prepare.
                if (a.remainingDistance <= kArrivalDistance) a.remainingDistance = 0;
                a.arrived_ = a.remainingDistance <= a.stoppingDistance;
                break;
            case DT_CROWDAGENT_TARGET_FAILED:
                a.hasPath = false;
                a.pathStatus = NavPathStatus::PathInvalid;
                break;
            case DT_CROWDAGENT_TARGET_NONE:
                a.hasPath = false;
                break;
            default:
                break;
        }
    }
    Transform* t = a.transform();
    if (a.updatePosition) {
        t->SetPosition(V(ag.npos));
        // Remembered so that the next Prepare can tell a move by other code from the crowd's own.
        a.placed_ = t->Position();
    }
    const Vector3 flat{a.velocity.x, 0, a.velocity.z};
    // The squared limit of 1e-4 is a speed of 0.01 m/s; below that the direction is too unsteady
    // to turn towards.
    if (a.updateRotation && flat.SqrMagnitude() > 1e-4f && dt > 0) {
        const Vector3 forward = t->Forward();
        // Degrees from +Z towards +X: a velocity along +Z gives 0, one along +X gives 90.
        const float yaw = std::atan2(forward.x, forward.z) * 57.29578f;
        const float goal = std::atan2(flat.x, flat.z) * 57.29578f;
        // At 120 degrees per second and a frame of 0.05 s the turn is at most 6 degrees.
        const float turn = DeltaAngle(yaw, MoveTowardsAngle(yaw, goal, a.angularSpeed * dt));
        // The first form sets the agent upright, dropping pitch and roll; the second turns it
        // about the world's up axis and keeps its tilt.
        t->SetRotation(a.updateUpAxis ? Quaternion::Euler(0, yaw + turn, 0)
                                      : Quaternion::AngleAxis(turn, Vector3::Up()) * t->Rotation());
    }
}

void NavSystem::Impl::BuildMeshLines() {
    const Color edge{0.2f, 0.6f, 1, 1};
    const Color link{0.2f, 1, 0.3f, 1};
    const dtNavMesh& nav = mesh->Mesh();
    // Raised by 5 cm so that the lines do not flicker against the ground.
    const Vector3 lift{0, 0.05f, 0};
    // Counts tile slots, not tiles; an unused slot has no header.
    for (int i = 0; i < nav.getMaxTiles(); ++i) {
        const dtMeshTile* tile = nav.getTile(i);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
                meshLines.push_back({V(&tile->verts[poly.verts[0] * 3]) + lift, V(&tile->verts[poly.verts[1] * 3]) + lift, link});
                continue;
            }
            // The modulo closes the outline: four vertices give 0-1, 1-2, 2-3 and 3-0.
            for (int k = 0; k < poly.vertCount; ++k)
                meshLines.push_back({V(&tile->verts[poly.verts[k] * 3]) + lift,
                                     V(&tile->verts[poly.verts[(k + 1) % poly.vertCount] * 3]) + lift, edge});
        }
    }
}

void NavSystem::DrawDebug() {
    Impl& m = *impl_;
    // The lines are made once and kept; RemoveSurface and UseTiles empty the list, which brings
    // them here again.
    if (m.meshLines.empty()) m.BuildMeshLines();
    DebugLines& lines = DebugLines::Get();
    for (const DebugLines::Line& l : m.meshLines) lines.Add(l.from, l.to, l.color);
    const Color path{1, 0.85f, 0.2f, 1};
    const Vector3 lift{0, 0.1f, 0};
    for (const NavAgent* a : m.agents) {
        if (a->crowdIndex_ < 0 || !m.crowd) continue;
        const dtCrowdAgent& ag = *m.crowd->getAgent(a->crowdIndex_);
        // Runs from the agent through the corners the crowd holds now, so a long route shows only
        // its nearest part.
        Vector3 from = V(ag.npos);
        for (int i = 0; i < ag.ncorners; ++i) {
            const Vector3 to = V(&ag.cornerVerts[i * 3]);
            lines.Add(from + lift, to + lift, path);
            from = to;
        }
        // A 2 m upright line marks the agent even when it has no corners to draw.
        lines.Add(V(ag.npos), V(ag.npos) + Vector3{0, 2, 0}, path);
    }
}

}  // namespace engine
