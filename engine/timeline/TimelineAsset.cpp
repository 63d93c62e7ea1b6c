#include "engine/timeline/TimelineAsset.h"

#include <fmt/format.h>

#include "engine/core/Reflect.h"

namespace engine {

void TimelineAsset::Register(Registry& r) {
    r.Asset<TimelineAsset>("TimelineAsset")
        .Field("duration", &TimelineAsset::duration)
        .Field("tracks", &TimelineAsset::tracks);
}

namespace {

std::string TrackError(const TimelineTrack& track) {
    if (track.NeedsBinding() && track.stream.empty()) return "has no stream name";
    for (size_t c = 0; c < track.clips.size(); ++c)
        if (!(track.clips[c].end > track.clips[c].start))
            return fmt::format("clips[{}] ends at {} before it starts at {}", c, track.clips[c].end,
                               track.clips[c].start);
    for (size_t k = 1; k < track.keys.size(); ++k)
        if (!(track.keys[k].time > track.keys[k - 1].time))
            return fmt::format("keys[{}] is not later than the key before", k);
    for (size_t m = 0; m < track.markers.size(); ++m)
        if (track.markers[m].name.empty()) return fmt::format("markers[{}] has no name", m);
    return {};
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
            error = fmt::format("tracks[{}] (stream \"{}\") {}", i, tracks[i].stream, problem);
            return false;
        }
    }
    return true;
}

}  // namespace engine
