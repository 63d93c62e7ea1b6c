/*
 * Registers the condition base as an abstract asset type; a condition with nothing to draw need
 * not override DrawGizmos.
 */
#include "game/ai/AICondition.h"

#include "engine/core/Reflect.h"

namespace Lume {

void AICondition::Register(engine::Registry& r) {
    r.Abstract<AICondition, engine::Asset>("Lume.AICondition", engine::TypeKind::Asset);
}

void AICondition::DrawGizmos(AIController& /*controller*/) {}

}  // namespace Lume
