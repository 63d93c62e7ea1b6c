// A component with an enabled flag and lifecycle callbacks: the base of every game component.
// The callbacks run in the frame order documented in World.cpp.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Lifecycle;
class Registry;

/// Which per-frame callbacks a behaviour type overrides; only those are dispatched.
enum HookBits : uint8_t { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4, kHookAll = 7 };

class Behaviour : public Component {
public:
    static void Register(Registry& registry);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsEnabled() const override { return enabled_; }
    /// Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lifecycle callbacks. Awake runs once when the object is first active; OnEnable/OnDisable around
    // every enabled stretch; Start once before the first frame update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks, on both objects of a trigger pair.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    /// Starts a routine: its body runs at once up to its first wait. Stops when this behaviour is
    /// disabled or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Calls the registered no-argument operation `name` of this component after `delay` game seconds
    /// (and then every `repeatRate` seconds when it is positive).
    void Invoke(std::string_view name, float delay, float repeatRate = 0);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    uint8_t Hooks() const { return hooks_; }
    void SetHooks(uint8_t hooks) { hooks_ = hooks; }

private:
    friend class Lifecycle;
    bool enabled_ = true;
    uint8_t hooks_ = kHookAll;
    // Lifecycle state, owned by Lifecycle.
    bool awoken_ = false;
    bool enabledState_ = false;  ///< OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
    int32_t startIndex_ = -1;              ///< slot in the start list while its start is pending
    int32_t listIndex_[3] = {-1, -1, -1};  ///< slot in the update, physics-step and late-update lists
};

/// The per-frame callbacks a type overrides, found at compile time from the member pointer types.
template <class T>
constexpr uint8_t HookMaskOf() {
    uint8_t mask = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kHookUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= kHookFixedUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kHookLateUpdate;
    }
    return mask;
}

}  // namespace engine
