/*
 * Chooses a single profile for the bound volume each frame. Profiles are not mixed: a clip's
 * weight decides only whether it counts.
 */
#include "game/vehicles/PostProcessingBehaviour.h"

#include "engine/camera/PostProcessProfile.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

void PostProcessingBehaviour::Register(engine::Registry& r) {
    r.Asset<PostProcessingBehaviour, engine::CutsceneClipBehaviour>("PostProcessingBehaviour")
        .Field("profile", &PostProcessingBehaviour::profile);
}

void PostProcessingMixer::ProcessFrame(engine::GameObject& bound,
                                       const std::vector<engine::CutsceneClipInput>& inputs) {
    auto* volume = bound.GetComponent<engine::PostProcessVolume>();
    if (!volume) return;
    engine::PostProcessProfile* shown = nullptr;
    // Each match overwrites the one before, so with weights 0.9 and then 0.1 the second clip's
    // profile is shown.
    for (const engine::CutsceneClipInput& in : inputs)
        if (in.weight > 0 && in.behaviour)
            shown = static_cast<PostProcessingBehaviour*>(in.behaviour)->profile.Get();
    // Set even when null, so a frame without an active clip clears the volume's profile.
    volume->SetProfile(shown);
}
