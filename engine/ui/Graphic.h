// The base of everything the UI draws (images, text fields): a colour, and whether pointers stop at it.
// Only graphics are hit by pointers; the components that react (buttons, drag handlers) sit on the
// graphic's object or on one of its parents.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class Registry;

class Graphic : public Behaviour {
  public:
    static void Register(Registry& registry);

    /// Multiplies what is drawn; channels are stored as given and saturate when drawn.
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
