#include "engine/graphics/Renderer.h"

#include "engine/core/Reflect.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Material.h"

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::Register(Registry& r) {
    r.Abstract<Renderer, Behaviour>("Renderer", TypeKind::Component).Field("material", &Renderer::material);
}

Material* Renderer::MaterialInstance() {
    if (instance_ && material.Get() == instance_.get()) return instance_.get();
    auto copy = material ? material->Clone() : std::make_unique<Material>();
    instance_ = std::move(copy);
    material = instance_.get();
    return instance_.get();
}

void Renderer::Advance(double /*now*/, float /*deltaTime*/) {}

void Renderer::OnEnable() {
    GraphicsSystem::Get().AddRenderer(this);
}

void Renderer::OnDisable() {
    GraphicsSystem::Get().RemoveRenderer(this);
}

}  // namespace engine
