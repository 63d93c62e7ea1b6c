// One track of a cut-scene: the output stream it drives (bound to a scene object by name at run time or
// in the scene data) and what it does over time: keep the bound object active during its clips, play
// animation states or move the bound transform along keyed poses, or fire named markers.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Registry;

enum class TrackKind {
    Activation,  ///< the bound object is active while the time lies inside one of the clips
    Animation,   ///< the bound object's animation controller plays each clip's state from the clip's start
    Transform,   ///< the bound object's transform follows the keyed world poses
    Marker,      ///< fires the markers; needs no binding
};

/// seconds of cut-scene time, [start, end)
struct TimelineClip {
    float start = 0;
    float end = 1;
    std::string state;  ///< animation tracks: the state played
    float blend = 0;    ///< animation tracks: cross-fade seconds into the state, 0 = jump
};

struct TimelinePoseKey {
    float time = 0;    ///< seconds
    Vector3 position;  ///< metres, world space
    Vector3 rotation;  ///< Euler degrees, world space
};

struct TimelineMarker {
    float time = 0;  ///< seconds
    std::string name;
};

struct TimelineTrack {
    static void Register(Registry& registry);

    std::string stream;
    TrackKind kind = TrackKind::Activation;
    std::vector<TimelineClip> clips;
    std::vector<TimelinePoseKey> keys;  ///< in time order
    std::vector<TimelineMarker> markers;

    bool NeedsBinding() const { return kind != TrackKind::Marker; }
    /// The clip containing `time`, or -1.
    int ClipAt(float time) const;
    /// The pose at `time`, held before the first key and after the last; false without keys.
    bool PoseAt(float time, Vector3& position, Vector3& rotation) const;
};

}  // namespace engine
