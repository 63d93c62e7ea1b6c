#include "engine/ik/RegisterIkTypes.h"

#include "engine/ik/FullBodyBipedIK.h"
#include "engine/ik/GroundingIK.h"
#include "engine/ik/IKComponent.h"
#include "engine/ik/LookAtIK.h"

namespace engine {

void RegisterIkTypes(Registry& registry) {
    IKComponent::Register(registry);
    LookAtIK::Register(registry);
    FullBodyBipedIK::Register(registry);
    GroundingIK::Register(registry);
}

}  // namespace engine
