// Runs an event list only the first time (a tutorial or a hint shown once), remembered under a
// preference key.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace engine {
class Registry;
}

class TutorialPrefCheck : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::string Pref;
    engine::EventList IfFirstTime;

    void Check();
    /// 0 lets the next Check run the list again.
    void ChangeStatus(int status);
};
