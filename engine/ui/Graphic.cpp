/*
 * Registers the fields shared by drawn UI components, as an abstract type under Behaviour.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Reflect.h"

namespace engine {

void Graphic::Register(Registry& r) {
    r.Abstract<Graphic, Behaviour>("Graphic", TypeKind::Component)
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
