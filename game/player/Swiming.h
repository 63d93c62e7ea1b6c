// A character ability that so far only reports that it runs.
#pragma once

#include "game/player/CharacterAbility.h"

class Swiming : public CharacterAbility {
  public:
    static void Register(engine::Registry& registry);

    /// Writes "Swiming" to the debug log.
    void Move() override;
};
