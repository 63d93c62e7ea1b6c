// A cut-scene as a data asset (content/assets/timelines/...): its length and its tracks. Shared by every
// director that plays it; what each track drives is bound per director.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/timeline/TimelineTrack.h"

namespace engine {

class Registry;

class TimelineAsset : public Asset {
  public:
    static void Register(Registry& registry);

    float duration = 1;  ///< seconds
    std::vector<TimelineTrack> tracks;

    /// Rejects a length that is not positive, a clip that ends before it starts (or, but on a custom
    /// track, where it starts), keys out of time order, an unnamed marker, a bound track without a stream
    /// name, and a custom track whose kind is not registered or whose clips lack that kind's behaviour.
    /// Assets made in code call it before use.
    bool Loaded(std::string& error) override;
};

}  // namespace engine
