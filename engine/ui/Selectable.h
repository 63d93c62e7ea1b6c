// The base of UI controls the player operates (buttons, sliders): a control reacts only while it is
// interactable and every UI group above it allows interaction.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Registry;

class Selectable : public Behaviour {
  public:
    static void Register(Registry& registry);

    bool interactable = true;

    bool IsInteractable() const;
};

}  // namespace engine
