/*
 * Reads the stored character index once at start and points the camera at the matching entry of
 * Targets. The order of Targets must therefore follow the character numbering used in the
 * preferences.
 */
#include "game/core/TimelinePlayerSet.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "game/frontend/PrefKeys.h"

void TimelinePlayerSet::Register(engine::Registry& r) {
    r.Component<TimelinePlayerSet>("TimelinePlayerSet")
        .Field("Camera", &TimelinePlayerSet::Camera)
        .Field("Targets", &TimelinePlayerSet::Targets)
        .Field("LookAt", &TimelinePlayerSet::LookAt)
        .Field("Follow", &TimelinePlayerSet::Follow);
}

// A stored character without a target (or no camera) leaves the camera as the scene set it.
void TimelinePlayerSet::Start() {
    // The index comes from storage, so it is checked against the list: with three targets, 0 to 2
    // are accepted, while -1 or 3 gives no target and a warning.
    const int index = engine::Prefs::GetInt(PrefKeys::Character);
    engine::Transform* target = index >= 0 && index < static_cast<int>(Targets.size())
                                    ? Targets[static_cast<size_t>(index)].Get()
                                    : nullptr;
    if (!Camera || !target) {
        engine::Log::Warningf("TimelinePlayerSet on {}: {} for character {}", gameObject()->Path(),
                              !Camera ? "no Camera" : "no target", index);
        return;
    }
    // The two flags are independent; one left false keeps that part of the camera as the scene set
    // it.
    if (LookAt) Camera->lookAt = target;
    if (Follow) Camera->follow = target;
}
