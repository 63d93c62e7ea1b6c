/*
 * Registers the fields of effectors and bend constraints; both start at weight 0, so a target
 * alone moves nothing.
 */
#include "engine/ik/IKEffector.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

void IKEffector::Register(Registry& r) {
    r.Record<IKEffector>("IKEffector")
        .Field("target", &IKEffector::target)
        .Field("positionWeight", &IKEffector::positionWeight)
        .Field("rotationWeight", &IKEffector::rotationWeight);
}

// FullBodyBipedIK multiplies this weight by its own master weight.
void IKBendConstraint::Register(Registry& r) {
    r.Record<IKBendConstraint>("IKBendConstraint")
        .Field("bendGoal", &IKBendConstraint::bendGoal)
        .Field("weight", &IKBendConstraint::weight);
}

}  // namespace engine
