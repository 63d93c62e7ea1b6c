/*
 * Stores the chosen character's number, 0 by default, and registers it as a named record field.
 */
#include "game/frontend/CharacterData.h"

#include "engine/core/Reflect.h"

CharacterData::CharacterData(std::int32_t character) : CurrentCharacter(character) {}

void CharacterData::Register(engine::Registry& r) {
    r.Record<CharacterData>("CharacterData")
        .Field("CurrentCharacter", &CharacterData::CurrentCharacter);
}
