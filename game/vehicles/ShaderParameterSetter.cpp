/*
 * Start gathers the target's renderers once, gives each one's material the named shader and keeps
 * references to those materials. Update then writes only to that list, so a renderer added to the
 * target later is not picked up. Without a target the list stays empty and Update changes nothing.
 */
#include "game/vehicles/ShaderParameterSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

void ShaderParameterSetter::Register(engine::Registry& r) {
    r.Component<ShaderParameterSetter>("ShaderParameterSetter")
        .Field("ShaderName", &ShaderParameterSetter::ShaderName)
        .Field("ParameterName", &ShaderParameterSetter::ParameterName)
        .Field("ParameterOffset", &ShaderParameterSetter::ParameterOffset)
        .Field("TargetObjects", &ShaderParameterSetter::TargetObjects)
        .Field("ChangeChilds", &ShaderParameterSetter::ChangeChilds);
}

void ShaderParameterSetter::Start() {
    engine::GameObject* target = TargetObjects.Get();
    if (!target) return;
    std::vector<engine::Renderer*> renderers;
    if (ChangeChilds)
        renderers = target->GetComponentsInChildren<engine::Renderer>();
    else if (auto* own = target->GetComponent<engine::Renderer>())
        renderers.push_back(own);
    for (engine::Renderer* renderer : renderers) {
        engine::Material* material = renderer->MaterialInstance();
        material->shader = ShaderName;
        materials_.emplace_back(material);
    }
}

void ShaderParameterSetter::Update() {
    // The offset is added along the world axes and does not turn with this object.
    const engine::Vector3 p = transform()->Position() + ParameterOffset;
    // Each reference is tested on every frame because a material can be gone before this component
    // is.
    for (const auto& material : materials_)
        if (material) material->SetVector(ParameterName, {p.x, p.y, p.z, 0});
}
