/*
 * Passes the registry it is given through the static Register of each IK type in turn; IKComponent
 * goes in ahead of LookAtIK, which derives from it.
 */
#include "engine/ik/RegisterIkTypes.h"

#include "engine/ik/FullBodyBipedIK.h"
#include "engine/ik/GroundingIK.h"
#include "engine/ik/HandPoser.h"
#include "engine/ik/IKComponent.h"
#include "engine/ik/IKEffector.h"
#include "engine/ik/LookAtIK.h"

namespace engine {

void RegisterIkTypes(Registry& registry) {
    IKEffector::Register(registry);
    IKBendConstraint::Register(registry);
    IKComponent::Register(registry);
    LookAtIK::Register(registry);
    FullBodyBipedIK::Register(registry);
    GroundingIK::Register(registry);
    HandPoser::Register(registry);
}

}  // namespace engine
