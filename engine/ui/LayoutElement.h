// Tells the layout group of an object's parent how large to make the object, or to leave it out.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Registry;

class LayoutElement : public Behaviour {
  public:
    static void Register(Registry& registry);

    float preferredWidth = -1;   ///< canvas units; negative: the object's own width
    float preferredHeight = -1;  ///< canvas units; negative: the object's own height
    bool ignoreLayout = false;
};

}  // namespace engine
