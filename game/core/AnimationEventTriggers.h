// The responses to a character's animation events by name (a hand reaching a prop, an action clip's
// end), handed to the character's action performer by the action that plays the clip.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace engine {
class Registry;
}

namespace Lume {

struct AnimationEvents {
    std::string EventCallBack;  ///< the animation event's name
    engine::EventList OnEventCallBack;
};

class AnimationEventTriggers : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::vector<AnimationEvents> AnimationCallBacks;

    /// Runs the first entry named `str`; later entries of that name never run.
    void EventTrigger(std::string str);
};

}  // namespace Lume
