// One track of a cut-scene: the output stream it drives (bound to a scene object by name at run time or
// in the scene data) and what it does over time: keep the bound object active during its clips, play
// animation states or move the bound transform along keyed poses, fire named markers, or hand its clips'
// behaviours with their weights to the mixer of a custom kind the game registered (CutsceneTrackKinds).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class CutsceneClipBehaviour;
class Registry;
struct CutsceneTrackKind;

enum class TrackKind {
    Activation,  ///< the bound object is active while the time lies inside one of the clips
    Animation,   ///< the bound object's animation controller plays each clip's state from the clip's start
    Transform,   ///< the bound object's transform follows the keyed world poses
    Marker,      ///< fires the markers; needs no binding
    Custom,      ///< a kind the game registered, named by the track's `custom`
};

/// seconds of cut-scene time, [start, end)
struct TimelineClip {
    float start = 0;
    float end = 1;
    std::string state;  ///< animation tracks: the state played
    float blend = 0;    ///< animation tracks: cross-fade seconds into the state, 0 = jump
    /// Custom tracks: the clip's values. The only clips that may have no length.
    std::shared_ptr<CutsceneClipBehaviour> behaviour;
    /// Custom tracks of a blending kind: seconds over which the weight rises from 0 after the start and
    /// falls to 0 before the end. An overlap with a neighbouring clip cross-fades over at least its length.
    float easeIn = 0;
    float easeOut = 0;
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
    std::string custom;  ///< the registered kind of a Custom track
    std::vector<TimelineClip> clips;
    std::vector<TimelinePoseKey> keys;  ///< in time order
    std::vector<TimelineMarker> markers;

    bool NeedsBinding() const { return kind != TrackKind::Marker; }
    /// The clip containing `time`, or -1.
    int ClipAt(float time) const;
    /// A clip's weight at `time`: 0 outside it, else 1, or for a blending kind ramped over its eases and
    /// over its overlaps with the other clips.
    float ClipWeight(size_t clip, float time, bool blending) const;
    /// The registered kind of a Custom track, or nullptr.
    const CutsceneTrackKind* CustomKind() const;
    /// The pose at `time`, held before the first key and after the last; false without keys.
    bool PoseAt(float time, Vector3& position, Vector3& rotation) const;
};

}  // namespace engine
