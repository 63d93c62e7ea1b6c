// The characters' scene-data checks of `fernwhist check`, on every scene built dormant: a patrolling
// character needs a route of waypoints that each have a dwell timer, a character that looks for the
// player needs its eyes, and the cat needs waypoints in its container. Each problem is
// "file:line: message", at the component that needs the data.
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

std::vector<std::string> CheckAiContent(engine::World& world);

}  // namespace game
