/*
 * Looks up the animation controller once at start and later passes it the opening style as a
 * number. Which animation follows is decided by the controller's states.
 */
#include "game/vehicles/Door.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

void Door::Register(engine::Registry& r) {
    r.Component<Door>("Door")
        .Field("openType", &Door::openType)
        .Field("animator", &Door::animator, engine::kRuntime)
        .Op("SetType", &Door::SetType);
}

void Door::Start() {
    animator = gameObject()->GetComponentInParent<engine::AnimationController>();
}

void Door::SetType() {
    // Also true when SetType is called before Start has run; the call then logs and changes
    // nothing.
    if (!animator) {
        engine::Log::Warningf("Door on {}: no AnimationController on the door or above it",
                              gameObject()->Path());
        return;
    }
    animator->SetInteger("TypeOpen", openType);
}
