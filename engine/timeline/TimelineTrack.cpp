/*
 * Describes tracks to the registry and samples them at a given time. Sampling keeps no state
 * between calls, so time may jump either way. Clips are looked up by half-open spans and weighted
 * by their eases and overlaps, while poses are interpolated between the two keys around the time.
 */
#include "engine/timeline/TimelineTrack.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/math/Quaternion.h"
#include "engine/timeline/CutsceneClipBehaviour.h"
#include "engine/timeline/CutsceneTrackKinds.h"

namespace engine {

void TimelineTrack::Register(Registry& r) {
    r.Enum<TrackKind>("TrackKind")
        .Value("Activation", TrackKind::Activation)
        .Value("Animation", TrackKind::Animation)
        .Value("Transform", TrackKind::Transform)
        .Value("Marker", TrackKind::Marker)
        .Value("Custom", TrackKind::Custom);
    r.Record<TimelineClip>("TimelineClip")
        .Field("start", &TimelineClip::start)
        .Field("end", &TimelineClip::end)
        .Field("state", &TimelineClip::state)
        .Field("blend", &TimelineClip::blend)
        .Field("behaviour", &TimelineClip::behaviour)
        .Field("easeIn", &TimelineClip::easeIn)
        .Field("easeOut", &TimelineClip::easeOut);
    r.Record<TimelinePoseKey>("TimelinePoseKey")
        .Field("time", &TimelinePoseKey::time)
        .Field("position", &TimelinePoseKey::position)
        .Field("rotation", &TimelinePoseKey::rotation);
    r.Record<TimelineMarker>("TimelineMarker")
        .Field("time", &TimelineMarker::time)
        .Field("name", &TimelineMarker::name);
    r.Record<TimelineTrack>("TimelineTrack")
        .Field("stream", &TimelineTrack::stream)
        .Field("kind", &TimelineTrack::kind)
        .Field("custom", &TimelineTrack::custom)
        .Field("clips", &TimelineTrack::clips)
        .Field("keys", &TimelineTrack::keys)
        .Field("markers", &TimelineTrack::markers);
}

// With clips [0,2) and [2,4), time 2 gives index 1. Where clips overlap, the first in list order
// wins, even if it started later.
int TimelineTrack::ClipAt(float time) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (time >= clips[i].start && time < clips[i].end) return static_cast<int>(i);
    return -1;
}

float TimelineTrack::ClipWeight(size_t index, float time, bool blending) const {
    const TimelineClip& c = clips[index];
    if (!(time >= c.start && time < c.end)) return 0;
    if (!blending) return 1;
    // Each ramp is the longer of the clip's own ease and its overlap at that end. Clips [0,4) and
    // [3,8) without eases share one second: at 3.25 the first weighs 0.75 and the second 0.25.
    float in = c.easeIn, out = c.easeOut;
    for (size_t i = 0; i < clips.size(); ++i) {
        const TimelineClip& o = clips[i];
        if (i == index || o.end <= c.start || o.start >= c.end) continue;
        // A clip lying wholly inside this one meets neither test and leaves its weight alone. The
        // inner clip ramps over its full length both ways, so [2,4) inside [0,10) peaks at 0.5 at
        // time 3.
        if (o.start <= c.start) in = std::max(in, std::min(o.end, c.end) - c.start);
        if (o.end >= c.end) out = std::max(out, c.end - std::max(o.start, c.start));
    }
    float weight = 1;
    // The lower ramp wins, so long eases that meet keep the weight below 1. Testing for above 0
    // avoids dividing by zero.
    if (in > 0) weight = std::min(weight, (time - c.start) / in);
    if (out > 0) weight = std::min(weight, (c.end - time) / out);
    return std::clamp(weight, 0.0f, 1.0f);
}

const CutsceneTrackKind* TimelineTrack::CustomKind() const {
    return kind == TrackKind::Custom ? CutsceneTrackKinds::Find(custom) : nullptr;
}

// Leaves both outputs untouched when it returns false.
bool TimelineTrack::PoseAt(float time, Vector3& position, Vector3& rotation) const {
    if (keys.empty()) return false;
    size_t next = 0;
    while (next < keys.size() && keys[next].time <= time) ++next;
    // The scan left next at the first key later than time: 0 means before the first key, the size
    // means at or after the last.
    if (next == 0 || next == keys.size()) {
        const TimelinePoseKey& held = keys[next == 0 ? 0 : keys.size() - 1];
        position = held.position;
        rotation = held.rotation;
        return true;
    }
    const TimelinePoseKey& a = keys[next - 1];
    const TimelinePoseKey& b = keys[next];
    // The scan ensures a.time <= time < b.time, so the divisor is above 0. Keys at 1 and 3 give
    // 0.25 at time 1.5.
    const float t = (time - a.time) / (b.time - a.time);
    position = a.position + (b.position - a.position) * t;
    // Interpolates the orientation as a whole rather than each angle separately. The resulting
    // Euler angles may be written differently from the keys' for the same orientation.
    rotation = Slerp(Quaternion::Euler(a.rotation), Quaternion::Euler(b.rotation), t).EulerAngles();
    return true;
}

}  // namespace engine
