/*
 * Copies the source's world position in LateUpdate and leaves rotation alone; without a source the
 * target stays put.
 */
#include "game/player/IKHandSolver.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

void IKHandSolver::LateUpdate() {
    if (const engine::Transform* s = source.Get()) transform()->SetPosition(s->Position());
}

void IKHandSolver::Register(engine::Registry& r) {
    r.Component<IKHandSolver>("IKHandSolver").Field("source", &IKHandSolver::source);
}
