// When the followers (FollowPosition, FollowRotation) catch up with their target, and how a position
// closes the gap.
#pragma once

namespace engine {
class Registry;
}

enum class UpdateType { Update = 0, LateUpdate = 1 };

enum class SmoothType { Lerp = 0, SmoothDamp = 1 };

/// Registers UpdateType and SmoothType.
void RegisterFollowEnums(engine::Registry& registry);
