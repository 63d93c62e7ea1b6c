/*
 * Invokes Events after a wait, in one of two routines that TriggerEvent picks by whether TimerText
 * is set. Delay waits once. CountDown shows and speaks each number down to 1, with tweens and a
 * tick, then hides the text and invokes Events. If the text is found gone inside the count, the
 * routine ends without running Events.
 */
#include "game/core/DelayTriggerEvent.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Narration.h"
#include "engine/audio/NarrationVoices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/math/Scalar.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextField.h"

namespace {
// Each number lasts two halves, the start tween in the first and the revert tween in the second,
// so a count from 3 takes 3 * 1.4 = 4.2 s.
constexpr float kHalfNumberSeconds = 0.7f;
}

void DelayTriggerEvent::Register(engine::Registry& r) {
    r.Component<DelayTriggerEvent>("DelayTriggerEvent")
        .Field("Events", &DelayTriggerEvent::Events)
        .Field("TimerText", &DelayTriggerEvent::TimerText)
        .Field("TimerAnimation", &DelayTriggerEvent::TimerAnimation, engine::kRuntime)
        .Field("_Audiosource", &DelayTriggerEvent::_Audiosource, engine::kRuntime)
        .Field("TimerAudioClip", &DelayTriggerEvent::TimerAudioClip)
        .Field("IgnoreTimeScale", &DelayTriggerEvent::IgnoreTimeScale)
        .Op("TriggerEvent", &DelayTriggerEvent::TriggerEvent);
}

// A count-down stops only at 0, so its start is made a whole, non-negative number of at most the int range
// here (NaN counts as 0).
void DelayTriggerEvent::TriggerEvent(float time) {
    if (!TimerText) {
        StartRoutine(Delay(time));
        return;
    }
    // A time of 2.3 gives 3 and -4 gives 0; both differ from `time`, so both are logged below.
    const int counter = std::max(0, engine::CeilToInt(time));
    if (static_cast<float>(counter) != time)
        engine::Log::Warningf(
            "DelayTriggerEvent on {}: count-down time {} is not a whole number of seconds; "
            "counting from {}",
            gameObject()->Path(), time, counter);
    StartRoutine(CountDown(counter));
}

engine::Routine DelayTriggerEvent::Delay(float time) {
    // IgnoreTimeScale matters only for this plain delay; the count-down waits in game time
    // whatever its value.
    if (IgnoreTimeScale)
        co_await engine::WaitRealSeconds(time);
    else
        co_await engine::WaitSeconds(time);
    Events.Invoke();
}

engine::Routine DelayTriggerEvent::CountDown(int counter) {
    engine::GameObject* text = TimerText->gameObject();
    TimerAnimation = text->GetComponent<engine::Tween>();
    _Audiosource = text->GetComponent<engine::AudioSource>();
    // A count from 0 shows no number, so missing parts are reported only for a positive one. The
    // count still runs without them.
    if (counter > 0 && (!TimerAnimation || !_Audiosource))
        engine::Log::Warningf("DelayTriggerEvent on {}: the count-down text {} has no {}",
                              gameObject()->Path(), text->Path(), !TimerAnimation ? "Tween" : "AudioSource");
    while (counter != 0) {
        // The text can disappear while the routine waits, so the reference is tested again after
        // each wait.
        if (!TimerText) co_return;
        TimerText->gameObject()->SetActive(true);
        TimerText->SetText(std::to_string(counter));
        engine::Narration::Say(engine::NarrationVoices::kNarrator, TimerText->text);
        engine::Tween::RestartAll("CountDownStart");
        if (engine::AudioSource* source = _Audiosource.Get()) source->PlayOneShot(TimerAudioClip.Get());
        co_await engine::WaitSeconds(kHalfNumberSeconds);
        if (!TimerText) co_return;
        engine::Tween::RestartAll("CountDownRevert");
        --counter;
        co_await engine::WaitSeconds(kHalfNumberSeconds);
        if (engine::Tween* tween = TimerAnimation.Get()) tween->StopAllRoutines();
    }
    if (TimerText) TimerText->gameObject()->SetActive(false);
    Events.Invoke();
}
