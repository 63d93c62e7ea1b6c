#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefetch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

Behaviour* AsBehaviour(Component* c) { return dynamic_cast<Behaviour*>(c); }

constexpr size_t kPrefetchAhead = 16;

bool ParentActive(const GameObject* object) {
    const Transform* parent = object->transform()->Parent();
    return parent ? parent->gameObject()->ActiveInHierarchy() : true;
}

}  // namespace

void Lifecycle::ReportError(Component* component, const char* callback, const char* what) {
    const TypeInfo* type = component->Type();
    Log::Errorf("{}: {}.{}: {}", component->gameObject()->Path(), type ? type->Name() : "Component", callback,
                what);
}

// A component added to a live, active object is created and enabled at once.
void Lifecycle::ComponentAttached(Component* component) {
    GameObject* object = component->gameObject();
    if (!object->live_ || !object->activeInHierarchy_) return;
    Behaviour* b = AsBehaviour(component);
    if (!b) return;
    b->awoken_ = true;
    Guard(b, "Awake", [&] { b->Awake(); });
    if (b->enabled_ && !b->enabledState_ && !b->destroyed_ && object->activeInHierarchy_) Enable(b);
}

void Lifecycle::SetObjectActive(GameObject* object, bool active) {
    if (object->activeSelf_ == active) return;
    object->activeSelf_ = active;
    if (!object->live_) return;
    if (active && ParentActive(object)) Activate(object);
    else if (!active && object->activeInHierarchy_) Deactivate(object);
}

void Lifecycle::SetBehaviourEnabled(Behaviour* b, bool enabled) {
    if (b->enabled_ == enabled) return;
    b->enabled_ = enabled;
    if (!b->gameObject() || !b->gameObject()->live_ || !b->gameObject()->activeInHierarchy_) return;
    if (enabled && !b->enabledState_ && b->awoken_ && !b->destroyed_) Enable(b);
    else if (!enabled && b->enabledState_) Disable(b);
}

void Lifecycle::HierarchyChanged(GameObject* object) {
    if (!object->live_ || object->destroyPending_) return;
    bool shouldBeActive = object->activeSelf_ && ParentActive(object);
    if (shouldBeActive && !object->activeInHierarchy_) Activate(object);
    else if (!shouldBeActive && object->activeInHierarchy_) Deactivate(object);
}

// Objects are collected depth-first (parent before children, children in sibling order); inactive
// subtrees are skipped.
void Lifecycle::CollectBecomingActive(GameObject* object, std::vector<GameObject*>& out) {
    if (!object->activeSelf_ || object->destroyPending_) return;
    object->activeInHierarchy_ = true;
    out.push_back(object);
    for (Transform* child : object->transform()->Children()) CollectBecomingActive(child->gameObject(), out);
}

// Every Awake of the batch runs before any OnEnable of it, so scene singletons are registered before
// anything is enabled. A callback may change the hierarchy; each step re-checks the state it needs.
void Lifecycle::AwakeAndEnable(const std::vector<GameObject*>& objects) {
    std::vector<ObjectHandle> handles;
    handles.reserve(objects.size());
    for (GameObject* o : objects) handles.push_back(o->Handle());
    for (ObjectHandle h : handles) {
        auto* object = static_cast<GameObject*>(Object::Resolve(h));
        if (!object) continue;
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Behaviour* b = AsBehaviour(object->components_[i].get());
            if (!b || b->awoken_ || b->destroyed_ || !object->activeInHierarchy_) continue;
            b->awoken_ = true;
            Guard(b, "Awake", [&] { b->Awake(); });
        }
    }
    for (ObjectHandle h : handles) {
        auto* object = static_cast<GameObject*>(Object::Resolve(h));
        if (!object) continue;
        for (size_t i = 0; i < object->components_.size(); ++i) {
            Behaviour* b = AsBehaviour(object->components_[i].get());
            if (b && b->awoken_ && b->enabled_ && !b->enabledState_ && !b->destroyed_ &&
                object->activeInHierarchy_)
                Enable(b);
        }
    }
}

void Lifecycle::Activate(GameObject* object) {
    std::vector<GameObject*> objects;
    CollectBecomingActive(object, objects);
    AwakeAndEnable(objects);
}

// Disables parents before children.
void Lifecycle::Deactivate(GameObject* object) {
    if (!object->activeInHierarchy_) return;
    object->activeInHierarchy_ = false;
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Behaviour* b = AsBehaviour(object->components_[i].get());
        if (b && b->enabledState_) Disable(b);
    }
    std::vector<Transform*> children = object->transform()->Children();
    for (Transform* child : children) Deactivate(child->gameObject());
}

void Lifecycle::MakeLive(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> objects;
    std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->live_ = true;
        const auto& children = o->transform()->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (GameObject* root : roots)
        if (ParentActive(root)) CollectBecomingActive(root, objects);
    AwakeAndEnable(objects);
}

// A behaviour joins the per-frame lists once it has started, so the lists never hold one that has not.
void Lifecycle::Enable(Behaviour* b) {
    assert(!b->destroyed_ && "a destroyed behaviour is never enabled again");
    b->enabledState_ = true;
    if (b->started_) {
        AddToLists(b);
    } else if (b->startIndex_ < 0) {
        b->startIndex_ = static_cast<int32_t>(startPending_.size());
        startPending_.push_back(b);
    }
    Guard(b, "OnEnable", [&] { b->OnEnable(); });
}

void Lifecycle::AddToLists(Behaviour* b) {
    if (b->hooks_ & kHookUpdate) AddToList(UpdateList::Update, b);
    if (b->hooks_ & kHookFixedUpdate) AddToList(UpdateList::FixedUpdate, b);
    if (b->hooks_ & kHookLateUpdate) AddToList(UpdateList::LateUpdate, b);
}

void Lifecycle::Disable(Behaviour* b) {
    b->enabledState_ = false;
    for (int i = 0; i < 3; ++i) RemoveFromList(static_cast<UpdateList>(i), b);
    if (b->startIndex_ >= 0) {
        startPending_[static_cast<size_t>(b->startIndex_)] = nullptr;
        b->startIndex_ = -1;
    }
    world_.Routines().StopAll(b);
    Guard(b, "OnDisable", [&] { b->OnDisable(); });
}

void Lifecycle::AddToList(UpdateList which, Behaviour* b) {
    assert(b->started_ && "a behaviour joins the per-frame lists only once it has started");
    if (b->listIndex_[static_cast<int>(which)] >= 0) return;
    List& list = lists_[static_cast<int>(which)];
    b->listIndex_[static_cast<int>(which)] = static_cast<int32_t>(list.items.size());
    list.items.push_back(b);
}

// Removal leaves a hole so that a running dispatch keeps its positions; holes are compacted after it, or
// once they are half the list, so that removing many behaviours at once costs each of them the same.
void Lifecycle::RemoveFromList(UpdateList which, Behaviour* b) {
    int32_t& index = b->listIndex_[static_cast<int>(which)];
    if (index < 0) return;
    List& list = lists_[static_cast<int>(which)];
    list.items[static_cast<size_t>(index)] = nullptr;
    ++list.holes;
    index = -1;
    if (list.iterating == 0 && list.holes * 2 > list.items.size()) Compact(list, which);
}

void Lifecycle::Compact(List& list, UpdateList which) {
    if (list.holes == 0) return;
    size_t out = 0;
    for (Behaviour* b : list.items) {
        if (!b) continue;
        b->listIndex_[static_cast<int>(which)] = static_cast<int32_t>(out);
        list.items[out++] = b;
    }
    list.items.resize(out);
    list.holes = 0;
}

// Start runs for every behaviour enabled since the last start phase, in the order they were enabled;
// behaviours enabled by a Start call start in the same phase.
void Lifecycle::RunStarts() {
    assert(!runningStarts_ && "the start phase is not entered again from a Start call (a frame run from one)");
    runningStarts_ = true;
    for (size_t i = 0; i < startPending_.size(); ++i) {
        Behaviour* b = startPending_[i];
        if (!b) continue;
        b->startIndex_ = -1;
        b->started_ = true;
        Guard(b, "Start", [&] { b->Start(); });
        if (b->enabledState_) AddToLists(b);
    }
    startPending_.clear();
    runningStarts_ = false;
}

// Runs a per-frame callback list in the order its behaviours started. Behaviours added during the pass
// wait for the next one; behaviours removed during it are skipped from then on.
template <UpdateList Which>
void Lifecycle::RunListOf() {
    static constexpr const char* kNames[] = {"Update", "FixedUpdate", "LateUpdate"};
    List& list = lists_[static_cast<int>(Which)];
    const size_t count = list.items.size();
    ++list.iterating;
    for (size_t i = 0; i < count; ++i) {
        // Behaviours sit wherever they were allocated; fetching a few ahead hides the memory latency.
        if (i + kPrefetchAhead < count) Prefetch(list.items[i + kPrefetchAhead]);
        Behaviour* b = list.items[i];
        if (!b) continue;
        assert(b->started_ && !b->destroyed_ && "a behaviour on a per-frame list has started and lives");
        try {
            if constexpr (Which == UpdateList::Update) b->Update();
            else if constexpr (Which == UpdateList::FixedUpdate) b->FixedUpdate();
            else b->LateUpdate();
        } catch (const InvariantError&) {
            --list.iterating;
            throw;
        } catch (const std::exception& e) {
            ReportError(b, kNames[static_cast<int>(Which)], e.what());
        } catch (...) {
            ReportError(b, kNames[static_cast<int>(Which)], "unknown exception");
        }
    }
    --list.iterating;
    if (list.iterating == 0) Compact(list, Which);
}

void Lifecycle::RunList(UpdateList which) {
    switch (which) {
        case UpdateList::Update: return RunListOf<UpdateList::Update>();
        case UpdateList::FixedUpdate: return RunListOf<UpdateList::FixedUpdate>();
        case UpdateList::LateUpdate: return RunListOf<UpdateList::LateUpdate>();
    }
}

void Lifecycle::Destroy(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* b = dynamic_cast<Behaviour*>(object)) {
        if (b->destroyed_) return;
    } else if (dynamic_cast<Transform*>(object)) {
        Log::Warning("A transform cannot be destroyed; destroy its object instead");
        return;
    } else if (!dynamic_cast<Component*>(object)) {
        return;  // assets live for the whole run
    }
    destroyQueue_.push_back(object->Handle());
}

void Lifecycle::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyObjectNow(go);
    else if (dynamic_cast<Transform*>(object)) Log::Warning("A transform cannot be destroyed; destroy its object instead");
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(c);
}

// Destroying an object disables its subtree (parents first), then calls OnDestroy on every component of
// the subtree, children before parents, then frees it.
// A callback of the subtree that destroys an object of it (or a component on one) at once is ignored:
// that object is already on its way out.
void Lifecycle::DestroyObjectNow(GameObject* object) {
    if (object->destroying_) return;
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying_ = o->destroyPending_ = true;
        order.push_back(o);
        for (Transform* child : o->transform()->Children()) stack.push_back(child->gameObject());
    }
    if (object->live_ && object->activeInHierarchy_) Deactivate(object);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Behaviour* b = AsBehaviour(o->components_[i].get());
            if (!b || b->destroyed_) continue;
            b->destroyed_ = true;
            world_.Invokes().CancelAll(b);
            if (b->awoken_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
    }
    object->transform()->SetParent(nullptr, true);
    if (Scene* scene = object->scene_) scene->RemoveRoot(object);
    for (auto it = order.rbegin(); it != order.rend(); ++it) world_.DeleteObject(*it);
}

void Lifecycle::DestroyComponentNow(Component* component) {
    GameObject* object = component->gameObject();
    if (object->destroying_) return;
    if (Behaviour* b = AsBehaviour(component)) {
        if (b->destroyed_) return;
        if (b->enabledState_) Disable(b);
        b->destroyed_ = true;
        world_.Invokes().CancelAll(b);
        if (b->awoken_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    // The component's destructor may look components up: nothing found before or during it is kept.
    auto& list = object->components_;
    object->ForgetLookups();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; }),
               list.end());
    object->ForgetLookups();
}

void Lifecycle::FlushDestroys() {
    // Destroy calls made by OnDestroy callbacks are handled in the same flush.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* object = Object::Resolve(destroyQueue_[i]);
        if (object) DestroyImmediate(object);
    }
    destroyQueue_.clear();
}

}  // namespace engine
