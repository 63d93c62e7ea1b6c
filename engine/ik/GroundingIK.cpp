#include "engine/ik/GroundingIK.h"

#include "engine/core/Reflect.h"

namespace engine {

void GroundingIK::Register(Registry& r) {
    r.Component<GroundingIK, IKComponent>("GroundingIK");
}

}  // namespace engine
