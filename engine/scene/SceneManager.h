// Loading scenes by name, build index or path: replacing every loaded scene or additively, at the end
// of the frame or asynchronously over frames with progress, and notifying when a scene is loaded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/BuildList.h"

namespace engine {

class Scene;
class SceneBuilder;
struct SceneDescription;

enum class LoadSceneMode { Single, Additive };

/// Progress of an asynchronous load: rises from 0 to 0.9 while objects are created, reaches 1 and done
/// once the scene is live. A load that fails is done with `error` set and nothing loaded.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string error;
};

class SceneManager : public WorldService {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;
    static SceneManager& Get();

    const BuildList& Build();
    int SceneCountInBuild() { return static_cast<int>(Build().scenes.size()); }

    /// Loads at the end of this frame, by build-list name or index only: the game's names come from scene
    /// data, which must not make it read a file elsewhere, so a path is refused with an error.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads at once (before the first frame of a run), by name or by path (the command line, tools);
    /// returns the errors, empty on success.
    std::vector<std::string> LoadNow(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    void UnloadScene(Scene* scene);

    Scene* ActiveScene() const;
    Scene* FindScene(std::string_view name) const;

    int AddSceneLoaded(std::function<void(Scene*, LoadSceneMode)> listener);
    void RemoveSceneLoaded(int id);

    /// The errors of the last load that failed, until a scene loads in its place; a window shows them.
    const std::vector<std::string>& LoadErrors() const { return loadErrors_; }

    /// The file of a scene name or path, or empty with `error` set.
    std::string ResolveFile(std::string_view nameOrPath, std::string& name, int& buildIndex, std::string& error);

private:
    struct Load;
    void EndOfFrame();
    void Advance(Load& load);
    void Activate(Load& load);
    void Fail(Load& load, std::vector<std::string> errors);

    World& world_;
    bool buildRead_ = false;
    BuildList build_;
    std::vector<std::unique_ptr<Load>> loads_;
    std::vector<std::string> loadErrors_;
    std::vector<std::pair<int, std::function<void(Scene*, LoadSceneMode)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
