/*
 * Registers the easing and loop enumerations first, then the tween component, whose fields use
 * both.
 */
#include "engine/tween/RegisterTweenTypes.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlayback.h"

namespace engine {

void RegisterTweenTypes(Registry& registry) {
    RegisterEase(registry);
    RegisterLoopType(registry);
    Tween::Register(registry);
}

}  // namespace engine
