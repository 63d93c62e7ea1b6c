/*
 * Registers the card as a record, taking its field list from the shared WithFields.
 */
#include "game/minigames/AlphabetGroup.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Sprite.h"

void AlphabetGroup::Register(engine::Registry& r) {
    auto type = r.Record<AlphabetGroup>("AlphabetGroup");
    WithFields(type);
}
