// Calling every enabled handler of one kind on an object, as the UI's pointer events and the presses on
// colliders do: handlers are gathered first, and each is looked up again before its call, since an
// earlier one may have disabled or destroyed it. Each call runs under the lifecycle's guard.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/World.h"

namespace engine {

/// A component that is not a behaviour always receives; a behaviour while active and enabled.
inline bool ReceivesCalls(const Component* c) {
    const auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->IsActiveAndEnabled();
}

/// Calls `call(handler)` on every receiving component of `target` that implements H; `callback` names
/// the call for the guard's report.
template <class H, class F>
void SendToHandlers(GameObject* target, const char* callback, F&& call) {
    if (!target) return;
    std::vector<std::pair<ObjectHandle, H*>> handlers;
    for (const auto& c : target->Components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && ReceivesCalls(c.get()))
            handlers.emplace_back(c->Handle(), h);
    for (const auto& [handle, handler] : handlers) {
        auto* component = static_cast<Component*>(Object::Resolve(handle));
        if (!component || !ReceivesCalls(component)) continue;
        H& receiver = *handler;  // a structured binding cannot be captured by clang 14
        World::Current().GetLifecycle().Guard(component, callback, [&] { call(receiver); });
    }
}

}  // namespace engine
