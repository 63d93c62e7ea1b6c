// A visible countdown in minutes and seconds for timed tasks: it runs an event list when the time is up.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class TextField;
}  // namespace engine

class Timer : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    float TotalTime = 10;  ///< seconds, game time
    float timeRemaining = 0;
    bool timerIsRunning = false;
    engine::Ref<engine::TextField> timeText;
    engine::EventList OnTimerEndEvents;

    void Update() override;

    /// Restarts from TotalTime and shows the text (true), or stops and hides it without the end list.
    void StartTimer(bool state);
    /// "mm:ss", counting down from the full length (10 s shows 00:10 first, 00:01 last).
    void DisplayTime(float timeToDisplay);

    /// The text DisplayTime shows for a value.
    static std::string Format(float timeToDisplay);
};
