// Starts a dialogue from a scene list (or the outfit check); with isPlayer the player is the speaker.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/Dialogues.h"

namespace engine {
class Registry;
}

class DialogueTrigger : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    bool isPlayer = false;
    Dialogues dialogues;

    void Start() override;
    void TriggerDialogue();
};
