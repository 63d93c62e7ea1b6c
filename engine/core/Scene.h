// A loaded scene: its name, build index and root objects in order.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, std::string path, int buildIndex)
        : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    /// Position in the build list, or -1 for scenes loaded by path and the persistent scene.
    int BuildIndex() const { return buildIndex_; }
    const std::vector<GameObject*>& RootObjects() const { return roots_; }
    /// False while a load is still building it: its objects are not found yet.
    bool IsLoaded() const { return loaded_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }

private:
    // Searches from the back: the root taken out is usually the newest (a child just built and
    // parented, or the last root of a scene being torn down), so this stays O(1) in those cases.
    void RemoveRoot(GameObject* object) {
        auto it = std::find(roots_.rbegin(), roots_.rend(), object);
        if (it != roots_.rend()) roots_.erase(std::next(it).base());
    }

    friend class World;
    friend class Lifecycle;
    friend class Transform;
    friend class GameObject;
    std::string name_;
    std::string path_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
