// One level of an episode in the save file: the scene it plays and whether it is unlocked.
#pragma once

#include <string>
#include <string_view>

class LevelData {
  public:
    static constexpr std::string_view kTypeName = "LevelData";

    explicit LevelData(std::string sceneName = {}, bool unlock = false);

    std::string LevelSceneName;
    bool Unlock = false;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor&& visit) {
        visit("LevelSceneName", self.LevelSceneName);
        visit("Unlock", self.Unlock);
    }
    bool operator==(const LevelData&) const = default;
};
