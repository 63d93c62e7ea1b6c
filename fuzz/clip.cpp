// Reads arbitrary bytes as an animation clip file through the asset loader (the repository's other
// assets at hand). Whatever loads as a clip must give finite poses and root motion at any time of the
// clip, before its first key and after its end.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/World.h"
#include "engine/scene/AssetDatabase.h"
#include "fuzz/support/FuzzContent.h"
#include "game/RegisterGameTypes.h"

namespace {

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(engine::Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzContent content;
    content.Write("assets/fuzz/Clip.yaml", data, size);
    game::RegisterAllTypes();
    engine::WorldOptions options;
    options.contentDir = content.Dir();
    engine::World world(options);
    std::string error;
    auto* clip = dynamic_cast<engine::AnimationClip*>(engine::AssetDatabase::Get().Load("fuzz/Clip", error));
    if (!clip) return 0;
    for (float at : {-1.0f, 0.0f, 0.3f, 0.5f, 0.999f, 1.0f, 2.0f}) {
        const float time = at * clip->length;
        for (const engine::ClipTrack& track : clip->tracks)
            if (!Finite(clip->SampleRotation(track, time)) || !Finite(clip->SamplePosition(track, time)) ||
                !Finite(clip->SampleScale(track, time)))
                std::abort();
        if (!Finite(clip->RootDisplacement(0, at, true)) || !Finite(clip->RootDisplacement(at, 7.5, false)))
            std::abort();
    }
    return 0;
}
