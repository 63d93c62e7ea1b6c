// Runs a scene list after a delay, or after a visible count-down (each number shown for 1.4 s with its
// tweens and tick sound) before a timed task. Each call runs its own delay; disabling cancels them.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Registry;
class TextField;
class Tween;
}  // namespace engine

class DelayTriggerEvent : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::EventList Events;
    engine::Ref<engine::TextField> TimerText;
    engine::Ref<engine::Tween> TimerAnimation;      ///< taken from TimerText's object
    engine::Ref<engine::AudioSource> _Audiosource;  ///< taken from TimerText's object
    engine::Ref<engine::AudioClip> TimerAudioClip;
    bool IgnoreTimeScale = false;

    /// Without TimerText, waits `time` seconds; with it, counts down from `time` (whole seconds; a
    /// fraction counts as a whole second more, a negative time as 0).
    void TriggerEvent(float time);

  private:
    engine::Routine Delay(float time);
    engine::Routine CountDown(int counter);
};
