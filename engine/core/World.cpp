#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

World::World(WorldOptions options)
    : options_(std::move(options)),
      previous_(current_),
      lifecycle_(std::make_unique<Lifecycle>(*this)),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      invokes_(std::make_unique<InvokeScheduler>(*this)),
      random_(std::make_unique<Random>(options_.seed)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", "", -1)) {
    current_ = this;
}

// Objects end first (their callbacks may still use services), then services in reverse creation order.
World::~World() {
    current_ = this;
    while (!scenes_.empty()) UnloadScene(scenes_.back().get());
    while (!persistentScene_->roots_.empty()) lifecycle_->DestroyImmediate(persistentScene_->roots_.back());
    // A service is out of reach before its destructor runs, while the earlier ones still are.
    while (!services_.empty()) {
        auto [index, service] = std::move(services_.back());
        services_.pop_back();
        servicesByIndex_[index] = nullptr;
        service.reset();
    }
    current_ = previous_;
}

size_t World::NextServiceIndex() {
    static std::atomic<size_t> next = 0;
    return next++;
}

void World::AddPhase(FramePhase phase, int order, std::function<void()> work) {
    auto& list = phases_[phase];
    list.push_back({order, list.size(), std::move(work)});
    std::stable_sort(list.begin(), list.end(), [](const PhaseWork& a, const PhaseWork& b) {
        return a.order < b.order;
    });
}

constexpr bool RowsFollowFrameWork() {
    for (size_t i = 0; i < std::size(kFrameWork); ++i)
        if (static_cast<size_t>(kFrameWork[i].work) != i) return false;
    return std::size(kFrameWork) == static_cast<size_t>(FrameWork::SceneLoads) + 1;
}
static_assert(RowsFollowFrameWork(), "kFrameWork has one row per FrameWork, in its order");

void World::AddPhase(FrameWork work, std::function<void()> run) {
    const FrameWorkSlot& slot = kFrameWork[static_cast<size_t>(work)];
    AddPhase(slot.phase, slot.order, std::move(run));
}

void World::RunPhase(FramePhase phase) {
    auto it = phases_.find(phase);
    if (it == phases_.end()) return;
    // Work added during the phase sorts in anywhere, so the pass runs over the list as it began; the
    // new work runs from the next frame on.
    const std::vector<PhaseWork> list = it->second;
    for (const PhaseWork& entry : list) entry.work();
}

void World::Frame() { Frame(options_.fps > 0 ? 1.0 / options_.fps : 1.0 / 60.0); }

void World::AdvanceClock(double realDelta) {
    Clock& c = clock_;
    ++c.frameCount;
    c.unscaledDeltaTime = static_cast<float>(realDelta);
    c.realTime += realDelta;
    c.frameStartTime = c.gameTime;
    c.beforePhysicsSteps = true;
    const double gameDelta = std::min(realDelta, static_cast<double>(c.maximumDeltaTime)) * c.timeScale;
    c.deltaTime = static_cast<float>(gameDelta);
    c.gameTime += gameDelta;
    c.fixedAccumulator += gameDelta;
}

// Fixed steps of game time: each runs the physics-step callbacks, the simulation (with trigger
// callbacks), then routines waiting for a physics step. None while the time scale is 0.
void World::PhysicsSteps() {
    Clock& c = clock_;
    const double step = c.fixedDeltaTime;
    while (c.fixedAccumulator + 1e-9 >= step) {
        c.fixedAccumulator -= step;
        c.fixedTime += step;
        c.inPhysicsStep = true;
        lifecycle_->RunList(UpdateList::FixedUpdate);
        RunPhase(FramePhase::PhysicsStep);
        ++c.physicsStepCount;
        routines_->ResumePhysicsStep();
        c.inPhysicsStep = false;
    }
    c.beforePhysicsSteps = false;
}

// One frame, in this order; each module's work is its row of kFrameWork (World.h), "name (order)":
//  1. input: window events (0), web requests (5), advertisement callbacks (6), pop-up answers (7) and
//     the input script (10) feed keys, axes, touches and answers; then UI pointer events (100), presses
//     on colliders (110) and menu keys (110)
//  2. physics steps as the accumulated game time asks (PhysicsSteps): per step the physics-step
//     callbacks, then the simulation (0) with its trigger callbacks, cameras updated in the physics
//     step (1000), then routines waiting for a physics step
//  3. start calls of everything enabled since the last frame, then frame updates
//  4. routines resume, then delayed calls
//  5. navigation agents (-10), animation (0), then late updates, then UI layout (0), cut-scene
//     directors (5), tweens (10), IK solves (15), trails and particles (20), narration (40), audio voices
//     (50), the camera controller (1000)
//  6. rendering (0, windowed and screenshot runs only)
//  7. deferred destroys, then debug lines dropped (-10), input ages (0), test buttons age (0), address
//     openers reaped (50), scene loads that are due (100)
void World::Frame(double realDelta) {
    current_ = this;
    AdvanceClock(realDelta);
    RunPhase(FramePhase::Input);
    PhysicsSteps();
    lifecycle_->RunStarts();
    lifecycle_->RunList(UpdateList::Update);
    routines_->ResumeFrame();
    invokes_->Run();
    RunPhase(FramePhase::Animation);
    lifecycle_->RunList(UpdateList::LateUpdate);
    RunPhase(FramePhase::AfterLateUpdate);
    RunPhase(FramePhase::Render);
    lifecycle_->FlushDestroys();
    RunPhase(FramePhase::EndOfFrame);
}

void World::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void World::RunSeconds(double seconds) {
    const double end = clock_.realTime + seconds - 1e-9;
    while (clock_.realTime < end) Frame();
}

Scene* World::CreateScene(std::string name, std::string path, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), std::move(path), buildIndex));
    Scene* scene = scenes_.back().get();
    if (!activeScene_) activeScene_ = scene;
    return scene;
}

void World::UnloadScene(Scene* scene) {
    while (!scene->roots_.empty()) lifecycle_->DestroyImmediate(scene->roots_.back());
    scene->loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
    if (activeScene_ == scene) activeScene_ = nullptr;
    if (it != scenes_.end()) scenes_.erase(it);
    if (!activeScene_ && !scenes_.empty()) activeScene_ = scenes_.front().get();
}

void World::DontDestroyOnLoad(GameObject* object) {
    Transform* root = object->transform()->Root();
    GameObject* top = root->gameObject();
    if (top->scene_ == persistentScene_.get()) return;
    if (Scene* from = top->scene_) from->RemoveRoot(top);
    persistentScene_->roots_.push_back(top);
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = persistentScene_.get();
        for (Transform* c : t->Children()) stack.push_back(c);
    }
}

GameObject* World::StoreObject(std::unique_ptr<GameObject> object) {
    object->storeIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

// Swap-remove keeps deletion O(1); the store's order means nothing (scenes keep the order).
void World::DeleteObject(GameObject* object) {
    const size_t index = object->storeIndex_;
    FW_INVARIANT(index < objects_.size() && objects_[index].get() == object, "object store out of step");
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->storeIndex_ = index;
    }
    objects_.pop_back();
}

}  // namespace engine
