/*
 * Registers the action base as an abstract asset type and gives its gizmo drawing an empty
 * default.
 */
#include "game/ai/AIAction.h"

#include "engine/core/Reflect.h"

namespace Lume {

void AIAction::Register(engine::Registry& r) {
    r.Abstract<AIAction, engine::Asset>("Lume.AIAction", engine::TypeKind::Asset);
}

void AIAction::DrawGizmos(AIController& /*controller*/) {}

}  // namespace Lume
