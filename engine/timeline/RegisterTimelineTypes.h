#pragma once

namespace engine {

class Registry;

/// Registers the cut-scene director and the timeline asset with its tracks.
void RegisterTimelineTypes(Registry& registry);

}  // namespace engine
