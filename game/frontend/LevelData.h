// One level of an episode in the save file: the scene it plays and whether it is unlocked.
#pragma once

#include <string>

namespace engine {
class Registry;
}

class LevelData {
  public:
    static void Register(engine::Registry& registry);

    explicit LevelData(std::string sceneName = {}, bool unlock = false);

    std::string LevelSceneName;
    bool Unlock = false;

    bool operator==(const LevelData&) const = default;
};
