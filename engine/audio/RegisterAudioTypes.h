#pragma once

namespace engine {

class Registry;

/// Registers the audio source, the clip asset and their records and enumerations.
void RegisterAudioTypes(Registry& registry);

}  // namespace engine
