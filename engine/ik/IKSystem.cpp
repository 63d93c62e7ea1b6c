/*
 * Runs the enabled solvers in the InverseKinematics phase, in the order they were added.
 */
#include "engine/ik/IKSystem.h"

#include <algorithm>

#include "engine/ik/IKComponent.h"

namespace engine {

IKSystem::IKSystem(World& world) {
    world.AddPhase(FrameWork::InverseKinematics, [this] { Solve(); });
}

IKSystem& IKSystem::Get() {
    return World::Current().Service<IKSystem>();
}

void IKSystem::Add(IKComponent* solver) {
    solvers_.emplace_back(solver);
}

void IKSystem::Remove(IKComponent* solver) {
    solvers_.erase(std::remove(solvers_.begin(), solvers_.end(), solver), solvers_.end());
}

void IKSystem::Solve() {
    // A solver must not enable or disable IK components while solving, since that changes the list
    // being walked.
    for (const Ref<IKComponent>& ref : solvers_)
        if (IKComponent* solver = ref.Get()) solver->Solve();
}

}  // namespace engine
