/*
 * Only makes the component's name known to the registry.
 */
#include "game/services/firebaseAnalytics.h"

#include "engine/core/Reflect.h"

void firebaseAnalytics::Register(engine::Registry& r) {
    r.Component<firebaseAnalytics>("firebaseAnalytics");
}
