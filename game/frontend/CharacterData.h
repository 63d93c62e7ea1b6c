// The character the player has chosen, kept in the save file.
#pragma once

#include <cstdint>

namespace engine {
class Registry;
}

class CharacterData {
  public:
    static void Register(engine::Registry& registry);

    explicit CharacterData(std::int32_t character = 0);

    std::int32_t CurrentCharacter = 0;

    bool operator==(const CharacterData&) const = default;
};
