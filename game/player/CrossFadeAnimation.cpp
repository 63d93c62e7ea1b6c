/*
 * Start caches the animation controller and PlayString fades it to the named state. A call that
 * finds no controller, including one made before Start, logs a warning and does nothing.
 */
#include "game/player/CrossFadeAnimation.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

void CrossFadeAnimation::Start() {
    anim = GetComponent<engine::AnimationController>();
}

void CrossFadeAnimation::PlayString(std::string str) {
    engine::AnimationController* animator = anim.Get();
    if (!animator) {
        engine::Log::Warningf("CrossFadeAnimation on {}: no animation controller", gameObject()->Path());
        return;
    }
    // Despite its name, delayTime is the length of the fade and not a wait before it.
    animator->CrossFadeInFixedTime(str, delayTime);
}

void CrossFadeAnimation::Register(engine::Registry& r) {
    r.Component<CrossFadeAnimation>("CrossFadeAnimation")
        .Field("anim", &CrossFadeAnimation::anim, engine::kRuntime)
        .Field("delayTime", &CrossFadeAnimation::delayTime)
        .Op("PlayString", &CrossFadeAnimation::PlayString);
}
