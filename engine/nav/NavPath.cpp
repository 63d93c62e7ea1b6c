/*
 * Registers the path result with reflection, the status enum first and then the record that has a
 * field of that type.
 */
#include "engine/nav/NavPath.h"

#include "engine/core/Reflect.h"

namespace engine {

void NavPath::Register(Registry& r) {
    r.Enum<NavPathStatus>("NavPathStatus")
        .Value("PathComplete", NavPathStatus::PathComplete)
        .Value("PathPartial", NavPathStatus::PathPartial)
        .Value("PathInvalid", NavPathStatus::PathInvalid);
    r.Record<NavPath>("NavPath").Field("corners", &NavPath::corners).Field("status", &NavPath::status);
}

}  // namespace engine
