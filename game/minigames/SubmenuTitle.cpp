/*
 * Registers the three fields of a title record by name, as a Record rather than a Component.
 */
#include "game/minigames/SubmenuTitle.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Sprite.h"

void SubmenuTitle::Register(engine::Registry& r) {
    r.Record<SubmenuTitle>("SubmenuTitle")
        .Field("title", &SubmenuTitle::title)
        .Field("scene", &SubmenuTitle::scene)
        .Field("picture", &SubmenuTitle::picture);
}
