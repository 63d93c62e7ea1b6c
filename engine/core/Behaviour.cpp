/*
 * Forwards a component's requests to the current world's services: enabling to the Lifecycle,
 * routines and delayed calls to their schedulers. The component passes itself along as owner,
 * which is how StopAllRoutines and CancelInvoke find what belongs to it.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

// The flag is not written here; the Lifecycle has access to it and also tracks whether OnEnable
// has run.
void Behaviour::SetEnabled(bool enabled) { World::Current().GetLifecycle().SetBehaviourEnabled(this, enabled); }

bool Behaviour::IsActiveAndEnabled() const {
    // The object is tested before its hierarchy state, so a component without one counts as
    // inactive.
    return enabled_ && gameObject() && gameObject()->ActiveInHierarchy();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // A refused routine is dropped with a warning and the caller gets 0 as its id.
    if (!IsActiveAndEnabled()) {
        Log::Warningf("{}: a routine was not started because the component is disabled or its object inactive",
                      gameObject() ? gameObject()->Path() : Name());
        return 0;
    }
    return World::Current().Routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { World::Current().Routines().Stop(id); }

void Behaviour::StopAllRoutines() { World::Current().Routines().StopAll(this); }

void Behaviour::Invoke(std::string_view name, float delay, float repeatRate) {
    World::Current().Invokes().Add(this, name, delay, repeatRate);
}

void Behaviour::CancelInvoke() { World::Current().Invokes().CancelAll(this); }

void Behaviour::CancelInvoke(std::string_view name) { World::Current().Invokes().Cancel(this, name); }

bool Behaviour::IsInvoking(std::string_view name) const { return World::Current().Invokes().IsPending(this, name); }

}  // namespace engine

#include "engine/core/Reflect.h"

namespace engine {

void Behaviour::Register(Registry& r) {
    r.Abstract<Component>("Component", TypeKind::Component);
    r.Abstract<Behaviour, Component>("Behaviour", TypeKind::Component).Op("SetEnabled", &Behaviour::SetEnabled);
    r.Abstract<Asset>("Asset", TypeKind::Asset);
}

}  // namespace engine
