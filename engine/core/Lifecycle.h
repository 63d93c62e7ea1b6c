// Lifecycle dispatch: creation (Awake), enabling and disabling, start, the per-frame callback lists and
// deferred destruction, all in one place. The order of each phase is written next to its function; the
// invariants it relies on are asserted (debug builds stop with the broken one's message).
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class World;

/// The per-frame callback lists; a behaviour joins them once it has started.
enum class UpdateList : uint8_t { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

class Lifecycle {
public:
    explicit Lifecycle(World& world) : world_(world) {}

    // Structural changes, called by GameObject, Transform and Behaviour.
    void ComponentAttached(Component* component);
    void SetObjectActive(GameObject* object, bool active);
    void SetBehaviourEnabled(Behaviour* behaviour, bool enabled);
    /// After a re-parent: the object's hierarchy activity may have changed.
    void HierarchyChanged(GameObject* object);
    /// Brings freshly built objects to life: every component's Awake first, then every OnEnable, each in
    /// depth-first scene order. Used by scene loads and instantiation.
    void MakeLive(const std::vector<GameObject*>& roots);

    void Destroy(Object* object);
    void DestroyImmediate(Object* object);

    // Frame phases, called by World::Frame.
    void RunStarts();
    void RunList(UpdateList list);
    void FlushDestroys();

    /// Runs one component callback; an exception is logged with the object's path and swallowed.
    template <class F>
    void Guard(Component* component, const char* callback, F&& f);

    /// The behaviours on a list.
    size_t ListSize(UpdateList list) const {
        const List& l = lists_[static_cast<int>(list)];
        return l.items.size() - l.holes;
    }

private:
    struct List {
        std::vector<Behaviour*> items;
        size_t holes = 0;
        int iterating = 0;
    };

    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void CollectBecomingActive(GameObject* object, std::vector<GameObject*>& out);
    void AwakeAndEnable(const std::vector<GameObject*>& objects);
    void Enable(Behaviour* behaviour);
    void AddToLists(Behaviour* behaviour);
    template <UpdateList Which>
    void RunListOf();
    void Disable(Behaviour* behaviour);
    void AddToList(UpdateList list, Behaviour* behaviour);
    void RemoveFromList(UpdateList list, Behaviour* behaviour);
    void Compact(List& list, UpdateList which);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void ReportError(Component* component, const char* callback, const char* what);

    World& world_;
    List lists_[3];
    std::vector<Behaviour*> startPending_;  // in the order enabled; a behaviour disabled before its start leaves a hole
    bool runningStarts_ = false;
    std::vector<ObjectHandle> destroyQueue_;
};

template <class F>
void Lifecycle::Guard(Component* component, const char* callback, F&& f) {
    try {
        f();
    } catch (const InvariantError&) {
        throw;
    } catch (const std::exception& e) {
        ReportError(component, callback, e.what());
    } catch (...) {
        ReportError(component, callback, "unknown exception");
    }
}

}  // namespace engine
