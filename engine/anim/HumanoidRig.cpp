/*
 * Gives a rig its character's look when the component wakes, by swapping the materials of the
 * renderers below it and resizing the head.
 */
#include "engine/anim/HumanoidRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

namespace engine {

void HumanoidRig::Awake() {
    for (Renderer* renderer : gameObject()->GetComponentsInChildren<Renderer>(true))
        for (const RigMaterial& swap : materials)
            if (swap.part && renderer->material.Get() == swap.part.Get()) {
                renderer->material = swap.material;
                // Stops at the first match, so a renderer is swapped at most once: with A to B and
                // B to C listed, a part drawn with A ends up with B.
                break;
            }
    // Multiplies the scale the head already has, so a second run would compound: 1.2 applied twice
    // gives 1.44.
    if (Transform* bone = head.Get()) bone->SetLocalScale(bone->LocalScale() * headSize);
}

void RigMaterial::Register(Registry& r) {
    r.Record<RigMaterial>("RigMaterial")
        .Field("part", &RigMaterial::part)
        .Field("material", &RigMaterial::material);
}

void HumanoidRig::Register(Registry& r) {
    RigMaterial::Register(r);
    r.Component<HumanoidRig>("HumanoidRig")
        .Field("head", &HumanoidRig::head)
        .Field("headSize", &HumanoidRig::headSize)
        .Field("materials", &HumanoidRig::materials);
}

}  // namespace engine
