// The character the player has chosen, kept in the save file.
#pragma once

#include <cstdint>
#include <string_view>

class CharacterData {
  public:
    static constexpr std::string_view kTypeName = "CharacterData";

    explicit CharacterData(std::int32_t character = 0);

    std::int32_t CurrentCharacter = 0;

    template <class Self, class Visitor>
    static void Fields(Self& self, Visitor&& visit) {
        visit("CurrentCharacter", self.CurrentCharacter);
    }
    bool operator==(const CharacterData&) const = default;
};
