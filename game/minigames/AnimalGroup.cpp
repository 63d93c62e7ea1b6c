#include "game/minigames/AnimalGroup.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Sprite.h"

// Records have no base in the registry: the word card's fields come first, as they are inherited.
void AnimalGroup::Register(engine::Registry& r) {
    auto type = r.Record<AnimalGroup>("AnimalGroup");
    WithFields(type)
        .Field("background", &AnimalGroup::background, engine::kRuntime)
        .Field("animalSound", &AnimalGroup::animalSound);
}
