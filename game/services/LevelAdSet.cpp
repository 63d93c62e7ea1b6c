/*
 * Zeroes both offsets of the object's UIRect once, at start; an object without one is left alone.
 */
#include "game/services/LevelAdSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UIRect.h"

void LevelAdSet::Start() {
    if (auto* rect = gameObject()->GetComponent<engine::UIRect>()) rect->SetOffsets({0, 0}, {0, 0});
}

void LevelAdSet::Register(engine::Registry& r) {
    r.Component<LevelAdSet>("LevelAdSet");
}
