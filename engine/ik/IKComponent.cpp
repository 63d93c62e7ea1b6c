/*
 * Keeps a component in the world's solver list while it is enabled; overrides of OnDisable must
 * call this one to leave it.
 */
#include "engine/ik/IKComponent.h"

#include "engine/core/Reflect.h"
#include "engine/ik/IKSystem.h"

namespace engine {

void IKComponent::OnEnable() {
    IKSystem::Get().Add(this);
}

void IKComponent::OnDisable() {
    IKSystem::Get().Remove(this);
}

void IKComponent::Register(Registry& r) {
    r.Abstract<IKComponent, Behaviour>("IKComponent", TypeKind::Component)
        .Field("weight", &IKComponent::weight);
}

}  // namespace engine
