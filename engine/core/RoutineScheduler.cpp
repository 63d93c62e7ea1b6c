/*
 * Runs routines for their owners: Start runs one up to its first wait, and ResumeFrame and
 * ResumePhysicsStep later resume those whose wait is over. A pass tests and resumes the innermost
 * awaited routine, and control returns to its parent when it finishes. Stopping only marks an
 * entry; Sweep frees it when no pass is under way and the entry is not running.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Waits compare against clocks accumulated in steps of 1/fps; the slack absorbs rounding so that a wait
// of exactly n frames' worth of seconds ends on the n-th frame.
constexpr double kTimeSlack = 1e-6;

// Follows the awaited children down to the routine that holds the real wait: if A awaits B and B
// awaits a timer, B is returned.
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().wait.kind == WaitKind::Child && h.promise().child) h = h.promise().child;
    return h;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() = default;

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) return 0;
    auto entry = std::make_unique<Entry>(Entry{nextId_++, owner, std::move(routine)});
    // The entry is on the heap, so this pointer survives the vector growing when the routine
    // starts others as it runs.
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    Resume(*raw, raw->routine.GetHandle());
    // Worked out before Sweep, which may free the entry; 0 tells the caller there is nothing left
    // to stop.
    const RoutineId id = raw->stopped || raw->routine.Done() ? 0 : raw->id;
    if ((raw->routine.Done() || raw->stopped) && passes_ == 0) Sweep();
    return id;
}

void RoutineScheduler::Resume(Entry& entry, Routine::Handle leaf) {
    ++entry.running;
    // The old wait is cleared before resuming, because the routine records its next one while it
    // runs.
    leaf.promise().wait = {};
    world_.GetLifecycle().Guard(entry.owner, "routine", [&] {
        leaf.resume();
        Routine::Handle top = entry.routine.GetHandle();
        // A child's error is rethrown into its parent, so only one that escaped the outermost
        // routine is left to raise inside Guard.
        if (top.done() && top.promise().error) {
            auto error = top.promise().error;
            top.promise().error = nullptr;
            std::rethrow_exception(error);
        }
    });
    --entry.running;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id) e->stopped = true;
    if (passes_ == 0) Sweep();
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    bool any = false;
    for (auto& e : entries_)
        if (e->owner == owner && !e->stopped) e->stopped = any = true;
    if (any && passes_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return e->id == id && !e->stopped && !e->routine.Done();
    });
}

bool RoutineScheduler::Ready(const RoutineWait& wait, bool physicsPhase) const {
    const Clock& clock = world_.GetClock();
    if (physicsPhase) return wait.kind == WaitKind::PhysicsStep && clock.physicsStepCount > wait.afterCount;
    if (wait.kind == WaitKind::PhysicsStep || wait.kind == WaitKind::Child) return false;
    // A wait begun in frame 40 is first tested in frame 41, so even a zero-second wait lasts until
    // the next frame.
    if (clock.frameCount <= wait.afterCount) return false;
    switch (wait.kind) {
        case WaitKind::GameSeconds: return clock.gameTime + kTimeSlack >= wait.until;
        case WaitKind::RealSeconds: return clock.realTime + kTimeSlack >= wait.until;
        case WaitKind::Condition: return !wait.condition || wait.condition();
        default: return true;
    }
}

void RoutineScheduler::ResumeFrame() {
    ++passes_;
    // Routines started during the pass are added past `count` and left for a later one. The raised
    // passes_ holds back Sweep, so the indices stay valid.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running || e.routine.Done()) continue;
        Routine::Handle leaf = Leaf(e.routine.GetHandle());
        if (Ready(leaf.promise().wait, false)) Resume(e, leaf);
    }
    --passes_;
    if (passes_ == 0) Sweep();
}

void RoutineScheduler::ResumePhysicsStep() {
    ++passes_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.running || e.routine.Done()) continue;
        Routine::Handle leaf = Leaf(e.routine.GetHandle());
        if (Ready(leaf.promise().wait, true)) Resume(e, leaf);
    }
    --passes_;
    if (passes_ == 0) Sweep();
}

// Frees finished and stopped routines that are not executing; a routine that stopped itself is freed
// once it has suspended.
void RoutineScheduler::Sweep() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) {
                                      return e->running == 0 && (e->stopped || e->routine.Done());
                                  }),
                   entries_.end());
}

}  // namespace engine
