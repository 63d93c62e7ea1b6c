// What the player drives in drive mode (the family car, the shopping cart): the switch that hands it the
// player's stick, and its engine's start and stop. Drive mode knows a vehicle only through these.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Registry;

class Vehicle : public Behaviour {
  public:
    static void Register(Registry& registry);

    virtual void SetPlayerControl(bool controlled) = 0;
    virtual void StartEngine() = 0;
    virtual void StopEngine() = 0;
    virtual void ToggleEngine() = 0;

    /// The driver sits out of sight (a closed cabin): drive mode hides the player's body meanwhile.
    bool hidesDriver = false;
};

}  // namespace engine
