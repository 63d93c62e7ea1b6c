/*
 * Keeps a renderer's materials under one index and has the GraphicsSystem list it while it is
 * enabled. Slot resolves an index to the reference behind it, and SetMaterial and MaterialInstance
 * both write through that. A subclass that overrides OnEnable or OnDisable must call these, or the
 * list goes wrong.
 */
#include "engine/graphics/Renderer.h"

#include "engine/core/Reflect.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Material.h"

namespace engine {

// Defined here because destroying instances_ needs the whole Material type, which the header only
// declares.
Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::Register(Registry& r) {
    r.Abstract<Renderer, Behaviour>("Renderer", TypeKind::Component)
        .Field("material", &Renderer::material)
        .Field("overlayMaterials", &Renderer::overlayMaterials);
}

Ref<Material>* Renderer::Slot(int index) {
    if (index == 0) return &material;
    if (index < 0 || index >= MaterialCount()) return nullptr;
    return &overlayMaterials[static_cast<size_t>(index - 1)];
}

Material* Renderer::GetMaterial(int index) const {
    if (index == 0) return material.Get();
    if (index < 0 || index >= MaterialCount()) return nullptr;
    return overlayMaterials[static_cast<size_t>(index - 1)].Get();
}

void Renderer::SetMaterial(int index, Material* value) {
    if (Ref<Material>* slot = Slot(index)) *slot = value;
}

Material* Renderer::MaterialInstance(int index) {
    Ref<Material>* slot = Slot(index);
    if (!slot) return nullptr;
    if (instances_.size() < static_cast<size_t>(MaterialCount()))
        instances_.resize(static_cast<size_t>(MaterialCount()));
    std::unique_ptr<Material>& instance = instances_[static_cast<size_t>(index)];
    // The copy is reused only while the slot still points at it; once SetMaterial has named
    // another material, that one is cloned and the old copy destroyed.
    if (instance && slot->Get() == instance.get()) return instance.get();
    instance = slot->Get() ? slot->Get()->Clone() : std::make_unique<Material>();
    *slot = instance.get();
    return instance.get();
}

void Renderer::Advance(double /*now*/, float /*deltaTime*/) {}

void Renderer::OnEnable() {
    GraphicsSystem::Get().AddRenderer(this);
}

void Renderer::OnDisable() {
    GraphicsSystem::Get().RemoveRenderer(this);
}

}  // namespace engine
