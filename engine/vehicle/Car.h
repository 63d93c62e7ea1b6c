// The drivable car: whether the player controls it and whether its engine runs. While controlled it
// reads the touch rig's axes.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Registry;

class Car : public Behaviour {
public:
    static void Register(Registry& registry);

    bool playerControl = false;  ///< the car reads the player's input
    bool engineOn = false;

    void SetPlayerControl(bool controlled) { playerControl = controlled; }
    void StartEngine() { engineOn = true; }
    void StopEngine() { engineOn = false; }
    void ToggleEngine() { engineOn = !engineOn; }
};

}  // namespace engine
