/*
 * Hands the registry to each timeline type's own Register in turn: clip behaviours, tracks with
 * their parts, the asset, and the director.
 */
#include "engine/timeline/RegisterTimelineTypes.h"

#include "engine/timeline/CutsceneClipBehaviour.h"
#include "engine/timeline/CutsceneDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineTrack.h"

namespace engine {

void RegisterTimelineTypes(Registry& registry) {
    CutsceneClipBehaviour::Register(registry);
    TimelineTrack::Register(registry);
    TimelineAsset::Register(registry);
    CutsceneDirector::Register(registry);
}

}  // namespace engine
