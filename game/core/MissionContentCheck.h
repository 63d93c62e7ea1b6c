// The mission flow's own content checks, which the engine's loader cannot see because they span scenes:
// every row of the level-scene table names a scene of the build; that scene's environment list has the
// entry the game loads ("EnironmentIndex" is never written, so the first) and names scenes of the
// build; and the gameplay or environment scene has an activity for the row's level index. Each problem
// is "file:line: message".
#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

std::vector<std::string> CheckMissionContent(engine::World& world);

}  // namespace game
