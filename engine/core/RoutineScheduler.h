// Runs the routines started on behaviours: resumes each when its wait is over, in the frame phase the
// wait belongs to, and stops them with their behaviour.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class World;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();

    /// Runs the body up to its first wait; keeps it if it did not finish. Returns 0 for a routine that
    /// finished or was stopped within the call.
    RoutineId Start(Behaviour* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(Behaviour* owner);
    bool IsRunning(RoutineId id) const;

    /// Resumes routines whose frame, time or condition wait is over (frame phase 4).
    void ResumeFrame();
    /// Resumes routines waiting for a physics step (after each step's simulation).
    void ResumePhysicsStep();

    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        RoutineId id;
        Behaviour* owner;
        Routine routine;
        bool stopped = false;
        int running = 0;
    };

    bool Ready(const RoutineWait& wait, bool physicsPhase) const;
    void Resume(Entry& entry, Routine::Handle leaf);
    void Sweep();

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int passes_ = 0;
};

}  // namespace engine
