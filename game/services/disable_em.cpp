/*
 * Deactivates its own object from Start, with no condition and no delay.
 */
#include "game/services/disable_em.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

void disable_em::Start() {
    gameObject()->SetActive(false);
}

void disable_em::Register(engine::Registry& r) {
    r.Component<disable_em>("disable_em");
}
