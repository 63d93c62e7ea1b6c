// The running engine: clock, scenes, objects, lifecycle dispatch, routines and delayed calls, and the
// services engine modules attach to it (physics, scene loading, input, ...). One world is current at a
// time; static engine APIs (Time, Log, GameObject::Find) act on it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Time.h"

namespace engine {

class GameObject;
class Lifecycle;
class Random;
class RoutineScheduler;
class InvokeScheduler;
class Scene;

/// Points in the frame where engine modules plug in their work (see World::Frame for the order).
enum class FramePhase { Input, PhysicsStep, Animation, AfterLateUpdate, Render, EndOfFrame };

/// Each engine module's work in the frame, one row of kFrameWork.
enum class FrameWork {
    WindowEvents, WebRequests, AdCallbacks, PopupAnswers, InputScript, UiPointers, ColliderPointers, MenuKeys,
    PhysicsSimulation, CamerasInPhysicsStep,
    Navigation, Animation,
    UiLayout, CutsceneDirectors, Tweens, InverseKinematics, Graphics, Narration, AudioVoices, CameraController,
    Rendering,
    DebugLinesDropped, InputAges, TestButtonsAge, OpenersReaped, SceneLoads,
};

struct FrameWorkSlot {
    FrameWork work;
    FramePhase phase;
    int order;  ///< within the phase; lower runs first, equal orders in the order they were added
    std::string_view name;
};

/// The one table of where each module's work runs in the frame; World::Frame's comment lists it as
/// "name (order)" and a test keeps the two in step. Rows in FrameWork order.
inline constexpr FrameWorkSlot kFrameWork[] = {
    {FrameWork::WindowEvents, FramePhase::Input, 0, "window events"},
    {FrameWork::WebRequests, FramePhase::Input, 5, "web requests"},
    {FrameWork::AdCallbacks, FramePhase::Input, 6, "advertisement callbacks"},
    {FrameWork::PopupAnswers, FramePhase::Input, 7, "pop-up answers"},
    {FrameWork::InputScript, FramePhase::Input, 10, "input script"},
    {FrameWork::UiPointers, FramePhase::Input, 100, "UI pointer events"},
    {FrameWork::ColliderPointers, FramePhase::Input, 110, "presses on colliders"},
    {FrameWork::MenuKeys, FramePhase::Input, 110, "menu keys"},
    {FrameWork::PhysicsSimulation, FramePhase::PhysicsStep, 0, "simulation"},
    // After the simulation and anything else a module runs in the physics step.
    {FrameWork::CamerasInPhysicsStep, FramePhase::PhysicsStep, 1000, "cameras updated in the physics step"},
    {FrameWork::Navigation, FramePhase::Animation, -10, "navigation agents"},
    {FrameWork::Animation, FramePhase::Animation, 0, "animation"},
    {FrameWork::UiLayout, FramePhase::AfterLateUpdate, 0, "UI layout"},
    {FrameWork::CutsceneDirectors, FramePhase::AfterLateUpdate, 5, "cut-scene directors"},
    {FrameWork::Tweens, FramePhase::AfterLateUpdate, 10, "tweens"},
    // After everything that places characters and IK targets (late updates, cut-scenes, tweens).
    {FrameWork::InverseKinematics, FramePhase::AfterLateUpdate, 15, "IK solves"},
    {FrameWork::Graphics, FramePhase::AfterLateUpdate, 20, "trails and particles"},
    {FrameWork::Narration, FramePhase::AfterLateUpdate, 40, "narration"},
    {FrameWork::AudioVoices, FramePhase::AfterLateUpdate, 50, "audio voices"},
    // After cut-scene directors and tweens, which place cameras and their targets.
    {FrameWork::CameraController, FramePhase::AfterLateUpdate, 1000, "the camera controller"},
    {FrameWork::Rendering, FramePhase::Render, 0, "rendering"},
    {FrameWork::DebugLinesDropped, FramePhase::EndOfFrame, -10, "debug lines dropped"},
    {FrameWork::InputAges, FramePhase::EndOfFrame, 0, "input ages"},
    {FrameWork::TestButtonsAge, FramePhase::EndOfFrame, 0, "test buttons age"},
    {FrameWork::OpenersReaped, FramePhase::EndOfFrame, 50, "address openers reaped"},
    {FrameWork::SceneLoads, FramePhase::EndOfFrame, 100, "scene loads that are due"},
};

/// Per-world state of an engine module, created on first use by World::Service.
class WorldService {
  public:
    virtual ~WorldService() = default;
};

struct WorldOptions {
    double fps = 60;         ///< simulated frames per second of headless runs
    uint64_t seed = 0;       ///< seed of the shared random source
    std::string contentDir;  ///< folder with build.yaml, scenes/, resources/, assets/
    std::string dataDir;     ///< persistent data folder
    /// What the build made from the content (`fernwhist generate`): spoken lines in narration/,
    /// synthesised sounds in sounds/. Empty: no narration, and those sounds are silent.
    std::string generatedDir;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current() {
        FW_INVARIANT(current_ != nullptr, "no world is running");
        return *current_;
    }
    static World* CurrentOrNull() { return current_; }

    const WorldOptions& Options() const { return options_; }
    Clock& GetClock() { return clock_; }
    Lifecycle& GetLifecycle() { return *lifecycle_; }
    RoutineScheduler& Routines() { return *routines_; }
    InvokeScheduler& Invokes() { return *invokes_; }
    Random& GetRandom() { return *random_; }

    /// The module state of type T for this world, created on first use. T takes a World& or nothing.
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;
    /// Each service type's slot, the same in every world: numbered on the type's first use.
    template <class T>
    static size_t ServiceIndex();

    /// Registers a module's work at its row of kFrameWork.
    void AddPhase(FrameWork work, std::function<void()> run);
    /// Registers work at any place of a phase (tests); lower `order` runs first within a phase.
    void AddPhase(FramePhase phase, int order, std::function<void()> work);

    /// One frame with the simulated clock (real delta 1/fps).
    void Frame();
    /// One frame of `realDelta` seconds of real time.
    void Frame(double realDelta);
    void RunFrames(int count);
    /// Frames until at least `seconds` of real time have passed.
    void RunSeconds(double seconds);

    // Scenes.
    Scene* CreateScene(std::string name, std::string path, int buildIndex);
    /// Destroys every object of the scene at once and forgets it.
    void UnloadScene(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    /// Holds the objects that survive scene loads.
    Scene* PersistentScene() const { return persistentScene_.get(); }
    /// Moves a root object (with its children) to the persistent scene.
    void DontDestroyOnLoad(GameObject* object);

    // Object storage (owned here; scenes and transforms hold non-owning pointers).
    GameObject* StoreObject(std::unique_ptr<GameObject> object);
    void DeleteObject(GameObject* object);
    size_t ObjectCount() const { return objects_.size(); }

  private:
    static size_t NextServiceIndex();
    template <class T>
    T& CreateService(size_t index);
    void RunPhase(FramePhase phase);
    void PhysicsSteps();
    void AdvanceClock(double realDelta);

    struct PhaseWork {
        int order;
        size_t sequence;
        std::function<void()> work;
    };

    WorldOptions options_;
    Clock clock_;
    World* previous_ = nullptr;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<InvokeScheduler> invokes_;
    std::unique_ptr<Random> random_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistentScene_;
    Scene* activeScene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::map<FramePhase, std::vector<PhaseWork>> phases_;
    // Services in creation order (they end in reverse), and by their slot for lookups.
    std::vector<std::pair<size_t, std::unique_ptr<WorldService>>> services_;
    std::vector<WorldService*> servicesByIndex_;
    static inline World* current_ = nullptr;
};

template <class T>
size_t World::ServiceIndex() {
    static const size_t index = NextServiceIndex();
    return index;
}

template <class T>
T& World::Service() {
    if (T* found = FindService<T>()) return *found;
    return CreateService<T>(ServiceIndex<T>());
}

template <class T>
T* World::FindService() const {
    const size_t index = ServiceIndex<T>();
    return index < servicesByIndex_.size() ? static_cast<T*>(servicesByIndex_[index]) : nullptr;
}

template <class T>
T& World::CreateService(size_t index) {
    std::unique_ptr<T> created;
    if constexpr (std::is_constructible_v<T, World&>)
        created = std::make_unique<T>(*this);
    else
        created = std::make_unique<T>();
    T& ref = *created;
    if (servicesByIndex_.size() <= index) servicesByIndex_.resize(index + 1, nullptr);
    servicesByIndex_[index] = &ref;
    services_.emplace_back(index, std::move(created));
    return ref;
}

}  // namespace engine
