/*
 * Blends the emission of a renderer's materials from weighted cut-scene clips. The first frame
 * that finds a renderer records the starting emissions; each frame's blend is computed from that
 * record and not from the frame before, so it does not build up. OnGraphStop writes the record
 * back.
 */
#include "game/vehicles/MaterialEmissionBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

namespace {
constexpr const char* kEmission = "_EmissionColor";
}

void MaterialEmissionBehaviour::Register(engine::Registry& r) {
    r.Asset<MaterialEmissionBehaviour, engine::CutsceneClipBehaviour>("MaterialEmissionBehaviour")
        .Field("materialIndex", &MaterialEmissionBehaviour::materialIndex)
        .Field("color", &MaterialEmissionBehaviour::color)
        .Field("materialIndicesMatch", &MaterialEmissionBehaviour::materialIndicesMatch);
}

// Weights below 1 in all leave the rest of the material's own glow.
void MaterialEmissionMixer::ProcessFrame(engine::GameObject& bound,
                                         const std::vector<engine::CutsceneClipInput>& inputs) {
    // The record must be taken before the first colour is written, or it would already hold a
    // blend.
    if (!renderer_) {
        renderer_ = bound.GetComponent<engine::Renderer>();
        if (!renderer_) return;
        before_.clear();
        for (int i = 0; i < renderer_->MaterialCount(); ++i)
            before_.push_back(renderer_->MaterialInstance(i)->Emission());
    }
    const size_t count = before_.size();
    blended_.assign(count, engine::Color{0, 0, 0, 0});
    weights_.assign(count, 0);
    for (const engine::CutsceneClipInput& in : inputs) {
        const auto* clip = static_cast<const MaterialEmissionBehaviour*>(in.behaviour);
        if (!clip || in.weight <= 0) continue;
        for (size_t i = 0; i < count; ++i) {
            // An index outside the material range matches nothing, so such a clip has no effect.
            if (clip->materialIndicesMatch && static_cast<int>(i) != clip->materialIndex) continue;
            blended_[i] = blended_[i] + clip->color * in.weight;
            weights_[i] += in.weight;
        }
    }
    // With a recorded channel of 0.2 and one clip of 1.0 at weight 0.25, the result is 0.25 + 0.2
    // * 0.75 = 0.4. Weights adding up to more than 1 are not scaled down; the max only keeps the
    // recorded glow from being subtracted.
    for (size_t i = 0; i < count; ++i)
        if (engine::Material* m = renderer_->GetMaterial(static_cast<int>(i)))
            m->SetColor(kEmission, blended_[i] + before_[i] * std::max(0.0f, 1 - weights_[i]));
}

void MaterialEmissionMixer::OnGraphStop(engine::GameObject* /*bound*/) {
    // Without a renderer no frame has written a colour, so there is nothing to restore.
    if (!renderer_) return;
    for (size_t i = 0; i < before_.size(); ++i)
        if (engine::Material* m = renderer_->GetMaterial(static_cast<int>(i)))
            m->SetColor(kEmission, before_[i]);
}
