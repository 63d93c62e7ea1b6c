#include "engine/ik/IKComponent.h"

#include "engine/core/Reflect.h"

namespace engine {

void IKComponent::Register(Registry& r) {
    r.Abstract<IKComponent, Behaviour>("IKComponent", TypeKind::Component)
        .Field("weight", &IKComponent::weight);
}

}  // namespace engine
