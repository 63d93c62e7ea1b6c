/*
 * Draws a random delay in Start, counts game time in Update, and disables the animation controller
 * on the same object once the delay has passed.
 */
#include "game/player/RagDoll.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"

void RagDoll::Start() {
    time = engine::Random::Shared().Range(1.0f, 4.0f);
}

void RagDoll::Update() {
    counter += engine::Time::DeltaTime();
    if (counter <= time) return;
    // This check repeats every frame after the delay, so a controller enabled again later is
    // switched off at the next Update.
    if (auto* animator = GetComponent<engine::AnimationController>(); animator && animator->Enabled())
        animator->SetEnabled(false);
}

void RagDoll::Register(engine::Registry& r) {
    r.Component<RagDoll>("RagDoll")
        .Field("time", &RagDoll::time, engine::kRuntime)
        .Field("counter", &RagDoll::counter, engine::kRuntime);
}
