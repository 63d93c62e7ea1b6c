/*
 * Exposes a timeline's duration and tracks to the registry, and checks the filled-in asset before
 * it is played. Loaded walks the tracks in order and stops at the first problem. The helpers
 * return a phrase without a subject, or an empty string when nothing is wrong, and Loaded puts the
 * track's index and stream in front.
 */
#include "engine/timeline/TimelineAsset.h"

#include <fmt/format.h>

#include "engine/core/Reflect.h"
#include "engine/timeline/CutsceneClipBehaviour.h"
#include "engine/timeline/CutsceneTrackKinds.h"

namespace engine {

void TimelineAsset::Register(Registry& r) {
    r.Asset<TimelineAsset>("TimelineAsset")
        .Field("duration", &TimelineAsset::duration)
        .Field("tracks", &TimelineAsset::tracks);
}

namespace {

// A custom track names a registered kind, and each of its clips carries a behaviour of that kind's type;
// only a blending kind's clips ease.
std::string CustomTrackError(const TimelineTrack& track) {
    const CutsceneTrackKind* kind = track.CustomKind();
    if (!kind) return fmt::format("names no registered custom track kind \"{}\"", track.custom);
    // Null when the behaviour type itself is not registered; every clip then fails and the message
    // shows "?". A track without clips still passes.
    const TypeInfo* expected = Registry::Global().Find(kind->behaviourType);
    for (size_t c = 0; c < track.clips.size(); ++c) {
        const TimelineClip& clip = track.clips[c];
        const TypeInfo* type = clip.behaviour ? clip.behaviour->Type() : nullptr;
        if (!type || !expected || !type->IsA(expected))
            return fmt::format("clips[{}] needs a behaviour of type {}", c,
                               expected ? expected->Name() : "?");
        // Written as a negated comparison so that a NaN ease is rejected too.
        if (!(clip.easeIn >= 0 && clip.easeOut >= 0)) return fmt::format("clips[{}] has a negative ease", c);
        if (!kind->blending && (clip.easeIn > 0 || clip.easeOut > 0))
            return fmt::format("clips[{}] eases, but a {} track does not cross-fade", c, kind->name);
    }
    return {};
}

std::string TrackError(const TimelineTrack& track) {
    if (track.NeedsBinding() && track.stream.empty()) return "has no stream name";
    const bool custom = track.kind == TrackKind::Custom;
    for (size_t c = 0; c < track.clips.size(); ++c) {
        const TimelineClip& clip = track.clips[c];
        // A custom clip from 2 to 2 passes, while any other kind needs an end above its start. A
        // NaN time fails either way.
        if (custom ? !(clip.end >= clip.start) : !(clip.end > clip.start))
            return fmt::format("clips[{}] ends at {} before it starts at {}", c, clip.end, clip.start);
        if (!custom && clip.behaviour)
            return fmt::format("clips[{}] has a behaviour, which only custom tracks use", c);
    }
    // Starts at the second key, so tracks with no key or one key pass. PoseAt relies on this
    // order, since its scan stops at the first later key.
    for (size_t k = 1; k < track.keys.size(); ++k)
        if (!(track.keys[k].time > track.keys[k - 1].time))
            return fmt::format("keys[{}] is not later than the key before", k);
    for (size_t m = 0; m < track.markers.size(); ++m)
        if (track.markers[m].name.empty()) return fmt::format("markers[{}] has no name", m);
    return custom ? CustomTrackError(track) : std::string();
}

}  // namespace

bool TimelineAsset::Loaded(std::string& error) {
    if (!(duration > 0)) {
        error = fmt::format("duration must be above 0, not {}", duration);
        return false;
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
        const std::string problem = TrackError(tracks[i]);
        if (!problem.empty()) {
            // Reads, for example: tracks[2] (stream "door") markers[0] has no name.
            error = fmt::format("tracks[{}] (stream \"{}\") {}", i, tracks[i].stream, problem);
            return false;
        }
    }
    return true;
}

}  // namespace engine
