/*
 * Compares the distance between character and player with one radius, and draws that radius for
 * debugging.
 */
#include "game/ai/TargetCaughtCondition.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/ai/AIController.h"
#include "game/ai/Gizmos.h"

namespace Lume {

void TargetCaughtCondition::Register(engine::Registry& r) {
    r.Asset<TargetCaughtCondition, AICondition>("Lume.TargetCaughtCondition")
        .Field("CaughtRadius", &TargetCaughtCondition::CaughtRadius)
        .Field("GizmozColor", &TargetCaughtCondition::GizmozColor);
}

bool TargetCaughtCondition::Condition(AIController& c) {
    const engine::Transform* player = c.Player.Get();
    // Without a player the answer is no. Height counts too: 0.6 m across and 0.8 m up make 1 m,
    // which is not below a radius of 1.
    return player && engine::Distance(c.transform()->Position(), player->Position()) < CaughtRadius;
}

void TargetCaughtCondition::DrawGizmos(AIController& c) {
    Gizmos::Circle(c.transform()->Position(), CaughtRadius, GizmozColor);
}

}  // namespace Lume
