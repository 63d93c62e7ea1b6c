/*
 * Both operations act at once on this component's own transform and store nothing here, so a
 * repeated UnParent finds the object already at the root.
 */
#include "game/player/Align.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "game/player/LumeMethods.h"

namespace Lume {

void Align::AlignTransform(engine::Transform* t) {
    LumeMethods::Align(transform(), t);
}

void Align::UnParent() {
    transform()->SetParent(nullptr, true);
}

void Align::Register(engine::Registry& r) {
    r.Component<Align>("Lume.Align")
        .Op("AlignTransform", &Align::AlignTransform)
        .Op("UnParent", &Align::UnParent);
}

}  // namespace Lume
