#include "engine/ik/LookAtIK.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

void LookAtIK::Register(Registry& r) {
    r.Component<LookAtIK>("LookAtIK", "IKComponent").Field("target", &LookAtIK::target);
}

}  // namespace engine
