/*
 * Registers ObjectWord as a record rather than a component, with its fields by name, so components
 * can hold words as field values.
 */
#include "game/minigames/ObjectWord.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Sprite.h"

void ObjectWord::Register(engine::Registry& r) {
    r.Record<ObjectWord>("ObjectWord")
        .Field("objectName", &ObjectWord::objectName)
        .Field("alphabet", &ObjectWord::alphabet)
        .Field("objectImage", &ObjectWord::objectImage)
        .Field("correctAnswer", &ObjectWord::correctAnswer);
}
