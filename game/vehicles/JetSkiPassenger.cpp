/*
 * Binds each of the component's eight references to a string name in the registry, so a member can
 * be renamed in code while the name it is registered under stays the same.
 */
#include "game/vehicles/JetSkiPassenger.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ik/FullBodyBipedIK.h"

void JetSkiPassenger::Register(engine::Registry& r) {
    r.Component<JetSkiPassenger>("JetSkiPassenger")
        .Field("Character", &JetSkiPassenger::Character)
        .Field("CharacterPos", &JetSkiPassenger::CharacterPos)
        .Field("LH", &JetSkiPassenger::LH)
        .Field("RH", &JetSkiPassenger::RH)
        .Field("LL", &JetSkiPassenger::LL)
        .Field("RL", &JetSkiPassenger::RL)
        .Field("B", &JetSkiPassenger::B)
        .Field("B2", &JetSkiPassenger::B2);
}
