#include "engine/timeline/TimelineTrack.h"

#include "engine/core/Reflect.h"
#include "engine/math/Quaternion.h"

namespace engine {

void TimelineTrack::Register(Registry& r) {
    r.Enum<TrackKind>("TrackKind")
        .Value("Activation", TrackKind::Activation)
        .Value("Animation", TrackKind::Animation)
        .Value("Transform", TrackKind::Transform)
        .Value("Marker", TrackKind::Marker);
    r.Record<TimelineClip>("TimelineClip")
        .Field("start", &TimelineClip::start)
        .Field("end", &TimelineClip::end)
        .Field("state", &TimelineClip::state)
        .Field("blend", &TimelineClip::blend);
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
        .Field("clips", &TimelineTrack::clips)
        .Field("keys", &TimelineTrack::keys)
        .Field("markers", &TimelineTrack::markers);
}

int TimelineTrack::ClipAt(float time) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (time >= clips[i].start && time < clips[i].end) return static_cast<int>(i);
    return -1;
}

bool TimelineTrack::PoseAt(float time, Vector3& position, Vector3& rotation) const {
    if (keys.empty()) return false;
    size_t next = 0;
    while (next < keys.size() && keys[next].time <= time) ++next;
    if (next == 0 || next == keys.size()) {
        const TimelinePoseKey& held = keys[next == 0 ? 0 : keys.size() - 1];
        position = held.position;
        rotation = held.rotation;
        return true;
    }
    const TimelinePoseKey& a = keys[next - 1];
    const TimelinePoseKey& b = keys[next];
    const float t = (time - a.time) / (b.time - a.time);
    position = a.position + (b.position - a.position) * t;
    rotation = Slerp(Quaternion::Euler(a.rotation), Quaternion::Euler(b.rotation), t).EulerAngles();
    return true;
}

}  // namespace engine
