/*
 * Implements how a routine starts, awaits another and finishes, and how each wait is recorded.
 * Awaiting a wait object only fills in the coroutine's RoutineWait from the current world's clock;
 * resuming it is left to whoever holds the handle. An error is stored in the child and rethrown in
 * the parent that awaits it.
 */
#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace engine {

// A finished child hands control straight back to the routine awaiting it.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& p = self.promise();
    // While the parent is still inside Routine::await_suspend it has not been marked as suspended,
    // so control returns to the resume() call there instead.
    if (p.parent && p.parentSuspended) return p.parent;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Starts the child inside the awaiting routine; if it finishes without waiting, the parent goes on.
bool Routine::await_suspend(Handle parent) {
    promise_type& child = handle_.promise();
    child.parent = parent;
    child.parentSuspended = false;
    handle_.resume();
    if (handle_.done()) return false;
    child.parentSuspended = true;
    parent.promise().wait = {WaitKind::Child};
    parent.promise().child = handle_;
    return true;
}

void Routine::await_resume() {
    if (!handle_) return;
    promise_type& child = handle_.promise();
    // The child's frame may be destroyed once the await ends, so the parent must drop its handle
    // before it runs on.
    if (child.parent) child.parent.promise().child = {};
    if (child.error) {
        auto error = child.error;
        child.error = nullptr;
        std::rethrow_exception(error);
    }
}

namespace {

void SetWait(Routine::Handle h, WaitKind kind, double until = 0) {
    const Clock& clock = World::Current().GetClock();
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.until = until;
    w.afterCount = kind == WaitKind::PhysicsStep ? clock.physicsStepCount : clock.frameCount;
    w.condition = nullptr;
}

}  // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    // At game time 2.0, a wait of 0.5 seconds stores 2.5.
    SetWait(h, WaitKind::GameSeconds, World::Current().GetClock().gameTime + seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::RealSeconds, World::Current().GetClock().realTime + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::Frame); }

void NextPhysicsStep::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::PhysicsStep); }

void WaitUntil::await_suspend(Routine::Handle h) {
    // SetWait clears the condition, so the predicate has to be stored after it.
    SetWait(h, WaitKind::Condition);
    h.promise().wait.condition = std::move(predicate);
}

}  // namespace engine
