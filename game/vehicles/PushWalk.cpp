#include "game/vehicles/PushWalk.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

void PushWalk::Register(engine::Registry& r) {
    r.Component<PushWalk>("PushWalk").Field("MinSpeed", &PushWalk::MinSpeed);
}

// Walking, the player's motor sets the walk itself; only a rider among this object's children is walked.
void PushWalk::Update() {
    const auto* body = GetComponent<engine::RigidBody>();
    if (!body) return;
    for (engine::Transform* child : transform()->Children()) {
        if (!child->gameObject()->CompareTag("Player")) continue;
        if (auto* animator = child->GetComponent<engine::AnimationController>())
            animator->SetFloat("Walk", body->velocity->SqrMagnitude() >= MinSpeed * MinSpeed ? 1.0f : 0.0f);
    }
}
