#include "game/frontend/CharacterData.h"

CharacterData::CharacterData(std::int32_t character) : CurrentCharacter(character) {}
