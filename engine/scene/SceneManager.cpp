/*
 * Carries each scene load from request to live scene. Requests wait in loads_ until EndOfFrame,
 * run by the world in its SceneLoads phase, drives them through Advance; LoadNow drives a load of
 * its own the same way without the queue. Advance reads and plans the file, creates the objects
 * and applies their fields, then ends in Activate or Fail. The AsyncOperation is shared with the
 * caller, who watches progress in it and can hold back activation.
 */
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneDescription.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An asynchronous load spreads object creation over about this many frames.
constexpr size_t kAsyncFrames = 8;

}  // namespace

// What one load keeps between calls of Advance. The description lives here beside the builder
// because the builder's plan points into it, so it must not be replaced or moved after planning.
// The scene belongs to the world and is null until planning and again after Fail.
struct SceneManager::Load {
    std::string request;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool async = false;
    std::shared_ptr<AsyncOperation> op = std::make_shared<AsyncOperation>();
    std::string name;
    std::string file;
    int buildIndex = -1;
    SceneDescription description;
    std::unique_ptr<SceneBuilder> builder;
    Scene* scene = nullptr;
    bool planned = false;
    bool finished = false;
    bool quiet = false;  ///< the caller reports errors itself instead of the log
    bool pathAllowed = false;  ///< a file path besides a build-list name (LoadNow only)
};

namespace {

// "Cave" is a name; "Cave.yaml" and "scenes/Cave" count as paths.
bool IsPath(std::string_view nameOrPath) {
    return nameOrPath.find('/') != std::string_view::npos || nameOrPath.ends_with(".yaml");
}

}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {
    world_.AddPhase(FrameWork::SceneLoads, [this] { EndOfFrame(); });
}

// Defined here because destroying loads_ needs the complete Load type.
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() { return World::Current().Service<SceneManager>(); }

// Read on first use and then cached, so later changes to the build list on disk are not picked up
// by this manager.
const BuildList& SceneManager::Build() {
    if (!buildRead_) {
        build_ = BuildList::Read(world_.Options().contentDir);
        buildRead_ = true;
    }
    return build_;
}

// A path is used as given and may be missing from the build list, which leaves buildIndex
// negative; a name must be listed and maps to scenes/<name>.yaml under the content directory. On
// failure name and buildIndex may already have been written, so only the empty result counts.
std::string SceneManager::ResolveFile(std::string_view nameOrPath, std::string& name, int& buildIndex,
                                      std::string& error) {
    if (IsPath(nameOrPath)) {
        fs::path file(nameOrPath);
        if (!fs::exists(file)) {
            error = fmt::format("scene file \"{}\" does not exist", nameOrPath);
            return {};
        }
        name = file.stem().string();
        buildIndex = Build().IndexOf(name);
        return file.string();
    }
    name = std::string(nameOrPath);
    buildIndex = Build().IndexOf(name);
    if (buildIndex < 0) {
        error = fmt::format("scene \"{}\" is not in the build list (content/build.yaml)", nameOrPath);
        return {};
    }
    fs::path file = fs::path(world_.Options().contentDir) / "scenes" / (name + ".yaml");
    if (!fs::exists(file)) {
        error = fmt::format("scene \"{}\" is in the build list but {} does not exist", name, file.string());
        return {};
    }
    return file.string();
}

// Only queues the request. The name is checked in Advance, so a wrong one is reported at the end
// of the frame and not to this caller.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto load = std::make_unique<Load>();
    load->request = name;
    load->mode = mode;
    loads_.push_back(std::move(load));
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const BuildList& build = Build();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build.scenes.size())) {
        Log::Errorf("Cannot load scene with build index {}: the build has {} scenes", buildIndex, build.scenes.size());
        return;
    }
    LoadScene(build.scenes[static_cast<size_t>(buildIndex)], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    LoadScene(name, mode);
    // Relies on the overload by name always appending, which makes back() the load just requested.
    loads_.back()->async = true;
    return loads_.back()->op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const BuildList& build = Build();
    // Checked here as well because the synchronous overload queues nothing for a bad index. The
    // caller gets an operation that is already done, so it can poll it like any other.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build.scenes.size())) {
        auto op = std::make_shared<AsyncOperation>();
        op->error = fmt::format("Cannot load scene with build index {}: the build has {} scenes", buildIndex,
                                build.scenes.size());
        op->isDone = true;
        Log::Error(op->error);
        return op;
    }
    return LoadSceneAsync(build.scenes[static_cast<size_t>(buildIndex)], mode);
}

std::vector<std::string> SceneManager::LoadNow(std::string_view nameOrPath, LoadSceneMode mode) {
    Load load;
    load.request = nameOrPath;
    load.mode = mode;
    load.quiet = true;
    load.pathAllowed = true;
    while (!load.finished) Advance(load);
    if (!load.op->error.empty()) {
        std::vector<std::string> errors;
        // Undoes the joining in Fail: "a\nb" yields "a" from 0 to 1 and "b" from 2 to 3, then
        // start is 4 and the loop ends. A message that itself holds line breaks comes back as
        // several entries.
        size_t start = 0;
        const std::string& e = load.op->error;
        while (start <= e.size()) {
            size_t end = e.find('\n', start);
            if (end == std::string::npos) end = e.size();
            errors.push_back(e.substr(start, end - start));
            start = end + 1;
        }
        return errors;
    }
    return {};
}

// Ends the load and removes its half-built scene from the world. op->error is never left empty,
// since LoadNow tells failure from success by it.
void SceneManager::Fail(Load& load, std::vector<std::string> errors) {
    std::string joined;
    for (const std::string& e : errors) {
        AppendJoined(joined, "\n", e);
        if (!load.quiet) Log::Error(e);
    }
    if (load.scene) world_.UnloadScene(load.scene);
    load.scene = nullptr;
    load.op->error = joined.empty() ? "scene load failed" : joined;
    loadErrors_ = errors.empty() ? std::vector<std::string>{load.op->error} : std::move(errors);
    load.op->isDone = true;
    load.finished = true;
}

// Parse and plan, then create objects (all at once, or a share per frame when asynchronous), then read
// the fields, then go live once activation is allowed. Problems found while parsing do not stop the
// build, so that one load reports every error of the file; a load with any error never goes live.
void SceneManager::Advance(Load& load) {
    // Runs once per load. A failure in here sets finished, so the callers do not advance the load
    // again.
    if (!load.planned) {
        std::string error;
        if (!load.pathAllowed && IsPath(load.request))
            return Fail(load, {fmt::format(
                                  "Cannot load scene \"{}\": a scene is loaded here by its name in the build "
                                  "list (content/build.yaml), not by a file path",
                                  load.request)});
        load.file = ResolveFile(load.request, load.name, load.buildIndex, error);
        if (load.file.empty()) return Fail(load, {fmt::format("Cannot load scene \"{}\": {}", load.request, error)});
        load.builder = std::make_unique<SceneBuilder>(load.file, world_.Service<AssetDatabase>());
        // The builder is also the ReadContext, so parsing problems gather in the list that
        // HasErrors checks after the fields are applied.
        load.description = world_.Service<Resources>().ReadFile(load.file, "scene", *load.builder);
        load.scene = world_.CreateScene(load.name, load.file, load.buildIndex);
        // While unloaded, the scene is skipped by FindScene and left standing when another Single
        // load activates.
        load.scene->SetLoaded(false);
        load.builder->Plan(load.description, load.scene, nullptr);
        load.planned = true;
        if (load.async) return;
    }
    const size_t total = load.builder->PlannedCount();
    // Rounds up: 20 objects give (20 + 7) / 8 = 3 per frame, done in 7 frames. The minimum of 1
    // covers an empty scene.
    const size_t budget = load.async ? std::max<size_t>(1, (total + kAsyncFrames - 1) / kAsyncFrames) : total;
    if (!load.builder->CreateSome(budget)) {
        load.op->progress = 0.9f * static_cast<float>(load.builder->CreatedCount()) / static_cast<float>(total);
        return;
    }
    // Progress doubles as the mark that the fields are still unread. Creation keeps it below 0.9,
    // so a load waiting for activation does not apply them again each frame; nothing else may
    // write it.
    if (load.op->progress < 0.9f) {
        load.builder->ApplyFields();
        if (load.builder->HasErrors()) return Fail(load, load.builder->Errors());
        load.op->progress = 0.9f;
    }
    // If held back, the load stays queued and returns here next frame. Synchronous loads never
    // hand out their op, so the loops that run them to the end cannot wait here forever.
    if (load.op->allowSceneActivation) Activate(load);
}

void SceneManager::Activate(Load& load) {
    if (load.mode == LoadSceneMode::Single) {
        // Scenes that other loads are still building stay: those loads go on and own them.
        std::vector<Scene*> old;
        // Collected first, because unloading changes the list being walked.
        for (const auto& s : world_.Scenes())
            if (s.get() != load.scene && s->IsLoaded()) old.push_back(s.get());
        for (Scene* s : old) world_.UnloadScene(s);
    }
    // Set before MakeLive, so code that runs as the objects go live already finds this scene
    // loaded.
    load.scene->SetLoaded(true);
    if (load.mode == LoadSceneMode::Single) loadErrors_.clear();
    if (load.mode == LoadSceneMode::Single || !world_.ActiveScene()) world_.SetActiveScene(load.scene);
    std::vector<GameObject*> roots = load.builder->Roots();
    world_.GetLifecycle().MakeLive(roots);
    load.op->progress = 1.0f;
    load.op->isDone = true;
    load.finished = true;
    Scene* scene = load.scene;
    // Iterates over a copy, as a listener may add or remove listeners. Such changes count from the
    // next load; one removed during this round is still called.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(scene, load.mode);
}

void SceneManager::EndOfFrame() {
    // Loads requested during this pass (by sceneLoaded listeners or Awake calls) start next frame.
    const size_t count = loads_.size();
    for (size_t i = 0; i < count && i < loads_.size(); ++i) {
        // Each Load is held by pointer, so this reference stays valid when a listener queues
        // another load and loads_ grows.
        Load& load = *loads_[i];
        if (!load.async) {
            while (!load.finished) Advance(load);
        } else if (!load.finished) {
            Advance(load);
        }
    }
    // Erased only after the pass, so the indices above hold. Callers keep their op through the
    // shared pointer.
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [](const auto& l) { return l->finished; }), loads_.end());
}

void SceneManager::UnloadScene(Scene* scene) { world_.UnloadScene(scene); }

Scene* SceneManager::ActiveScene() const { return world_.ActiveScene(); }

Scene* SceneManager::FindScene(std::string_view name) const {
    for (const auto& s : world_.Scenes())
        if (s->Name() == name && s->IsLoaded()) return s.get();
    return nullptr;
}

// Ids start at 1 and are not reused, so removing with an old id does nothing.
int SceneManager::AddSceneLoaded(std::function<void(Scene*, LoadSceneMode)> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void SceneManager::RemoveSceneLoaded(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

}  // namespace engine
