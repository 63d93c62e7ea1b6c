/*
 * Registers a jump link's fields with reflection and gives the link in world space: both ends go
 * through the object's transform, while the radius passes through unscaled.
 */
#include "engine/nav/NavLink.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

void NavLink::Register(Registry& r) {
    r.Component<NavLink>("NavLink")
        .Field("start", &NavLink::start)
        .Field("end", &NavLink::end)
        .Field("radius", &NavLink::radius)
        .Field("bidirectional", &NavLink::bidirectional);
}

NavLinkDef NavLink::Definition() const {
    return {transform()->TransformPoint(start), transform()->TransformPoint(end), radius, bidirectional};
}

}  // namespace engine
