// On a control that leads out of the game (rating, more games): the family build switches its object
// off when it is created, so the control is never shown.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

namespace game {

class HideInFamilyBuild : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);
    void Awake() override;
};

}  // namespace game
